// One table of what users do in the program's windows and what they see then, run against every
// face of the program (tests/conformance/Conformance_test.cpp): the fake view, the Qt windows and
// the Win32 windows. A behaviour in which the faces differ fails the run of one of them.
#pragma once

#include "tests/conformance/FaceDriver.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace conformance {

// What the user does.
struct Action {
    enum class Kind { Open, Look, Click, Type, Press, Alt, Choose, CloseBox };
    Kind kind;
    Window window = Window::Main;                // Open, CloseBox, and the window of `control`
    forms::ControlId control = forms::NoControl; // Click, Choose
    std::string text{};                          // Type
    Key key = Key::Tab;                          // Press
    char letter = 0;                             // Alt
    int index = 0;                               // Choose
};

Action open(Window window);
// Nothing: the user looks at the window as it is.
Action look();
Action click(Ref control);
Action type(std::string text);
Action press(Key key);
Action alt(char letter);
Action choose(Ref list, int index);
Action closeBox(Window window);

std::ostream& operator<<(std::ostream& out, const Action& action);

struct TextIs {
    Ref control;
    std::string text;
};

// What the user sees once the action is done. Message boxes, pages and requests to end are
// checked after every action: those the action brings must be the ones listed here, in order,
// and none when none is listed. The rest is checked where given.
struct Expect {
    std::vector<Message> messages{};
    std::vector<std::string> pages{}; // addresses handed to the browser
    int ends = 0;                     // requests to end the application
    std::optional<Ref> focus{};
    std::vector<TextIs> texts{};
    std::optional<forms::frmMain::Step> step{}; // the main window's step in front
    std::optional<std::vector<Window>> showing{};
};

struct Step {
    Action action;
    Expect expect{};
    // Where the action opens a modal window: what the user does in it while it is open. The
    // action's own expectations hold once it has closed again.
    std::vector<Step> whileOpen{};
};

struct Row {
    std::string name; // a test name: letters, digits and underscores
    std::vector<Step> steps;
};

const std::vector<Row>& conformanceTable();

} // namespace conformance
