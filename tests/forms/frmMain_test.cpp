/*
 * Runs the main window's quiz through fake services and a fake view. An age is typed on the
 * personal-details step, six answers are given on the questions step, and the result step shows
 * the risk. The fixture wires the view's close to Form_Unload and calls Form_Load, so each test
 * starts on personal details with the window registered as live. Helpers type an age and press
 * Next, choose an answer and press Next Question, and check which of the three step frames is
 * enabled and in front.
 */
#include "forms/EventBoundary.h"
#include "forms/frmMain.h"
#include "links/modHelp.h"
#include "tests/fakes/FakeFormView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::frmMain;

namespace {

// The result label starts with this text; the tests append the percentage and a space before the
// percent sign.
const std::string Prefix = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";
const std::vector<std::string> AgeRange{"Your age must be between 30 and 74"};

// FormServices is a base, so it is built before the members and its fakes (messages, browser,
// random, factory, windows, endCalls) exist when window is constructed; session and view are
// declared before window for the same reason.
class MainWindowTest : public testing::Test, protected fakes::FormServices {
protected:
    MainWindowTest() {
        // Closing the view then runs Form_Unload as a real close would; File, Exit relies on this
        // to reach the exit window.
        view.onClose = [this] { window.Form_Unload(); };
        window.Form_Load();
    }

    void typeAge(const std::string& text) {
        view[frmMain::txtAge].text = text;
        window.cmdNext_Click();
    }
    // Answers the question on show by choosing entry `index` and pressing Next Question.
    void answer(int index) {
        view.setListIndex(frmMain::cboAnswer_Option, index);
        window.cmdNextQuestion_Click();
    }
    // Which step's frame lies in front of the other two, and takes input alone.
    void expectInFront(frmMain::Step step) {
        EXPECT_EQ(window.stepInFront(), step);
        // Only the step in front is enabled, and it must lie in front of each of the other two.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(view[frmMain::fraStep(other)].enabled, other == step) << other;
            if (other != step) {
                EXPECT_TRUE(view.inFront(frmMain::fraStep(step), frmMain::fraStep(other))) << other;
            }
        }
    }
    std::string shown(frmMain::Control control) const { return view[control].text; }

    modHeartAttack::RiskSession session;
    fakes::FakeFormView view{frmMain::Design()};
    frmMain window{view, services, session};
};

TEST_F(MainWindowTest, OpensOnPersonalDetailsWithMaleAndAnEmptyAgeBox) {
    expectInFront(frmMain::PersonalDetails);
    EXPECT_EQ(view[frmMain::cboSex].items, (std::vector<std::string>{"Male", "Female"}));
    EXPECT_EQ(view.text(frmMain::cboSex), "Male");
    EXPECT_EQ(shown(frmMain::txtAge), "");
    EXPECT_EQ(view.focus, frmMain::txtAge);
    EXPECT_EQ(shown(frmMain::lblResult), "Label1");
    EXPECT_EQ(view.caption, "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(windows.live(), std::vector<modShutdown::Window*>{&window});
}

TEST_F(MainWindowTest, AgeBoxTakesOnlyDigitsAndBackspace) {
    struct Key {
        int code;
        bool passes;
    };
    // Digits and backspace (8) pass unchanged. Every other code, including Enter (13), Escape
    // (27), a code beyond ASCII and -1, is zeroed and raises one Stop message owned by the window.
    for (const auto [code, passes] :
         {Key{'0', true}, Key{'5', true}, Key{'9', true}, Key{8, true}, Key{'/', false},
          Key{':', false}, Key{'a', false}, Key{' ', false}, Key{'-', false}, Key{13, false},
          Key{27, false}, Key{0x0664, false}, Key{-1, false}}) {
        messages.shown.clear();
        // The handler takes the key code by reference as a 16-bit value and swallows a key by
        // setting it to zero.
        auto key = static_cast<std::int16_t>(code);
        window.txtAge_KeyPress(key);
        if (passes) {
            EXPECT_EQ(key, code);
            EXPECT_TRUE(messages.shown.empty()) << code;
        } else {
            EXPECT_EQ(key, 0) << code;
            ASSERT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"})
                << code;
            EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Stop);
            EXPECT_EQ(messages.shown[0].owner, view.owner());
        }
    }
    expectInFront(frmMain::PersonalDetails);
}

