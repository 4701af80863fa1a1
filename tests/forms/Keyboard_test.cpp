#include "forms/Keyboard.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "tests/fakes/FakeFormView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using forms::ControlId;
using forms::frmAbout;
using forms::frmMain;
using forms::frmNagScreen2;
using forms::Key;
using forms::Keyboard;
using forms::KeyEffect;
using forms::NoControl;

namespace {

// What the user reaches in a window the behaviour drives: a control switched on, in frames that
// are switched on.
forms::Reachable reachableIn(const fakes::FakeFormView& view) {
    return [&view](ControlId control) {
        for (ControlId id = control; id != forms::TheWindow;
             id = view.design.controls[static_cast<std::size_t>(id)].parent) {
            if (!view[id].enabled) {
                return false;
            }
        }
        return true;
    };
}

std::string nameOf(const forms::FormDesign& design, ControlId control) {
    return control == NoControl
               ? "(none)"
               : std::string(design.controls[static_cast<std::size_t>(control)].name);
}

// The controls Tab (or Shift+Tab) visits from `start` until it comes back there, `start` first.
std::vector<std::string> cycle(const fakes::FakeFormView& view, ControlId start, Key key) {
    const Keyboard keyboard(view.design);
    std::vector<std::string> visited{nameOf(view.design, start)};
    ControlId at = start;
    for (std::size_t i = 0; i <= view.design.controls.size(); ++i) {
        const KeyEffect effect = keyboard.decide(key, at, reachableIn(view));
        if (effect.kind != KeyEffect::Kind::MoveFocus) {
            visited.emplace_back("(no move)");
            return visited;
        }
        at = effect.control;
        if (at == start) {
            return visited;
        }
        visited.push_back(nameOf(view.design, at));
    }
    visited.emplace_back("(no way back)");
    return visited;
}

std::vector<std::string> reversed(std::vector<std::string> names) {
    std::reverse(names.begin() + 1, names.end());
    return names;
}

class TabCycles : public testing::Test, protected fakes::FormServices {
protected:
    TabCycles() { random.values = {0.3f, 0.3f}; }
};

// The main window's cycle at each step of a quiz pass, as its behaviour leaves the steps: only
// the step in front takes the keyboard.
TEST_F(TabCycles, MainWindowCyclesThroughTheStepInFrontOnly) {
    modHeartAttack::RiskSession session;
    fakes::FakeFormView view(frmMain::Design());
    frmMain window(view, services, session);
    window.Form_Load();
    const std::vector<std::string> details{"txtAge", "cboSex", "cmdNext"};
    EXPECT_EQ(cycle(view, view.focus, Key::Tab), details);
    EXPECT_EQ(cycle(view, view.focus, Key::ShiftTab), reversed(details));

    view[frmMain::txtAge].text = "50";
    window.cmdNext_Click();
    const std::vector<std::string> questions{"cboAnswer_Option", "cmdNextQuestion"};
    EXPECT_EQ(cycle(view, view.focus, Key::Tab), questions);
    EXPECT_EQ(cycle(view, view.focus, Key::ShiftTab), reversed(questions));

    for (int question = 0; question < 6; ++question) {
        window.cmdNextQuestion_Click();
    }
    ASSERT_EQ(window.stepInFront(), frmMain::Result);
    EXPECT_EQ(cycle(view, view.focus, Key::Tab), std::vector<std::string>{"cmdMain"});
    EXPECT_EQ(cycle(view, view.focus, Key::ShiftTab), std::vector<std::string>{"cmdMain"});
}

// Labels, links, frames and the icon take no focus: Tab stays on OK, and the exit window's form
// is reached down to the message box below its frame.
TEST_F(TabCycles, AboutBoxAndExitWindowFollowTheirFocusOrderOnly) {
    fakes::FakeFormView about(frmAbout::Design());
    EXPECT_EQ(cycle(about, frmAbout::cmdOK, Key::Tab), std::vector<std::string>{"cmdOK"});
    EXPECT_EQ(cycle(about, frmAbout::cmdOK, Key::ShiftTab), std::vector<std::string>{"cmdOK"});

    fakes::FakeFormView exitView(frmNagScreen2::Design());
    frmNagScreen2 exitWindow(exitView, services);
    exitWindow.Form_Load();
    const std::vector<std::string> order{"cmdClose",       "Check1",        "picNagscreen2Icon",
                                         "txtName",        "cmdSubmit",     "txtEmail",
                                         "txtFriendEmail", "txtFriendName", "txtMessage"};
    EXPECT_EQ(cycle(exitView, frmNagScreen2::cmdClose, Key::Tab), order);
    EXPECT_EQ(cycle(exitView, frmNagScreen2::cmdClose, Key::ShiftTab), reversed(order));
}

TEST(Keyboard, TabFromNoControlFindsTheFirstOrLastReachableAndNothingWhenNoneIs) {
    const Keyboard keyboard(frmNagScreen2::Design());
    const auto all = [](ControlId) { return true; };
    EXPECT_EQ(keyboard.decide(Key::Tab, NoControl, all),
              (KeyEffect{KeyEffect::Kind::MoveFocus, frmNagScreen2::cmdClose}));
    EXPECT_EQ(keyboard.decide(Key::ShiftTab, NoControl, all),
              (KeyEffect{KeyEffect::Kind::MoveFocus, frmNagScreen2::txtMessage}));
    // From a label (a click on it leaves the focus there on some systems), on to the chain.
    EXPECT_EQ(keyboard.decide(Key::Tab, frmNagScreen2::Label3, all),
              (KeyEffect{KeyEffect::Kind::MoveFocus, frmNagScreen2::cmdClose}));
    EXPECT_EQ(keyboard.decide(Key::Tab, frmNagScreen2::cmdClose, [](ControlId) { return false; }),
              KeyEffect{});
}

// A window with a default and a cancel button, a box and a memo box, none of the program's.
class DialogKeys : public testing::Test {
protected:
    enum Control : ControlId { box, memo, ok, cancel, other, link };
    static const forms::FormDesign& design() {
        using forms::ControlDesign;
        using forms::ControlKind;
        static const std::array<ControlDesign, 6> controls{
            ControlDesign{.name = "box", .kind = ControlKind::TextBox},
            ControlDesign{.name = "memo", .kind = ControlKind::MemoBox},
            ControlDesign{.name = "ok", .kind = ControlKind::Button, .defaultButton = true},
            ControlDesign{.name = "cancel", .kind = ControlKind::Button, .cancelButton = true},
            ControlDesign{.name = "other", .kind = ControlKind::Button},
            ControlDesign{.name = "link", .kind = ControlKind::LinkLabel},
        };
        static const forms::FormDesign form{.name = "dialog",
                                            .border = forms::Border::FixedDialog,
                                            .caption = "Dialog",
                                            .controls = controls,
                                            .tabOrder = {}};
        return form;
    }
};

TEST_F(DialogKeys, EnterAndEscapeGoToTheWindowsButtonsWhileTheyCanBeReached) {
    const Keyboard keyboard(design());
    bool buttonsOn = true;
    const auto reachable = [&](ControlId id) { return buttonsOn || (id != ok && id != cancel); };
    using K = KeyEffect::Kind;
    struct Case {
        Key key;
        ControlId focused;
        bool buttonsOn;
        KeyEffect effect;
    };
    for (const Case& c : {
             Case{Key::Enter, box, true, {K::Press, ok}},
             Case{Key::Escape, box, true, {K::Press, cancel}},
             Case{Key::Enter, NoControl, true, {K::Press, ok}},
             // The button with the focus takes Enter itself.
             Case{Key::Enter, other, true, {K::Press, other}},
             Case{Key::Escape, other, true, {K::Press, cancel}},
             // A memo box takes Enter as a line break.
             Case{Key::Enter, memo, true, {K::Typed, memo}},
             Case{Key::Escape, memo, true, {K::Press, cancel}},
             // With the buttons out of reach, both keys are the box's own.
             Case{Key::Enter, box, false, {K::Typed, box}},
             Case{Key::Escape, box, false, {K::Typed, box}},
         }) {
        buttonsOn = c.buttonsOn;
        EXPECT_EQ(keyboard.decide(c.key, c.focused, reachable), c.effect)
            << "key " << static_cast<int>(c.key) << " on " << nameOf(design(), c.focused)
            << (c.buttonsOn ? "" : ", buttons off");
    }
    // No design order: the controls that take the focus, in the order of their definition.
    EXPECT_EQ(keyboard.tabChain(), (std::vector<ControlId>{box, memo, ok, cancel, other}));
}

// The program's windows: the main window and the exit window have neither a default nor a cancel
// button, so Enter and Escape in a box reach its key handler; the About box's OK is both.
TEST(Keyboard, EnterAndEscapeInTheProgramsWindows) {
    using K = KeyEffect::Kind;
    const auto all = [](ControlId) { return true; };
    struct Case {
        const forms::FormDesign& design;
        Key key;
        ControlId focused;
        KeyEffect effect;
    };
    for (const Case& c : {
             Case{frmMain::Design(), Key::Enter, frmMain::txtAge, {K::Typed, frmMain::txtAge}},
             Case{frmMain::Design(), Key::Escape, frmMain::txtAge, {K::Typed, frmMain::txtAge}},
             Case{frmMain::Design(), Key::Enter, frmMain::cboSex, {K::Typed, frmMain::cboSex}},
             Case{frmMain::Design(), Key::Enter, frmMain::cmdNext, {K::Press, frmMain::cmdNext}},
             Case{frmMain::Design(), Key::Escape, frmMain::cmdNext, {K::Typed, frmMain::cmdNext}},
             Case{frmAbout::Design(), Key::Enter, frmAbout::cmdOK, {K::Press, frmAbout::cmdOK}},
             Case{frmAbout::Design(), Key::Escape, frmAbout::cmdOK, {K::Press, frmAbout::cmdOK}},
             Case{frmAbout::Design(), Key::Escape, NoControl, {K::Press, frmAbout::cmdOK}},
             Case{frmNagScreen2::Design(),
                  Key::Enter,
                  frmNagScreen2::cmdClose,
                  {K::Press, frmNagScreen2::cmdClose}},
             Case{frmNagScreen2::Design(),
                  Key::Enter,
                  frmNagScreen2::txtEmail,
                  {K::Typed, frmNagScreen2::txtEmail}},
             // A push toggle is no push button: Enter on it is its own key, as the space bar is.
             Case{frmNagScreen2::Design(),
                  Key::Enter,
                  frmNagScreen2::Check1,
                  {K::Typed, frmNagScreen2::Check1}},
             Case{frmNagScreen2::Design(),
                  Key::Escape,
                  frmNagScreen2::txtName,
                  {K::Typed, frmNagScreen2::txtName}},
         }) {
        EXPECT_EQ(Keyboard(c.design).decide(c.key, c.focused, all), c.effect)
            << c.design.name << " key " << static_cast<int>(c.key) << " on "
            << nameOf(c.design, c.focused);
    }
}

} // namespace

