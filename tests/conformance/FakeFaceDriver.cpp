// The face on no toolkit: each window's behaviour on a fake view, with the keyboard as the
// windows' keyboard model decides it, and what every toolkit does alike around it: a click on
// what lies in front, the focus a click or Tab gives and the focus events it raises, typing into
// boxes, access keys, and modal windows.
#include "tests/conformance/FaceDriver.h"

#include "forms/Keyboard.h"
#include "tests/fakes/FakeFormView.h"

#include <cctype>
#include <memory>
#include <utility>

namespace conformance {
namespace {

using forms::ControlDesign;
using forms::ControlId;
using forms::ControlKind;
using forms::Event;
using forms::NoControl;
using forms::TheWindow;

// Character codes that a box's KeyPress handler receives and typeKey compares: Backspace, Enter
// and Escape in ASCII; printable characters pass as their own codes.
constexpr std::int16_t BackspaceCode = 8;
constexpr std::int16_t EnterCode = 13;
constexpr std::int16_t EscapeCode = 27;

// A control's rectangle in the window, in twips.
struct Area {
    // Half-open: right and bottom lie just outside, so an area from left 0 to right 100 contains x
    // 99 but not x 100.
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The driver is its own window factory: open goes through openThroughFactory back into the show
// methods below, which build each window on a fake view and keep it in windows_.
class FakeFace final : public FaceDriver, public forms::WindowFactory {
public:
    FakeFace() { useFactory(*this); }
    ~FakeFace() override {
        // The behaviours leave the list of open windows before the services go.
        for (auto& window : windows_) {
            // Only the behaviours go here; the views and keyboards last until windows_ itself is
            // destroyed.
            window->form.reset();
        }
    }

    // The windows.
    forms::frmMain& showMainWindow(modHeartAttack::RiskSession& session) override {
        // The reference is taken before ownership moves into the window; it stays valid because
        // each OpenWindow lives on the heap and windows_ never drops one.
        OpenWindow& window = create(Window::Main);
        auto form = std::make_unique<forms::frmMain>(*window.view, FaceDriver::services(), session);
        forms::frmMain& main = *form;
        window.form = std::move(form);
        load(window);
        activate(&window);
        return main;
    }

    // Runs the modal box inside the call itself. The owner is noted before the box is activated,
    // and the pending whileModal_ runs once while the box is in front. Then the box closes if it
    // is still open, and the owner becomes active again if it is still on screen. With no pending
    // function the box closes at once.
    void showAbout() override {
        OpenWindow& box = create(Window::About);
        box.form = std::make_unique<forms::frmAbout>(*box.view, FaceDriver::services());
        load(box);
        OpenWindow* const owner = active();
        activate(&box);
        modal_ = &box;
        // Taken out with exchange, so only the next modal box runs it.
        if (auto whileOpen = std::exchange(whileModal_, nullptr)) {
            whileOpen();
        }
        if (box.view->showing) {
            box.view->close();
        }
        modal_ = nullptr;
        if (owner && owner->view->showing) {
            activate(owner);
        }
    }

    // Without takeFocus the window loads and shows, but the window the user works in stays the
    // same.
    void showExitWindow(bool takeFocus) override {
        OpenWindow& window = create(Window::Exit);
        window.form = std::make_unique<forms::frmNagScreen2>(*window.view, FaceDriver::services());
        load(window);
        if (takeFocus) {
            activate(&window);
        }
    }

    // The user.
    void open(Window window) override { openThroughFactory(window); }

    void whenModalOpens(std::function<void()> whileOpen) override {
        whileModal_ = std::move(whileOpen);
    }