TEST_F(MainWindowTest, ValidateAgeChecksEmptinessAndRange) {
    struct Case {
        std::string text;
        const char* message; // nullptr when accepted
        std::string left;    // what the box holds afterwards
    };
    // Five thousand nines and a trailing space, both far too long for a number and not all digits.
    const std::string junk = std::string(5000, '9') + " ";
    // Ages 30 to 74 inclusive pass, with leading zeros allowed ("045" is 45). Signs, spaces,
    // digits outside ASCII and oversized numbers are refused, the box is cleared and the focus
    // returns to it; 32768, one past the largest 16-bit signed value, is refused rather than
    // wrapping.
    for (const auto& c : {
             Case{"", "Please enter your age", ""},
             Case{"29", "Your age must be between 30 and 74", ""},
             Case{"30", nullptr, "30"},
             Case{"74", nullptr, "74"},
             Case{"75", "Your age must be between 30 and 74", ""},
             Case{"045", nullptr, "045"},
             Case{"0", "Your age must be between 30 and 74", ""},
             Case{"99999", "Your age must be between 30 and 74", ""},
             Case{"32768", "Your age must be between 30 and 74", ""},
             Case{" 45", "Your age must be between 30 and 74", ""},
             Case{"-45", "Your age must be between 30 and 74", ""},
             Case{"+45", "Your age must be between 30 and 74", ""},
             Case{"\u0664\u0665", "Your age must be between 30 and 74", ""},
             Case{"\uff14\uff15", "Your age must be between 30 and 74", ""},
             Case{junk, "Your age must be between 30 and 74", ""},
         }) {
        messages.shown.clear();
        view[frmMain::txtAge].text = c.text;
        // The focus is moved away first so the test can see a refusal put it back on the age box.
        view.focus = frmMain::cboAnswer_Option;
        EXPECT_EQ(window.ValidateAge(), c.message == nullptr) << c.text.substr(0, 20);
        EXPECT_EQ(shown(frmMain::txtAge), c.left);
        if (c.message) {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(messages.shown[0].owner, view.owner());
            EXPECT_EQ(view.focus, frmMain::txtAge);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST_F(MainWindowTest, RefusedAgeStaysOnPersonalDetails) {
    typeAge("29");
    expectInFront(frmMain::PersonalDetails);
    EXPECT_EQ(session.QuestionIndex(), 0);
    EXPECT_EQ(messages.texts(), AgeRange);
}

// A 45-year-old woman who doesn't smoke, is diabetic, takes the sixth entry on each of the three
// banded lists and answers No to the last question scores 16 points, shown as 12 %.
TEST_F(MainWindowTest, WholePass) {
    view.setListIndex(frmMain::cboSex, 1);
    typeAge("045");

    expectInFront(frmMain::Questions);
    EXPECT_EQ(session.Age(), 45);
    EXPECT_EQ(session.Sex(), modHeartAttack::Sex::Female);
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 1 of 6");
    EXPECT_EQ(shown(frmMain::lblQuestion), "1. Are you a smoker?");
    EXPECT_EQ(view[frmMain::cboAnswer_Option].items, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(view.listIndex(frmMain::cboAnswer_Option), 0);
    EXPECT_EQ(view.focus, frmMain::cboAnswer_Option);

    answer(1); // not a smoker
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 2 of 6");
    answer(0); // diabetic
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 3 of 6");
    // The third question's list holds eleven bands, the last labelled "186".
    EXPECT_EQ(view[frmMain::cboAnswer_Option].items.size(), 11u);
    EXPECT_EQ(view[frmMain::cboAnswer_Option].items[10], "186");
    answer(5); // 130
    answer(5); // 200
    answer(5); // 36
    EXPECT_EQ(shown(frmMain::lblQuestion),
              "6. Does your doctor think that you suffer from left ventricular hypertrophy?");
    answer(1);

    expectInFront(frmMain::Result);
    EXPECT_EQ(shown(frmMain::lblResult), Prefix + "12 %");
    // The button that led here lies covered: the focus moves to one the user can see.
    EXPECT_EQ(view.focus, frmMain::cmdMain);
    EXPECT_EQ(session.Points(), 16);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, MainScreenStartsAFreshPass) {
    view.setListIndex(frmMain::cboSex, 1);
    typeAge("74");
    for (int i = 0; i < 6; ++i) {
        answer(0);
    }
    ASSERT_EQ(window.stepInFront(), frmMain::Result);

    window.cmdMain_Click();
    expectInFront(frmMain::PersonalDetails);
    EXPECT_EQ(shown(frmMain::txtAge), "");
    EXPECT_EQ(view.focus, frmMain::txtAge);
    EXPECT_EQ(view.text(frmMain::cboSex), "Male");
    // The other steps keep what they show until the next pass overwrites it.
    EXPECT_TRUE(shown(frmMain::lblResult).starts_with(Prefix));

    typeAge("40");
    // Points read zero after the new age is accepted, so a fresh pass starts its tally anew.
    EXPECT_EQ(session.Points(), 0);
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 1 of 6");
    for (int index : {1, 1, 0, 0, 0, 1}) {
        answer(index);
    }
    EXPECT_EQ(shown(frmMain::lblResult), Prefix + "3 %");
}

TEST_F(MainWindowTest, ABandedQuestionWithNoAnswerChosenStaysOnShow) {
    typeAge("50");
    answer(0);
    answer(0);
    ASSERT_EQ(shown(frmMain::lblQuestionNo), "Question 3 of 6");
    const auto points = session.Points();
    // The list always has an answer chosen; were none, the engine refuses the press: the event's
    // handling ends at the boundary, reported, and neither ends the program nor moves on.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(forms::atEventBoundary([&] { answer(-1); }));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("an event's handling failed: answer index -1"));
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 3 of 6");
    expectInFront(frmMain::Questions);
    EXPECT_EQ(session.Points(), points);
    // The last band of this question adds 9 points to the session's tally.
    answer(10);
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 4 of 6");
    EXPECT_EQ(session.Points(), points + 9);
}

// Even numbers bring lblFullBrand in front, odd ones leave lblCobrand there; the draws map to 1
// through 7, with 0.2 and 0.25 both giving 2 and 0.75 and 0.9 both giving 6.
TEST_F(MainWindowTest, CoBrandDrawDecidesTheLabelInFront) {
    struct Case {
        float draw;
        int number;
        bool fullBrandInFront;
    };
    // Each case starts from lblCobrand in front, so a draw of 7 shows that nothing moved.
    for (const auto c :
         {Case{0.0f, 1, false}, Case{0.2f, 2, true}, Case{0.25f, 2, true}, Case{0.34f, 3, false},
          Case{0.5f, 4, true}, Case{0.7f, 5, false}, Case{0.75f, 6, true}, Case{0.9f, 6, true},
          Case{0.95f, 7, false}, Case{1.0f - 0x1p-24f, 7, false}}) {
        // Resetting before each draw keeps each case independent of the one before.
        view.bringToFront(frmMain::lblCobrand);
        random.values = {c.draw};
        window.CoBrand_Randomize();
        EXPECT_EQ(window.intCoBrandRandomNumber, c.number) << c.draw;
        EXPECT_EQ(view.inFront(frmMain::lblFullBrand, frmMain::lblCobrand), c.fullBrandInFront)
            << c.draw;
    }
}

TEST_F(MainWindowTest, FullBrandLabelLiesInFrontUntilTheDraw) {
    EXPECT_TRUE(view.inFront(frmMain::lblFullBrand, frmMain::lblCobrand));
}

// Member-function pointers let one loop press each link; each must open exactly its one page and
// change neither the questionnaire, the messages nor the factory's windows.
TEST_F(MainWindowTest, EveryLinkOpensItsOnePageAndLeavesTheQuestionnaireAlone) {
    struct Link {
        void (frmMain::*handler)();
        const char* page;
    };
    typeAge("50");
    answer(0);
    const auto points = session.Points();
    for (const auto [handler, page] : {
             Link{&frmMain::mnuOnline_Click, "help-web-page"},
             Link{&frmMain::mnuVisit_Click, "home-page"},
             Link{&frmMain::mnuUpdate_Click, "download-web-page"},
             Link{&frmMain::mnuDonate_Click, "donate"},
             Link{&frmMain::mnuMakeMoney_Click, "fully-branded"},
             Link{&frmMain::Label14_Click, "home-page"},
             Link{&frmMain::lblCobrand_Click, "co-brand"},
             Link{&frmMain::lblFullBrand_Click, "fully-branded"},
         }) {
        browser.opened.clear();
        (window.*handler)();
        EXPECT_EQ(browser.opened, std::vector<std::string>{modHelp::pageAddress(page)}) << page;
    }
    expectInFront(frmMain::Questions);
    EXPECT_EQ(shown(frmMain::lblQuestionNo), "Question 2 of 6");
    EXPECT_EQ(session.Points(), points);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(factory.aboutBoxes, 0);
    EXPECT_TRUE(factory.exitWindows.empty());
}

// Each press asks the factory for a new box, so two presses count two.
TEST_F(MainWindowTest, AboutSoftwareShowsAFreshBoxEachTime) {
    window.mnuAbout_Click();
    window.mnuAbout_Click();
    EXPECT_EQ(factory.aboutBoxes, 2);
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(MainWindowTest, ClosingHandsOverToTheExitWindow) {
    // Closed by the user, the window hands the focus on to the exit window; closed from outside
    // while the user works elsewhere, it does not.
    for (const bool active : {true, false}) {
        factory.exitWindows.clear();
        view.active = active;
        window.Form_Unload();
        EXPECT_EQ(factory.exitWindows, std::vector<bool>{active});
    }
    // File, Exit closes the window as its close box does.
    factory.exitWindows.clear();
    // This goes through the view's close, whose onClose hook runs Form_Unload, so exactly one exit
    // window is requested and the application's end is not called.
    window.mnuExit_Click();
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(factory.exitWindows.size(), 1u);
    EXPECT_EQ(endCalls, 0);
}

} // namespace