TEST(Keyboard, AccessKeysAreTheLettersCaptionsMark) {
    for (const auto& [caption, key] : std::initializer_list<std::pair<std::string_view, char>>{
             {"E&xit", 'x'},
             {"Next &Question", 'q'},
             {"&2 steps", '2'},
             {"Fish && &Chips", 'c'},
             {"Fish && Chips", 0},
             {"Ends with &", 0},
             {"& blank", 0},
             {"", 0},
         }) {
        EXPECT_EQ(forms::accessKeyOf(caption), key) << caption;
    }
}

// Alt with a letter presses the button whose caption marks it, either case, while the user can
// reach it: the main window's two Q buttons lie in different steps, and only the step in front
// answers. Letters no button marks are left to the menu bar.
TEST_F(TabCycles, AltWithALetterPressesTheReachableButtonThatMarksIt) {
    using K = KeyEffect::Kind;
    modHeartAttack::RiskSession session;
    fakes::FakeFormView view(frmMain::Design());
    frmMain window(view, services, session);
    window.Form_Load();
    const Keyboard keyboard(view.design);
    EXPECT_EQ(keyboard.decideAccessKey('q', reachableIn(view)),
              (KeyEffect{K::FocusAndPress, frmMain::cmdNext}));
    EXPECT_EQ(keyboard.decideAccessKey('Q', reachableIn(view)),
              (KeyEffect{K::FocusAndPress, frmMain::cmdNext}));
    EXPECT_EQ(keyboard.decideAccessKey('m', reachableIn(view)), (KeyEffect{K::Typed, NoControl}));
    EXPECT_EQ(keyboard.decideAccessKey('f', reachableIn(view)), (KeyEffect{K::Typed, NoControl}));

    view[frmMain::txtAge].text = "50";
    window.cmdNext_Click();
    EXPECT_EQ(keyboard.decideAccessKey('q', reachableIn(view)),
              (KeyEffect{K::FocusAndPress, frmMain::cmdNextQuestion}));
    for (int question = 0; question < 6; ++question) {
        window.cmdNextQuestion_Click();
    }
    EXPECT_EQ(keyboard.decideAccessKey('m', reachableIn(view)),
              (KeyEffect{K::FocusAndPress, frmMain::cmdMain}));
    EXPECT_EQ(keyboard.decideAccessKey('q', reachableIn(view)), (KeyEffect{K::Typed, NoControl}));

    const Keyboard exitKeys(frmNagScreen2::Design());
    const auto all = [](ControlId) { return true; };
    EXPECT_EQ(exitKeys.decideAccessKey('x', all),
              (KeyEffect{K::FocusAndPress, frmNagScreen2::cmdClose}));
    EXPECT_EQ(exitKeys.decideAccessKey('n', all),
              (KeyEffect{K::FocusAndPress, frmNagScreen2::cmdSubmit}));
    EXPECT_EQ(Keyboard(frmAbout::Design()).decideAccessKey('o', all),
              (KeyEffect{K::Typed, NoControl}));
}