    // A menu entry is chosen without activating its window or testing what lies in front, as long
    // as it and its parents are visible and enabled. Any other control activates its window and
    // hands the click to the control in front at its middle, which may be a different one; a
    // disabled control there takes nothing. Buttons take the focus and are pressed, link labels
    // only raise Click, boxes and lists only take the focus, and anything else, such as a frame,
    // does nothing.
    void click(Ref control) override {
        OpenWindow* window = takingInput(control.window);
        if (!window) {
            return;
        }
        const ControlDesign& design = control.design();
        if (design.kind == ControlKind::MenuEntry) {
            if (reachable(*window, control.control)) {
                window->form->handle(control.control, Event::Click);
            }
            return;
        }
        activate(window);
        const ControlId hit = inFrontAt(*window, control.control);
        if (hit == NoControl || !enabled(*window, hit)) {
            return;
        }
        switch (Ref(window->which, hit).design().kind) {
        case ControlKind::Button:
        case ControlKind::PushToggle:
            moveFocus(*window, hit, false);
            pressButton(*window, hit);
            return;
        case ControlKind::LinkLabel:
            window->form->handle(hit, Event::Click);
            return;
        case ControlKind::TextBox:
        case ControlKind::MemoBox:
        case ControlKind::DropDown:
            moveFocus(*window, hit, false);
            return;
        default:
            return;
        }
    }

    // The window is looked up again for each character, since one character may open or close a
    // window. Going through unsigned char keeps bytes above 127 positive, as 128 to 255, which
    // typeKey then treats as not printable.
    void type(std::string_view text) override {
        for (const char c : text) {
            if (OpenWindow* window = active()) {
                typeKey(*window, static_cast<std::int16_t>(static_cast<unsigned char>(c)));
            }
        }
    }

    // Tab, Shift+Tab, Enter and Escape go through the keyboard model; Tab and Shift+Tab carry code
    // 0 since they are never typed. Space and Backspace are typed into the focused control
    // directly.
    void press(Key key) override {
        OpenWindow* window = active();
        if (!window) {
            return;
        }
        switch (key) {
        case Key::Tab:
            return windowKey(*window, forms::Key::Tab, 0);
        case Key::ShiftTab:
            return windowKey(*window, forms::Key::ShiftTab, 0);
        case Key::Enter:
            return windowKey(*window, forms::Key::Enter, EnterCode);
        case Key::Escape:
            return windowKey(*window, forms::Key::Escape, EscapeCode);
        case Key::Space:
            return typeKey(*window, ' ');
        case Key::Backspace:
            return typeKey(*window, BackspaceCode);
        // Steps the focused drop-down's selection by one and stops at the last entry: with three
        // entries, index 2 stays 2.
        case Key::Down: {
            const ControlId focus = window->view->focus;
            if (focus != NoControl &&
                Ref(window->which, focus).design().kind == ControlKind::DropDown) {
                fakes::FakeControl& list = (*window->view)[focus];
                if (list.index + 1 < static_cast<int>(list.items.size())) {
                    ++list.index;
                }
            }
            return;
        }
        }
    }

    void pressAlt(char letter) override {
        OpenWindow* window = active();
        if (!window) {
            return;
        }
        // The window's buttons first, as its keyboard decides, then the entries of its menu bar.
        const forms::KeyEffect effect = window->keyboard->decideAccessKey(
            letter, [&](ControlId id) { return reachable(*window, id); });
        if (effect.kind == forms::KeyEffect::Kind::FocusAndPress) {
            moveFocus(*window, effect.control, false);
            pressButton(*window, effect.control);
            return;
        }
        // Menu entries are matched on the lowered letter, so an upper-case letter chooses the same
        // entry. Only entries placed directly on the window count, and the first in design order
        // wins.
        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        const auto& controls = designOf(window->which).controls;
        for (ControlId id = 0; id < static_cast<ControlId>(controls.size()); ++id) {
            const ControlDesign& design = controls[static_cast<std::size_t>(id)];
            if (design.parent == TheWindow && design.kind == ControlKind::MenuEntry &&
                forms::accessKeyOf(design.caption) == key && reachable(*window, id)) {
                window->form->handle(id, Event::Click);
                return;
            }
        }
    }

    // Sets the index through the view, as a choice from the open list would; a window behind a
    // modal one takes nothing.
    void choose(Ref list, int index) override {
        if (OpenWindow* window = takingInput(list.window)) {
            window->view->setListIndex(list.control, index);
        }
    }

    // Closes the view, whose onClose hook from create runs the behaviour's Form_Unload.
    void closeBox(Window which) override {
        if (OpenWindow* window = takingInput(which)) {
            window->view->close();
        }
    }

