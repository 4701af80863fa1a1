// What the conformance table needs of a face of the program (the fake view, the Qt windows, the
// Win32 windows): open its windows, act on them as a user does, and read back what the user sees.
// Each face implements it once; the one table runs against each (ConformanceTable.h).
#pragma once

#include "forms/Services.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "risk/modHeartAttack.h"
#include "tests/fakes/Fakes.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace conformance {

// The program's windows.
enum class Window { Main, About, Exit };

const forms::FormDesign& designOf(Window window);
// The window whose design is named `name` ("frmMain"), if any.
std::optional<Window> windowNamed(std::string_view name);

// A control of one of the windows; made from the window's own enum of controls, so that the
// window goes with it: Ref(forms::frmMain::txtAge).
struct Ref {
    Window window;
    forms::ControlId control;

    constexpr Ref(Window window, forms::ControlId control) : window(window), control(control) {}
    constexpr Ref(forms::frmMain::Control control) : Ref(Window::Main, control) {}
    constexpr Ref(forms::frmAbout::Control control) : Ref(Window::About, control) {}
    constexpr Ref(forms::frmNagScreen2::Control control) : Ref(Window::Exit, control) {}

    const forms::ControlDesign& design() const;
    // As the window's definition names it: "txtAge".
    std::string_view name() const { return design().name; }
    // The control of `window` named `name`, if any.
    static std::optional<Ref> named(Window window, std::string_view name);

    friend bool operator==(const Ref&, const Ref&) = default;
};

// The keys a user presses, beside typed characters and Alt with a letter.
enum class Key { Tab, ShiftTab, Enter, Escape, Space, Backspace, Down };

// A message box: its text, and the window that owns it (none: no owner, or one the face cannot
// name).
struct Message {
    std::string text;
    std::optional<Window> owner;
    friend bool operator==(const Message&, const Message&) = default;
};

std::ostream& operator<<(std::ostream& out, Window window);
std::ostream& operator<<(std::ostream& out, const Ref& control);
std::ostream& operator<<(std::ostream& out, Key key);
std::ostream& operator<<(std::ostream& out, const Message& message);

class FaceDriver {
public:
    FaceDriver();
    virtual ~FaceDriver();
    FaceDriver(const FaceDriver&) = delete;
    FaceDriver& operator=(const FaceDriver&) = delete;

    // Opens a window as the program does: the main window on a fresh questionnaire, shown and
    // active; the exit window, taking the focus; the About box, modal, through whenModalOpens.
    virtual void open(Window window) = 0;
    // The next modal window an action opens runs `whileOpen` while it is on screen; the action
    // returns once the window has closed (the face closes it after `whileOpen` if it is still
    // open). An empty function: no longer.
    virtual void whenModalOpens(std::function<void()> whileOpen) = 0;

    // A left click on what lies in front at the middle of `control` (a menu entry: choosing it
    // from its menu).
    virtual void click(Ref control) = 0;
    // Characters typed on the keyboard, to whichever control has the focus.
    virtual void type(std::string_view text) = 0;
    virtual void press(Key key) = 0;
    // Alt and a letter: an access key.
    virtual void pressAlt(char letter) = 0;
    // Picks entry `index` of a drop-down list, as a choice from its open list does.
    virtual void choose(Ref list, int index) = 0;
    // The window's close box.
    virtual void closeBox(Window window) = 0;

    // The control that has the keyboard focus, in the program's window the user works in; none
    // when no control of the program's windows has it.
    virtual std::optional<Ref> focus() = 0;
    // What the control shows: a box's text (a memo box's line breaks as CR LF), a list's
    // selected entry, a label's or button's caption.
    virtual std::string text(Ref control) = 0;
    // The step of the main window that lies in front; none when the main window is not there.
    virtual std::optional<forms::frmMain::Step> stepInFront() = 0;
    // The program's windows on screen, in no particular order.
    virtual std::vector<Window> showing() = 0;

    // Every message box shown so far, every address handed to the browser, and how often the
    // program asked to end.
    std::vector<Message> messages() const;
    const std::vector<std::string>& pages() const { return browser_.opened; }
    int ends() const { return ends_; }

protected:
    // The window a message box's owner stands for.
    virtual std::optional<Window> ownerOf(void* owner) const = 0;
    // Hands the windows the fakes of the platform and `factory`; called once by the face.
    void useFactory(forms::WindowFactory& factory);
    // Opens `window` through that factory, as the program does.
    void openThroughFactory(Window window);
    forms::Services& services();
    modHeartAttack::RiskSession& session() { return session_; }

private:
    fakes::FakeMessageBoxes messageBoxes_;
    fakes::FakeBrowser browser_;
    fakes::ScriptedRandom random_;
    fakes::FixedClock clock_;
    modShutdown::OpenWindows windows_;
    modHeartAttack::RiskSession session_;
    int ends_ = 0;
    std::optional<forms::Services> services_;
};

// The face this test program drives; each face's driver defines it.
std::unique_ptr<FaceDriver> makeFaceDriver();

} // namespace conformance
