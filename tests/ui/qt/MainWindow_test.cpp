#include "forms/frmNagScreen2.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/qt/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using fakes::at;
using forms::frmMain;

namespace {

const QString Prefix = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

class MainWindowTest : public testing::Test, protected fakes::FakeServices {
protected:
    MainWindowTest() {
        window = openMainWindow(session);
        widget = &window->widget();
        widget->show();
        QApplication::setActiveWindow(widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
        txtAge = at<QLineEdit>(window.data(), frmMain::txtAge);
        cboAnswer = at<QComboBox>(window.data(), frmMain::cboAnswer_Option);
    }

    QGroupBox* step(int index) { return at<QGroupBox>(window.data(), frmMain::fraStep(index)); }
    QGroupBox* stepInFront() {
        return static_cast<QGroupBox*>(fakes::inFront({step(0), step(1), step(2)}));
    }
    QString text(frmMain::Control label) { return at<QLabel>(window.data(), label)->text(); }
    QPushButton* button(frmMain::Control control) {
        return at<QPushButton>(window.data(), control);
    }

    // An access key goes through the window, as the keyboard delivers it; a button pressed by
    // its access key clicks once its press has been shown, a moment later.
    void pressAltKey(Qt::Key key) { QTest::keyClick(widget->windowHandle(), key, Qt::AltModifier); }
    // Answers the question on show by choosing entry `index` and clicking Next Question.
    void answer(int index) {
        cboAnswer->setCurrentIndex(index);
        QTest::mouseClick(button(frmMain::cmdNextQuestion), Qt::LeftButton);
    }

    modHeartAttack::RiskSession session;
    QPointer<ui::QtFormWindow> window; // null once the window is destroyed
    QWidget* widget = nullptr;
    QLineEdit* txtAge = nullptr;
    QComboBox* cboAnswer = nullptr;
};

TEST_F(MainWindowTest, IsBuiltFromItsControlTable) {
    EXPECT_EQ(widget->windowTitle(), "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_EQ(widget->objectName(), "frmMain");
    // A window with menus is a main window: the menu bar above, the controls in the client.
    auto* mainWindow = qobject_cast<QMainWindow*>(widget);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->menuBar()->objectName(), "menuBar");
    EXPECT_EQ(mainWindow->centralWidget()->objectName(), "client");
    EXPECT_TRUE(widget->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    // Every control carries its name, lies where the table puts it, 15 twips to the pixel.
    const auto& controls = frmMain::Design().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QObject* object = window->controls().object(static_cast<forms::ControlId>(i));
        EXPECT_EQ(object->objectName().toStdString(), controls[i].name);
    }
    EXPECT_EQ(txtAge->geometry(), QRect(130, 110, 120, 26));
    EXPECT_EQ(txtAge->parentWidget(), step(0));
    EXPECT_EQ(step(1)->geometry(), QRect(10, 44, 620, 210));
    EXPECT_EQ(mainWindow->centralWidget()->size(), QSize(640, 332));
    EXPECT_EQ(txtAge->font().family(), "Verdana");
    EXPECT_EQ(txtAge->font().pointSizeF(), 9.75);
    EXPECT_EQ(txtAge->palette().color(QPalette::Base), QColor(173, 118, 235));
    EXPECT_EQ(txtAge->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(step(0)->title(), "Personal Details");
    EXPECT_EQ(step(1)->title(), "Questions");
    EXPECT_EQ(step(2)->title(), "Result");
    // "&&" in a label shows one ampersand.
    EXPECT_TRUE(text(frmMain::lblCobrand)
                    .contains("site's name &  link here. See \"Help\" for "
                              "details.    Click Here"));
    EXPECT_TRUE(text(frmMain::Label14)
                    .startsWith("The Most Popular Online Ziroru Discussion "
                                "Forum. Click Here To Visit "));
    EXPECT_EQ(at<QLabel>(window.data(), frmMain::Label14)->cursor().shape(),
              Qt::PointingHandCursor);
    EXPECT_FALSE(at<QAction>(window.data(), frmMain::mnuMakeMoney)->isVisible());

    // What Form_Load set is what the window shows.
    EXPECT_EQ(stepInFront(), step(0));
    EXPECT_FALSE(step(1)->isEnabled());
    EXPECT_EQ(at<QComboBox>(window.data(), frmMain::cboSex)->currentText(), "Male");
    EXPECT_EQ(QApplication::focusWidget(), txtAge);
    // Until the draw, the full-branding offer lies in front of the co-branding one.
    auto* fullBrand = at<QWidget>(window.data(), frmMain::lblFullBrand);
    auto* coBrand = at<QWidget>(window.data(), frmMain::lblCobrand);
    EXPECT_EQ(fakes::inFront({coBrand, fullBrand}), fullBrand);
    random.values = {0.0f};
    window->form<frmMain>().CoBrand_Randomize();
    EXPECT_EQ(fakes::inFront({coBrand, fullBrand}), coBrand);
}

TEST_F(MainWindowTest, TabGoesFromAgeToSexToQuiz) {
    QTest::keyClick(txtAge, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), at<QWidget>(window.data(), frmMain::cboSex));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button(frmMain::cmdNext));
}

TEST_F(MainWindowTest, TypedKeysGoThroughTheAgeFilter) {
    QTest::keyClicks(txtAge, "4x5");
    EXPECT_EQ(txtAge->text(), "45");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"});
    EXPECT_EQ(messages.shown[0].owner, widget);

    QTest::keyClick(txtAge, Qt::Key_Backspace);
    EXPECT_EQ(txtAge->text(), "4");

    struct Refused {
        Qt::Key key;
        char text;
    };
    for (const auto [key, text] :
         {Refused{Qt::Key_A, 'a'}, Refused{Qt::Key_Space, ' '}, Refused{Qt::Key_Minus, '-'},
          Refused{Qt::Key_Return, '\r'}, Refused{Qt::Key_Escape, '\x1b'}}) {
        messages.shown.clear();
        QTest::keyClick(txtAge, key, Qt::NoModifier);
        EXPECT_EQ(txtAge->text(), "4") << text;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"})
            << int(text);
    }
    // Keys that insert nothing pass untouched. X11 delivers Delete with the text "\x7f", which
    // the filter must not take for a typed character.
    messages.shown.clear();
    QTest::keyClick(txtAge, Qt::Key_Left);
    QTest::sendKeyEvent(QTest::Click, txtAge, Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    EXPECT_EQ(txtAge->text(), "");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(stepInFront(), step(0));
}

TEST_F(MainWindowTest, WholePassThroughTheControls) {
    at<QComboBox>(window.data(), frmMain::cboSex)->setCurrentIndex(1);
    QTest::keyClicks(txtAge, "045");
    QTest::mouseClick(button(frmMain::cmdNext), Qt::LeftButton);

    EXPECT_EQ(stepInFront(), step(1));
    EXPECT_EQ(session.Age(), 45);
    EXPECT_EQ(session.Sex(), modHeartAttack::Sex::Female);
    EXPECT_EQ(text(frmMain::lblQuestionNo), "Question 1 of 6");
    EXPECT_EQ(text(frmMain::lblQuestion), "1. Are you a smoker?");
    EXPECT_EQ(cboAnswer->count(), 2);
    EXPECT_EQ(cboAnswer->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), cboAnswer);

    // Alt+Q presses Next Question from anywhere on the step.
    cboAnswer->setCurrentIndex(1); // not a smoker
    pressAltKey(Qt::Key_Q);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(frmMain::lblQuestionNo) == "Question 2 of 6"; }))
        << text(frmMain::lblQuestionNo).toStdString();
    answer(0); // diabetic
    EXPECT_EQ(cboAnswer->count(), 11);
    EXPECT_EQ(cboAnswer->itemText(10), "186");
    answer(5); // 130
    answer(5); // 200
    answer(5); // 36
    answer(1);

    EXPECT_EQ(stepInFront(), step(2));
    EXPECT_EQ(text(frmMain::lblResult), Prefix + "12 %");
    // The covered Next Question button must not be reachable any more.
    EXPECT_EQ(QApplication::focusWidget(), button(frmMain::cmdMain));
    pressAltKey(Qt::Key_Q);
    // Nothing may happen here: a fixed wait, longer than an access key's click takes.
    QTest::qWait(300);
    EXPECT_EQ(session.Points(), 16);
    EXPECT_TRUE(messages.shown.empty());

    QTest::keyClick(button(frmMain::cmdMain), Qt::Key_Space);
    EXPECT_EQ(stepInFront(), step(0));
    EXPECT_TRUE(txtAge->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), txtAge);
}