    // What the user sees.
    std::optional<Ref> focus() override {
        // Only the window the user works in counts, so a focused control of a window behind it
        // gives none.
        const OpenWindow* window = active();
        if (!window || window->view->focus == NoControl) {
            return std::nullopt;
        }
        return Ref(window->which, window->view->focus);
    }

    std::string text(Ref control) override {
        // The newest showing window of that kind answers.
        const OpenWindow* window = showingWindow(control.window);
        return window ? window->view->text(control.control) : "(no such window on screen)";
    }

    std::optional<forms::frmMain::Step> stepInFront() override {
        const OpenWindow* main = showingWindow(Window::Main);
        if (!main) {
            return std::nullopt;
        }
        // Starts from the first step and lets each later step take over when it lies in front of
        // the current one, which leaves the frontmost of the three.
        auto front = forms::frmMain::PersonalDetails;
        for (const auto step : {forms::frmMain::Questions, forms::frmMain::Result}) {
            if (main->view->inFront(forms::frmMain::fraStep(step),
                                    forms::frmMain::fraStep(front))) {
                front = step;
            }
        }
        return front;
    }

    // Closed windows stay in windows_, so the view's showing flag decides; the order is that of
    // creation.
    std::vector<Window> showing() override {
        std::vector<Window> shown;
        for (const auto& window : windows_) {
            if (window->view->showing) {
                shown.push_back(window->which);
            }
        }
        return shown;
    }

protected:
    // Owners are the views' addresses. A box owned by a window that has since closed still names
    // that window, since no view is freed before the driver.
    std::optional<Window> ownerOf(void* owner) const override {
        for (const auto& window : windows_) {
            if (window->view.get() == owner) {
                return window->which;
            }
        }
        return std::nullopt;
    }

private:
    // One window, on screen or closed: its view, the keyboard model built from its design, and its
    // behaviour.
    struct OpenWindow {
        Window which;
        std::unique_ptr<fakes::FakeFormView> view;
        std::unique_ptr<forms::Keyboard> keyboard;
        std::unique_ptr<forms::Form> form;
        // The whole text of the box with the focus is selected, as Tab leaves it: what is typed
        // next replaces it.
        bool textSelected = false;
    };

    // The hooks capture the raw address of the OpenWindow, which stays valid for the driver's life
    // because it sits on the heap and is never removed. They call into form, which the show
    // methods set right after this returns, so no hook may fire before then. A change of focus
    // clears textSelected before raising LostFocus on the old control and GotFocus on the new one.
    OpenWindow& create(Window which) {
        auto window = std::make_unique<OpenWindow>();
        window->which = which;
        window->view = std::make_unique<fakes::FakeFormView>(designOf(which));
        window->keyboard = std::make_unique<forms::Keyboard>(designOf(which));
        OpenWindow* self = window.get();
        window->view->onClose = [self] { self->form->Form_Unload(); };
        window->view->onPressedChange = [self](ControlId toggle) {
            self->form->handle(toggle, Event::Click);
        };
        window->view->onFocusChange = [self](ControlId from, ControlId to) {
            self->textSelected = false;
            if (from != NoControl) {
                self->form->handle(from, Event::LostFocus);
            }
            if (to != NoControl) {
                self->form->handle(to, Event::GotFocus);
            }
        };
        windows_.push_back(std::move(window));
        return *self;
    }

    // The window takes the focus its design opens with, then loads; where neither gives the
    // focus to a control, the first of the tab order takes it as the window shows.
    void load(OpenWindow& window) {
        const forms::FormDesign& design = designOf(window.which);
        window.view->focus = design.firstFocus;
        window.form->Form_Load();
        if (window.view->focus == NoControl) {
            // Asked from NoControl, the chain yields its first reachable control; if there is
            // none, the window stays without a focus.
            const ControlId first = window.keyboard->nextInTabChain(
                NoControl, false, [&](ControlId id) { return reachable(window, id); });
            if (first != NoControl) {
                window.view->setFocus(first);
            }
        }
    }

    // The window becomes the one the user works in.
    void activate(OpenWindow* window) {
        // Exactly one view is flagged active, or none for a null window.
        active_ = window;
        for (const auto& each : windows_) {
            each->view->active = each.get() == window;
        }
    }

