/*
 * Maps the three windows to their form designs and controls to entries of those designs, prints
 * windows, controls, keys and message boxes for test output, and holds the part of FaceDriver that
 * every face shares. A face calls useFactory once before anything that reaches services(). From
 * then on the windows it opens get the driver's fakes and its one session. The message boxes those
 * windows show are read back with their owners named through the face's own ownerOf.
 */
#include "tests/conformance/FaceDriver.h"

#include <stdexcept>

namespace conformance {

// Exit, like any value outside the enum, falls through to the design of frmNagScreen2.
const forms::FormDesign& designOf(Window window) {
    switch (window) {
    case Window::Main:
        return forms::frmMain::Design();
    case Window::About:
        return forms::frmAbout::Design();
    case Window::Exit:
        break;
    }
    return forms::frmNagScreen2::Design();
}

// Compares with each design's name in enum order, so the first window with that name wins.
std::optional<Window> windowNamed(std::string_view name) {
    for (const Window window : {Window::Main, Window::About, Window::Exit}) {
        if (designOf(window).name == name) {
            return window;
        }
    }
    return std::nullopt;
}

// A ControlId is an index into the window's list of controls; a negative one, or one at or past
// the end, throws instead of reading outside the list, and name() depends on this check.
const forms::ControlDesign& Ref::design() const {
    const auto& controls = designOf(window).controls;
    if (control < 0 || control >= static_cast<forms::ControlId>(controls.size())) {
        throw std::out_of_range("not a control of the window");
    }
    return controls[static_cast<std::size_t>(control)];
}

std::optional<Ref> Ref::named(Window window, std::string_view name) {
    const auto& controls = designOf(window).controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].name == name) {
            return Ref(window, static_cast<forms::ControlId>(i));
        }
    }
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, Window window) {
    return out << designOf(window).name;
}

std::ostream& operator<<(std::ostream& out, const Ref& control) {
    return out << control.window << "." << control.name();
}

std::ostream& operator<<(std::ostream& out, Key key) {
    switch (key) {
    case Key::Tab:
        return out << "Tab";
    case Key::ShiftTab:
        return out << "Shift+Tab";
    case Key::Enter:
        return out << "Enter";
    case Key::Escape:
        return out << "Escape";
    case Key::Space:
        return out << "Space";
    case Key::Backspace:
        return out << "Backspace";
    case Key::Down:
        return out << "Down";
    }
    // Reached only by a value outside the enum.
    return out << "a key";
}

std::ostream& operator<<(std::ostream& out, const Message& message) {
    out << '"' << message.text << "\" owned by ";
    if (message.owner) {
        return out << *message.owner;
    }
    return out << "no window of the program";
}

FaceDriver::FaceDriver() {
    // Each exit window draws its appeal once as it loads.
    random_.values.assign(16, 0.3f);
}

FaceDriver::~FaceDriver() = default;

// The Services hold references to the driver's own fakes, its window list and the factory, and a
// request to end the program only counts into ends_; services() throws until this has run.
void FaceDriver::useFactory(forms::WindowFactory& factory) {
    services_.emplace(forms::Services{messageBoxes_, browser_, random_, clock_, windows_, factory,
                                      [this] { ++ends_; }});
    factory.setServices(*services_);
}

// Every main window opened this way works on the one session_ the driver holds; the exit window is
// asked to take the focus.
void FaceDriver::openThroughFactory(Window window) {
    forms::WindowFactory& factory = services().factory;
    switch (window) {
    case Window::Main:
        factory.showMainWindow(session_);
        return;
    case Window::About:
        factory.showAbout();
        return;
    case Window::Exit:
        factory.showExitWindow(true);
        return;
    }
}

forms::Services& FaceDriver::services() {
    if (!services_) {
        throw std::logic_error("the face has not set its window factory");
    }
    return *services_;
}

// Each recorded box keeps its order, with its raw owner turned into a Window by the face's
// ownerOf.
std::vector<Message> FaceDriver::messages() const {
    std::vector<Message> shown;
    for (const auto& message : messageBoxes_.shown) {
        shown.push_back({message.text, ownerOf(message.owner)});
    }
    return shown;
}

} // namespace conformance
