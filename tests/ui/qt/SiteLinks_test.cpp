/*
 * Drives every link that opens a web page, in the main window, its menus and the About window,
 * through real Qt clicks and triggers, and checks that the fake browser receives exactly that
 * link's page address. After each link, the questionnaire must still show question 1 and no
 * message box may appear. The fixture brings the main window to that point before each test. A
 * second test checks the menu bar's visible captions and that no action has a shortcut.
 */
#include "links/modHelp.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/qt/WindowFixture.h"
#include "ui/qt/ClickableLabel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using fakes::at;
using forms::frmAbout;
using forms::frmMain;

namespace {

// Each link reaches its handler through Qt. The main window is part way through a pass: the
// Questions step is in front with question 1.
class SiteLinksTest : public testing::Test, protected fakes::FakeServices {
protected:
    SiteLinksTest() {
        window = openMainWindow(session);
        window->widget().show();
        // The window is shown and made active before any click, since clickOnScreen delivers its
        // click through the window's native handle.
        QApplication::setActiveWindow(&window->widget());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window->widget()));
        at<QLineEdit>(window, frmMain::txtAge)->setText("45");
        at<QPushButton>(window, frmMain::cmdNext)->click();
    }

    modHeartAttack::RiskSession session;
    ui::QtFormWindow* window = nullptr;
};

TEST_F(SiteLinksTest, EveryLinkOpensItsOnePageAndLeavesTheQuestionnaireAlone) {
    ASSERT_EQ(window->form<frmMain>().stepInFront(), frmMain::Questions);
    const auto clickAboutLabel = [&](frmAbout::Control label) {
        ui::QtFormWindow* about = openAbout();
        about->widget().show();
        QTest::mouseClick(at<QWidget>(about, label), Qt::LeftButton);
        // Each About case gets a fresh window, and it is destroyed right after the click so no
        // About window stays over the main one for the next case.
        delete &about->widget();
    };
    struct Case {
        const char* handler;
        std::function<void()> act;
        const char* key;
    };
    const std::vector<Case> cases{
        {"Label14_Click", [&] { fakes::clickOnScreen(at<QWidget>(window, frmMain::Label14)); },
         "home-page"},
        {"lblCobrand_Click",
         [&] {
             // clickOnScreen hits whatever lies in front at the label's middle, so the label is
             // raised first for the click to land on it.
             at<QWidget>(window, frmMain::lblCobrand)->raise();
             fakes::clickOnScreen(at<QWidget>(window, frmMain::lblCobrand));
         },
         "co-brand"},
        {"lblFullBrand_Click",
         [&] {
             at<QWidget>(window, frmMain::lblFullBrand)->raise();
             fakes::clickOnScreen(at<QWidget>(window, frmMain::lblFullBrand));
         },
         "fully-branded"},
        {"mnuOnline_Click", [&] { at<QAction>(window, frmMain::mnuOnline)->trigger(); },
         "help-web-page"},
        {"mnuVisit_Click", [&] { at<QAction>(window, frmMain::mnuVisit)->trigger(); }, "home-page"},
        {"mnuUpdate_Click", [&] { at<QAction>(window, frmMain::mnuUpdate)->trigger(); },
         "download-web-page"},
        {"mnuDonate_Click", [&] { at<QAction>(window, frmMain::mnuDonate)->trigger(); }, "donate"},
        {"mnuMakeMoney_Click", [&] { at<QAction>(window, frmMain::mnuMakeMoney)->trigger(); },
         "fully-branded"},
        {"frmAbout::lblHomePage_Click", [&] { clickAboutLabel(frmAbout::lblHomePage); },
         "home-page"},
        {"frmAbout::lblCoBrand_Click", [&] { clickAboutLabel(frmAbout::lblCoBrand); },
         "fully-branded"},
    };
    for (const auto& c : cases) {
        // Emptied per case, so the expectation below proves this link opened one page, not a page
        // left from an earlier case.
        browser.opened.clear();
        c.act();
        EXPECT_EQ(browser.opened, std::vector<std::string>{modHelp::pageAddress(c.key)})
            << c.handler;
        // Each case also checks that the link left the pass where it was: Questions in front,
        // still on question 1.
        EXPECT_EQ(window->form<frmMain>().stepInFront(), frmMain::Questions) << c.handler;
        EXPECT_EQ(at<QLabel>(window, frmMain::lblQuestionNo)->text(), "Question 1 of 6")
            << c.handler;
        EXPECT_EQ(session.QuestionIndex(), 1) << c.handler;
    }
    // Checked once after all ten cases: no link may show a message box.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SiteLinksTest, MenuBarHoldsFileHelpAndDonate) {
    // Collects the visible actions' texts, with a separator written as "-", and expects every
    // action, hidden ones included, to have no shortcut.
    const auto captions = [](const QList<QAction*>& actions) {
        std::vector<std::string> result;
        for (const QAction* action : actions) {
            if (action->isVisible()) {
                result.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            }
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        }
        return result;
    };
    // The cast gives null when the widget is not a QMainWindow, and the assert then stops the test
    // before menuBar() is called.
    auto* mainWindow = qobject_cast<QMainWindow*>(&window->widget());
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(captions(mainWindow->menuBar()->actions()),
              (std::vector<std::string>{"&File", "&Help", "&Donate"}));
    EXPECT_EQ(captions(at<QMenu>(window, frmMain::mnuFile)->actions()),
              std::vector<std::string>{"E&xit"});
    EXPECT_EQ(captions(at<QMenu>(window, frmMain::mnuHelp)->actions()),
              (std::vector<std::string>{"&Online Help", "&Visit Us Online", "-",
                                        "Check for Software &Update", "-", "&About Software"}));
    // The action is hidden, so no caption list includes it, but its text is still checked here.
    EXPECT_FALSE(at<QAction>(window, frmMain::mnuMakeMoney)->isVisible());
    EXPECT_EQ(at<QAction>(window, frmMain::mnuMakeMoney)->text(), "Make Money &Online");
}

} // namespace