    // The window the user works in: the modal one while it is open, or the one last activated.
    OpenWindow* active() {
        // A showing modal window always wins; a last-activated window that has since closed gives
        // nullptr, not some other window.
        if (modal_ && modal_->view->showing) {
            return modal_;
        }
        if (active_ && active_->view->showing) {
            return active_;
        }
        return nullptr;
    }

    OpenWindow* showingWindow(Window which) const {
        // Searches newest first, so when several windows of one kind have opened, the latest one
        // on screen is found.
        for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
            if ((*window)->which == which && (*window)->view->showing) {
                return window->get();
            }
        }
        return nullptr;
    }

    // The window, when it is on screen and no modal window keeps it from input.
    OpenWindow* takingInput(Window which) {
        OpenWindow* window = showingWindow(which);
        // While a modal window shows, every other window is refused.
        if (!window || (modal_ && modal_->view->showing && window != modal_)) {
            return nullptr;
        }
        return window;
    }

    bool enabled(const OpenWindow& window, ControlId control) const {
        // Walks up through the parents to the window, so a disabled frame disables everything
        // inside it; the enabled state is the view's, as the behaviour sets it at run time.
        for (ControlId id = control; id != TheWindow; id = Ref(window.which, id).design().parent) {
            if (!(*window.view)[id].enabled) {
                return false;
            }
        }
        return true;
    }

    bool reachable(const OpenWindow& window, ControlId control) const {
        // Visibility here comes from the design, not from the view; the enabled state is checked
        // after it.
        for (ControlId id = control; id != TheWindow; id = Ref(window.which, id).design().parent) {
            if (!Ref(window.which, id).design().visible) {
                return false;
            }
        }
        return enabled(window, control);
    }

    Area placeOf(Window which, ControlId control) const {
        // Each design's place is relative to its parent, so the offsets of the control and all its
        // parents add up, while the size is the control's own. A box at 10, 20 sized 50 by 30
        // inside a frame at 100, 200 gives left 110, top 220, right 160, bottom 250.
        int left = 0, top = 0;
        for (ControlId id = control; id != TheWindow; id = Ref(which, id).design().parent) {
            left += Ref(which, id).design().place.left;
            top += Ref(which, id).design().place.top;
        }
        const auto& place = Ref(which, control).design().place;
        return {left, top, left + place.width, top + place.height};
    }

    // What lies in front at the middle of `control`: the top control there, and inside a frame,
    // the top control of the frame there. Labels and lines let a click through.
    ControlId inFrontAt(const OpenWindow& window, ControlId control) const {
        const Area target = placeOf(window.which, control);
        // Integer halves: an area from 110 to 160 gives x 135.
        const int x = (target.left + target.right) / 2;
        const int y = (target.top + target.bottom) / 2;
        const auto& controls = designOf(window.which).controls;
        ControlId container = TheWindow;
        for (;;) {
            ControlId top = NoControl;
            for (ControlId id = 0; id < static_cast<ControlId>(controls.size()); ++id) {
                const ControlDesign& design = controls[static_cast<std::size_t>(id)];
                // Only visible children of the current container whose area holds the point
                // compete; labels, lines and menu items never take a click here.
                if (design.parent != container || !design.visible ||
                    design.kind == ControlKind::Label || design.kind == ControlKind::Line ||
                    design.kind == ControlKind::Menu || design.kind == ControlKind::MenuEntry ||
                    design.kind == ControlKind::MenuSeparator ||
                    !placeOf(window.which, id).contains(x, y)) {
                    continue;
                }
                // The first candidate starts as top, and each later one replaces it when the view
                // has it in front.
                if (top == NoControl || window.view->inFront(id, top)) {
                    top = id;
                }
            }
            if (top == NoControl) {
                // A point over a frame but over none of its children hits the frame itself; a
                // point over nothing at the top level hits nothing.
                return container == TheWindow ? NoControl : container;
            }
            if (Ref(window.which, top).design().kind != ControlKind::Frame) {
                return top;
            }
            container = top;
        }
    }

