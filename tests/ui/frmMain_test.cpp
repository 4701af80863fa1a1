/*
 * Drives the main risk window through its real widgets, the way a user would: typing an age,
 * pressing Next, choosing answers and reading back labels, focus and the step in front. The
 * fixture builds an frmMain over fake platform services and a fresh risk session, shows it, and
 * waits until it is active so that focus and keyboard checks hold. Messages land in the fake's
 * message list and random draws come from its queued values, so each test controls what the window
 * sees. The session is read afterwards to confirm what the window handed over, such as age, sex
 * and points.
 */
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ClickableLabel.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using ui::frmMain;

namespace {

// The fixed lead-in of the result label; tests append the percentage, such as "12 %", and compare
// the whole text.
const QString Prefix = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

// FakeServices is inherited as a base so that tests reach `messages`, `random` and `services` as
// plain members. Bases and `session` are built before the constructor body runs, so the window
// always receives finished services and a finished session.
class MainWindowTest : public testing::Test, protected fakes::FakeServices {
protected:
    MainWindowTest() {
        window = new frmMain(services, session);
        window->show();
        QApplication::setActiveWindow(window);
        // Focus checks such as QApplication::focusWidget() only mean something once the window is
        // active. EXPECT is used rather than ASSERT because a constructor cannot return early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Runs before the members are destroyed, so the window never outlives the session it was
    // given.
    ~MainWindowTest() override { delete window; }

    // setText skips key events, so the digit filter never sees this text; only the age validation
    // that Next runs judges it.
    void typeAge(const QString& text) {
        window->txtAge->setText(text);
        window->cmdNext->click();
    }

    // An access key goes through the window, as the keyboard delivers it; a button pressed by
    // its access key clicks once its press has been shown, a moment later.
    void pressAltKey(Qt::Key key) { QTest::keyClick(window->windowHandle(), key, Qt::AltModifier); }

    // Answers the question on show by choosing entry `index` and pressing Next Question.
    void answer(int index) {
        window->cboAnswer_Option->setCurrentIndex(index);
        // A real mouse press and release, so the button reacts as it would to a user and not only
        // to click().
        QTest::mouseClick(window->cmdNextQuestion, Qt::LeftButton);
    }

    // Owned here and passed to the window by reference; tests read Age, Sex, Points and
    // QuestionIndex from it.
    modHeartAttack::RiskSession session;
    frmMain* window = nullptr;
};

TEST_F(MainWindowTest, OpensOnPersonalDetailsWithMaleAndAnEmptyAgeBox) {
    EXPECT_EQ(window->windowTitle(), "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_EQ(window->stepInFront(), frmMain::PersonalDetails);
    EXPECT_EQ(window->cboSex->count(), 2);
    EXPECT_EQ(window->cboSex->itemText(0), "Male");
    EXPECT_EQ(window->cboSex->itemText(1), "Female");
    EXPECT_EQ(window->cboSex->currentText(), "Male");
    EXPECT_TRUE(window->txtAge->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window->txtAge);
    // The result label keeps its design text until a result is computed.
    EXPECT_EQ(window->lblResult->text(), "Label1");
    EXPECT_EQ(window->fraStep[0]->title(), "Personal Details");
    EXPECT_EQ(window->fraStep[1]->title(), "Questions");
    EXPECT_EQ(window->fraStep[2]->title(), "Result");
    // "&&" in a label shows one ampersand.
    EXPECT_TRUE(window->lblCobrand->text().contains("site's name &  link here. See \"Help\" for "
                                                    "details.    Click Here"));
    EXPECT_TRUE(window->Label14->text().startsWith("The Most Popular Online Ziroru Discussion "
                                                   "Forum. Click Here To Visit "));
    EXPECT_TRUE(window->Label14->text().endsWith(" Now."));
}

TEST_F(MainWindowTest, TabGoesFromAgeToSexToQuiz) {
    QTest::keyClick(window->txtAge, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->cboSex);
    QTest::keyClick(window->cboSex, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->cmdNext);
}

// Typing "4x5" keeps "45" and shows one Stop message for the 'x'; Backspace still edits. Each
// refused key below must leave "4" untouched and raise exactly one message. Return and Escape are
// among them, so neither submits nor leaves the step, as the final step check confirms.
TEST_F(MainWindowTest, AgeBoxTakesOnlyDigitsAndBackspace) {
    QTest::keyClicks(window->txtAge, "4x5");
    EXPECT_EQ(window->txtAge->text(), "45");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"});
    EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Stop);

    QTest::keyClick(window->txtAge, Qt::Key_Backspace);
    EXPECT_EQ(window->txtAge->text(), "4");

    struct Refused {
        Qt::Key key;
        char text;
    };
    for (const auto [key, text] :
         {Refused{Qt::Key_A, 'a'}, Refused{Qt::Key_Space, ' '}, Refused{Qt::Key_Minus, '-'},
          Refused{Qt::Key_Return, '\r'}, Refused{Qt::Key_Escape, '\x1b'}}) {
        // Cleared each round, so that each key must produce its own single message.
        messages.shown.clear();
        QTest::keyClick(window->txtAge, key, Qt::NoModifier);
        EXPECT_EQ(window->txtAge->text(), "4") << text;
        // The character is streamed as an int because Escape and Return do not print.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"})
            << int(text);
    }
    EXPECT_EQ(window->stepInFront(), frmMain::PersonalDetails);
}

// The accepted range is 30 to 74 inclusive, and leading zeros are accepted, so "045" passes.
// Signs, a leading blank, digits from other scripts and text too long for any integer all get the
// range message rather than the empty-box message. A refused age is cleared and the focus is put
// back on the box.
TEST_F(MainWindowTest, ValidateAgeChecksEmptinessAndRange) {
    struct Case {
        QString text;
        const char* message; // nullptr when accepted
        QString left;        // what the box holds afterwards
    };
    // 5000 nines followed by a blank: far past any integer range, and not all digits.
    const QString junk = QString(5000, u'9') + " ";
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
             Case{QString::fromUtf8("\u0664\u0665"), "Your age must be between 30 and 74", ""},
             Case{QString::fromUtf8("\uff14\uff15"), "Your age must be between 30 and 74", ""},
             Case{junk, "Your age must be between 30 and 74", ""},
         }) {
        messages.shown.clear();
        window->txtAge->setText(c.text);
        // Moves the focus away first, so the later check that a refusal returns it to the age box
        // actually proves something.
        window->cboAnswer_Option->setFocus();
        // Only the first 20 characters are printed, which keeps the 5000-character case readable.
        EXPECT_EQ(window->ValidateAge(), c.message == nullptr) << c.text.left(20).toStdString();
        EXPECT_EQ(window->txtAge->text(), c.left);
        if (c.message) {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(QApplication::focusWidget(), window->txtAge);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST_F(MainWindowTest, RefusedAgeStaysOnPersonalDetails) {
    typeAge("29");
    EXPECT_EQ(window->stepInFront(), frmMain::PersonalDetails);
    EXPECT_EQ(session.QuestionIndex(), 0);
}

// A full pass: Female with age "045" typed as keys gives a session age of 45. The six answers lead
// to "12 %" and 16 points.
TEST_F(MainWindowTest, WholePassThroughTheControls) {
    window->cboSex->setCurrentIndex(1);
    QTest::keyClicks(window->txtAge, "045");
    QTest::mouseClick(window->cmdNext, Qt::LeftButton);

    EXPECT_EQ(window->stepInFront(), frmMain::Questions);
    EXPECT_EQ(session.Age(), 45);
    EXPECT_EQ(session.Sex(), "Female");
    EXPECT_EQ(window->lblQuestionNo->text(), "Question 1 of 6");
    EXPECT_EQ(window->lblQuestion->text(), "1. Are you a smoker?");
    EXPECT_EQ(window->cboAnswer_Option->count(), 2);
    EXPECT_EQ(window->cboAnswer_Option->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->cboAnswer_Option);

    // Alt+Q presses Next Question from anywhere on the step.
    window->cboAnswer_Option->setCurrentIndex(1); // not a smoker
    pressAltKey(Qt::Key_Q);
    // The access key's click lands a moment after the press, so the label is polled instead of
    // being checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->lblQuestionNo->text() == "Question 2 of 6"; }))
        << window->lblQuestionNo->text().toStdString();
    answer(0); // diabetic
    EXPECT_EQ(window->lblQuestionNo->text(), "Question 3 of 6");
    // The third question is banded, with 11 entries ending at "186". Index 5 picks the sixth
    // entry, noted as 130 in the next line.
    EXPECT_EQ(window->cboAnswer_Option->count(), 11);
    EXPECT_EQ(window->cboAnswer_Option->itemText(10), "186");
    answer(5); // 130
    answer(5); // 200
    answer(5); // 36
    EXPECT_EQ(window->lblQuestion->text(),
              "6. Does your doctor think that you suffer from left ventricular hypertrophy?");
    answer(1);

    EXPECT_EQ(window->stepInFront(), frmMain::Result);
    EXPECT_EQ(window->lblResult->text(), Prefix + "12 %");
    // The covered Next Question button must not be reachable any more.
    EXPECT_EQ(QApplication::focusWidget(), window->cmdMain);
    // The result step covers Next Question, so Alt+Q must not advance. Unchanged points and no
    // message show that no stray press got through.
    pressAltKey(Qt::Key_Q);
    // Nothing may happen here: a fixed wait, longer than an access key's click takes.
    QTest::qWait(300);
    EXPECT_EQ(session.Points(), 16);
    EXPECT_TRUE(messages.shown.empty());
}

// Space on the focused cmdMain returns to personal details with an empty age, Male and the focus
// on the age box. The second pass, at age 40, restarts from 0 points and question 1 and ends at "3
// %".
TEST_F(MainWindowTest, MainScreenStartsAFreshPass) {
    window->cboSex->setCurrentIndex(1);
    typeAge("74");
    for (int i = 0; i < 6; ++i) {
        answer(0);
    }
    ASSERT_EQ(window->stepInFront(), frmMain::Result);

    QTest::keyClick(window->cmdMain, Qt::Key_Space);
    EXPECT_EQ(window->stepInFront(), frmMain::PersonalDetails);
    EXPECT_TRUE(window->txtAge->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window->txtAge);
    EXPECT_EQ(window->cboSex->currentText(), "Male");

    typeAge("40");
    // Zero points at question 1 show that the session was restarted, not carried over from the
    // first pass.
    EXPECT_EQ(session.Points(), 0);
    EXPECT_EQ(window->lblQuestionNo->text(), "Question 1 of 6");
    for (int index : {1, 1, 0, 0, 0, 1}) {
        answer(index);
    }
    EXPECT_EQ(window->lblResult->text(), Prefix + "3 %");
}

// With no entry chosen (index -1), pressing Next Question leaves the question, the step and the
// points unchanged. Choosing the last entry afterwards advances and, at age 50, adds 9 points.
TEST_F(MainWindowTest, ABandedQuestionWithNoAnswerChosenStaysOnShow) {
    typeAge("50");
    answer(0);
    answer(0);
    ASSERT_EQ(window->lblQuestionNo->text(), "Question 3 of 6");
    // Captured so that both the refused press and the later answer can be measured against it.
    const auto points = session.Points();
    // The engine refuses the missing answer; the press must neither end the program nor move on.
    window->cboAnswer_Option->setCurrentIndex(-1);
    QTest::mouseClick(window->cmdNextQuestion, Qt::LeftButton);
    EXPECT_EQ(window->lblQuestionNo->text(), "Question 3 of 6");
    EXPECT_EQ(window->stepInFront(), frmMain::Questions);
    EXPECT_EQ(session.Points(), points);
    answer(10);
    EXPECT_EQ(window->lblQuestionNo->text(), "Question 4 of 6");
    EXPECT_EQ(session.Points(), points + 9);
}

// The table maps each draw to a number from 1 to 7. Only 2, 4 and 6 bring lblFullBrand to the
// front; for example, 0.5 gives 4 and raises it, while 0.34 gives 3 and leaves lblCobrand in
// front.
TEST_F(MainWindowTest, CoBrandDrawDecidesTheLabelInFront) {
    struct Case {
        float draw;
        int number;
        bool fullBrandInFront;
    };
    // Each case starts from lblCobrand in front, so a draw of 7 shows that nothing moved; the
    // window itself starts with lblFullBrand in front.
    for (const auto c :
         {Case{0.0f, 1, false}, Case{0.2f, 2, true}, Case{0.25f, 2, true}, Case{0.34f, 3, false},
          Case{0.5f, 4, true}, Case{0.7f, 5, false}, Case{0.75f, 6, true}, Case{0.9f, 6, true},
          Case{0.95f, 7, false}, Case{1.0f - 0x1p-24f, 7, false}}) {
        // Raising lblCobrand first makes every case start from the same stacking.
        window->lblCobrand->raise();
        random.values = {c.draw};
        window->CoBrand_Randomize();
        EXPECT_EQ(window->intCoBrandRandomNumber, c.number) << c.draw;
        const auto siblings = window->fraFullBrand->children();
        // QWidget::raise moves a widget to the end of its parent's children list, so the later
        // index is the one in front.
        const bool fullInFront =
            siblings.indexOf(window->lblFullBrand) > siblings.indexOf(window->lblCobrand);
        EXPECT_EQ(fullInFront, c.fullBrandInFront) << c.draw;
    }
}

// As the window is first shown, before any draw, lblFullBrand is in front.
TEST_F(MainWindowTest, FullBrandLabelLiesInFrontUntilTheDraw) {
    const auto siblings = window->fraFullBrand->children();
    EXPECT_GT(siblings.indexOf(window->lblFullBrand), siblings.indexOf(window->lblCobrand));
}

} // namespace