// Closing the main window hands over to the exit window.
class MainWindowCloseTest : public MainWindowTest {
protected:
    void expectExitWindowInstead() {
        EXPECT_EQ(endCalls, 0);
        fakes::destroyClosedWindows();
        EXPECT_TRUE(window.isNull());
        ASSERT_EQ(windows.live().size(), 1u);
        ui::QtFormWindow* exitWindow = fakes::shownWindow("frmNagScreen2");
        ASSERT_NE(exitWindow, nullptr);
        QWidget* exitWidget = &exitWindow->widget();
        EXPECT_EQ(windows.live()[0], &exitWindow->form());
        EXPECT_FALSE(exitWidget->isModal());
        EXPECT_TRUE(exitWidget->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(at<QLabel>(exitWindow, forms::frmNagScreen2::Label2)->text().toStdString(),
                  forms::frmNagScreen2::SupportAppeals()[2]);
        // The user closed the active window: the focus passes to the exit window, so that Enter
        // presses its Exit button.
        EXPECT_TRUE(QTest::qWaitForWindowActive(exitWidget));
        QTest::keyClick(exitWidget->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(endCalls, 1);
    }
};

TEST_F(MainWindowCloseTest, CloseBoxOpensTheExitWindow) {
    random.values = {0.6f};
    widget->windowHandle()->close();
    expectExitWindowInstead();
}

TEST_F(MainWindowCloseTest, FileExitOpensTheExitWindow) {
    random.values = {0.6f};
    at<QAction>(window.data(), frmMain::mnuExit)->trigger();
    expectExitWindowInstead();
}

} // namespace