    // The focus moves by the user: a click, Tab or an access key. Tab selects a box's text.
    void moveFocus(OpenWindow& window, ControlId control, bool byTab) {
        // The selection flag is set after setFocus, because the focus-change hook clears it; in
        // the other order Tab would never select a box's text.
        window.view->setFocus(control);
        const ControlKind kind = Ref(window.which, control).design().kind;
        window.textSelected =
            byTab && (kind == ControlKind::TextBox || kind == ControlKind::MemoBox);
    }

    void pressButton(OpenWindow& window, ControlId button) {
        if (Ref(window.which, button).design().kind == ControlKind::PushToggle) {
            // A toggle flips its pressed state, and the view's onPressedChange hook from create
            // raises its Click; a plain button raises Click directly.
            window.view->setPressed(button, !window.view->isPressed(button));
        } else {
            window.form->handle(button, Event::Click);
        }
    }

    void windowKey(OpenWindow& window, forms::Key key, std::int16_t typed) {
        // The typed code matters only when the keyboard model lets the key through as a character.
        const forms::KeyEffect effect = window.keyboard->decide(
            key, window.view->focus, [&](ControlId id) { return reachable(window, id); });
        switch (effect.kind) {
        case forms::KeyEffect::Kind::MoveFocus:
            moveFocus(window, effect.control, true);
            return;
        case forms::KeyEffect::Kind::FocusAndPress:
            moveFocus(window, effect.control, false);
            pressButton(window, effect.control);
            return;
        case forms::KeyEffect::Kind::Press:
            pressButton(window, effect.control);
            return;
        case forms::KeyEffect::Kind::Typed:
            typeKey(window, typed);
            return;
        case forms::KeyEffect::Kind::Nothing:
            return;
        }
    }

    // A character typed into the control with the focus: a box hands it to its key handler
    // first and takes what it lets through; a button takes the space bar.
    void typeKey(OpenWindow& window, std::int16_t code) {
        const ControlId focus = window.view->focus;
        if (focus == NoControl) {
            return;
        }
        const ControlKind kind = Ref(window.which, focus).design().kind;
        if (kind == ControlKind::Button || kind == ControlKind::PushToggle) {
            if (code == ' ') {
                pressButton(window, focus);
            }
            return;
        }
        if (kind != ControlKind::TextBox && kind != ControlKind::MemoBox) {
            return;
        }
        // A handler runs only where the behaviour has one; after it, a code of 0 means the handler
        // swallowed the key, so nothing reaches the text.
        if (window.form->handles(focus, Event::KeyPress)) {
            window.form->handle(focus, Event::KeyPress, code);
            if (code == 0) {
                return;
            }
        }
        std::string& text = (*window.view)[focus].text;
        // The selection is used up by any key that gets this far.
        const bool replace = std::exchange(window.textSelected, false);
        if (code == BackspaceCode) {
            if (replace) {
                text.clear();
            } else if (!text.empty()) {
                // CR LF counts as one character: "ab" followed by CR LF becomes "ab", and "ab"
                // becomes "a".
                text.erase(text.size() - (text.ends_with("\r\n") ? 2 : 1));
            }
            return;
        }
        std::string typed;
        // Enter makes a new line only in a memo box, and printable ASCII from 32 to 126 is
        // appended. Anything else, such as Enter in a single-line box or Escape, changes nothing
        // and leaves the selection as it was, so the next key still replaces the text.
        if (code == EnterCode && kind == ControlKind::MemoBox) {
            typed = "\r\n";
        } else if (code >= ' ' && code < 0x7f) {
            typed = std::string(1, static_cast<char>(code));
        } else {
            window.textSelected = replace;
            return;
        }
        text = replace ? typed : text + typed;
    }

    // Every window ever opened, in creation order; active_ and modal_ point into it, modal_ only
    // while a box runs in showAbout, and whileModal_ waits there for the next modal box.
    std::vector<std::unique_ptr<OpenWindow>> windows_;
    OpenWindow* active_ = nullptr;
    OpenWindow* modal_ = nullptr;
    std::function<void()> whileModal_;
};

} // namespace

// The test program built with this file drives the fake face.
std::unique_ptr<FaceDriver> makeFaceDriver() {
    return std::make_unique<FakeFace>();
}

} // namespace conformance
