/*
 * Checks the main window's site links. Labels, menu entries and the About box's two labels must
 * each open exactly one page through the fake browser, while the questionnaire stays on question
 * 1. Labels are clicked through the native window at their centre, and menu entries are triggered
 * directly. A second test reads the menu bar's visible captions and checks that no action carries
 * a shortcut.
 */
#include "links/modHelp.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ClickableLabel.h"
#include "ui/frmAbout.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ui::frmMain;

namespace {

// The main window, part way through a pass: the Questions step is in front with question 1.
class SiteLinksTest : public testing::Test, protected fakes::FakeServices {
protected:
    SiteLinksTest() {
        window = new frmMain(services, session);
        window->show();
        QApplication::setActiveWindow(window);
        // The window is made active and waited for before input, because clickOnScreen delivers
        // clicks through its native window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // 45 is inside the accepted age range, so Next moves to the Questions step.
        window->txtAge->setText("45");
        window->cmdNext->click();
    }
    ~SiteLinksTest() override { delete window; }

    modHeartAttack::RiskSession session;
    frmMain* window = nullptr;
};

TEST_F(SiteLinksTest, EveryLinkOpensItsOnePageAndLeavesTheQuestionnaireAlone) {
    ASSERT_EQ(window->stepInFront(), frmMain::Questions);
    // Takes a pointer to the label member, builds a separate About box on the fixture's browser
    // and window list, clicks that label, then deletes the box.
    const auto clickAboutLabel = [&](ui::ClickableLabel* ui::frmAbout::*label) {
        auto* about = new ui::frmAbout(browser, windows);
        about->show();
        QTest::mouseClick(about->*label, Qt::LeftButton);
        delete about;
    };
    struct Case {
        const char* handler;
        std::function<void()> act;
        const char* key;
    };
    const std::vector<Case> cases{
        {"Label14_Click", [&] { fakes::clickOnScreen(window->Label14); }, "home-page"},
        {"lblCobrand_Click",
         [&] {
             // clickOnScreen hits whatever lies in front at that point, so the label is raised
             // first to make it the target.
             window->lblCobrand->raise();
             fakes::clickOnScreen(window->lblCobrand);
         },
         "co-brand"},
        {"lblFullBrand_Click",
         [&] {
             window->lblFullBrand->raise();
             fakes::clickOnScreen(window->lblFullBrand);
         },
         "fully-branded"},
        {"mnuOnline_Click", [&] { window->mnuOnline->trigger(); }, "help-web-page"},
        {"mnuVisit_Click", [&] { window->mnuVisit->trigger(); }, "home-page"},
        {"mnuUpdate_Click", [&] { window->mnuUpdate->trigger(); }, "download-web-page"},
        {"mnuDonate_Click", [&] { window->mnuDonate->trigger(); }, "donate"},
        {"mnuMakeMoney_Click", [&] { window->mnuMakeMoney->trigger(); }, "fully-branded"},
        {"frmAbout::lblHomePage_Click", [&] { clickAboutLabel(&ui::frmAbout::lblHomePage); },
         "home-page"},
        {"frmAbout::lblCoBrand_Click", [&] { clickAboutLabel(&ui::frmAbout::lblCoBrand); },
         "fully-branded"},
    };
    for (const auto& c : cases) {
        // Cleared per case so each comparison sees only the page that case opened.
        browser.opened.clear();
        c.act();
        // The main window's lblCobrand opens "co-brand", but the About box's lblCoBrand opens
        // "fully-branded", as the table above sets out.
        EXPECT_EQ(browser.opened, std::vector<std::string>{modHelp::PageAddress(c.key)})
            << c.handler;
        EXPECT_EQ(window->stepInFront(), frmMain::Questions) << c.handler;
        EXPECT_EQ(window->lblQuestionNo->text(), "Question 1 of 6") << c.handler;
        EXPECT_EQ(session.QuestionIndex(), 1) << c.handler;
    }
    // No case produced a message box.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SiteLinksTest, MenuBarHoldsFileHelpAndDonate) {
    // Hidden actions are left out of the captions and separators appear as "-". Every action,
    // hidden or not, must have no shortcut.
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
    EXPECT_EQ(captions(window->menuBar()->actions()),
              (std::vector<std::string>{"&File", "&Help", "&Donate"}));
    EXPECT_EQ(captions(window->mnuFile->actions()), std::vector<std::string>{"E&xit"});
    EXPECT_EQ(captions(window->mnuHelp->actions()),
              (std::vector<std::string>{"&Online Help", "&Visit Us Online", "-",
                                        "Check for Software &Update", "-", "&About Software"}));
    // The entry is hidden, yet it keeps its caption, and triggering it still opens a page, as the
    // first test shows.
    EXPECT_FALSE(window->mnuMakeMoney->isVisible());
    EXPECT_EQ(window->mnuMakeMoney->text(), "Make Money &Online");
}

} // namespace
