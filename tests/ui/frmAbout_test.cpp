/*
 * Tests the About box that the main window opens from "&About Software". It checks that Enter,
 * Escape and OK each close and destroy the box, that the main window takes no input while the box
 * is open, how the box looks and is laid out, and that its link handlers absorb browser errors.
 * Opening the box returns only once it has closed, so showAbout queues a zero-delay timer that
 * runs while the box is up. The timer finds the active modal widget and hands it to the test's
 * callback. A repeating guard timer closes any stray visible window and fails the test.
 */
#include "links/modHelp.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ClickableLabel.h"
#include "ui/frmAbout.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ui::frmAbout;
using ui::frmMain;

namespace {

class AboutBoxTest : public testing::Test, protected fakes::FakeServices {
protected:
    AboutBoxTest() {
        window = new frmMain(services, session);
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // A failing check must never leave a modal box waiting for a user that never comes.
        QObject::connect(&guard, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top != window && top->isVisible() && !top->inherits("QMenu")) {
                    ADD_FAILURE() << "a window was left open: " << top->objectName().toStdString();
                    top->close();
                }
            }
        });
        // QTimer repeats by default, so the check runs every 5000 ms for the fixture's whole life.
        guard.start(5000);
    }
    ~AboutBoxTest() override {
        // Stopped before the window is deleted so the timeout cannot run during teardown.
        guard.stop();
        delete window;
    }

    struct Showing {
        bool shown = false;
        QPointer<frmAbout> box; // null once the box is destroyed
    };

    // Chooses "&About Software" and, once the box is on screen, hands it to `whileOpen`, which
    // must close it. Returns when the box has closed, as the menu entry does.
    Showing showAbout(const std::function<void(frmAbout*)>& whileOpen) {
        Showing showing;
        // Fills showing by reference from inside the modal loop that trigger() starts, before
        // trigger() returns.
        QTimer::singleShot(0, [&] {
            // Null when nothing is modal or the modal widget is not an About box; the test then
            // fails instead of waiting.
            auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no About box on screen";
                return;
            }
            showing.shown = true;
            showing.box = box;
            // Waiting for activation makes the key clicks that follow reach the box.
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            whileOpen(box);
        });
        window->mnuAbout->trigger();
        return showing;
    }

    modHeartAttack::RiskSession session;
    frmMain* window = nullptr;
    QTimer guard;
};

TEST_F(AboutBoxTest, EnterEscapeAndOkEachCloseAndDestroyTheBox) {
    struct Case {
        const char* how;
        std::function<void(frmAbout*)> close;
    };
    // Keys go to the box's focused control if there is one, otherwise to the box itself.
    const auto focused = [](frmAbout* box) {
        return box->focusWidget() ? box->focusWidget() : static_cast<QWidget*>(box);
    };
    for (const auto& c : std::vector<Case>{
             {"Enter", [&](frmAbout* box) { QTest::keyClick(focused(box), Qt::Key_Return); }},
             {"Escape", [&](frmAbout* box) { QTest::keyClick(focused(box), Qt::Key_Escape); }},
             {"OK", [](frmAbout* box) { QTest::mouseClick(box->cmdOK, Qt::LeftButton); }},
         }) {
        const Showing showing = showAbout([&](frmAbout* box) {
            c.close(box);
            // If the key or click left the box up, the test fails and closes it so the menu entry
            // can return and the loop can go on.
            if (box->isVisible()) {
                ADD_FAILURE() << c.how << " left the box open";
                box->close();
            }
        });
        EXPECT_TRUE(showing.shown) << c.how;
        // QPointer clears itself when the box is destroyed, so this fails if closing only hid the
        // box.
        EXPECT_TRUE(showing.box.isNull()) << c.how << ": the closed box still exists";
        EXPECT_EQ(windows.live(), std::vector<QWidget*>{window}) << c.how;
    }
    EXPECT_TRUE(browser.opened.empty());
    // The list of open windows forgets the closed boxes instead of growing with each.
    EXPECT_LE(windows.kept(), 2u);
}

TEST_F(AboutBoxTest, MainWindowTakesNoInputWhileTheBoxIsOpen) {
    // A valid age makes the later Next click able to advance, so a step that stays put is caused
    // by the modal box alone.
    window->txtAge->setText("45");
    const Showing showing = showAbout([&](frmAbout* box) {
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        EXPECT_EQ(windows.live(), (std::vector<QWidget*>{window, box}));
        fakes::clickOnScreen(window->cmdNext);
        // Alt+D is the mnemonic of the &Donate menu. While the box is open, neither it nor the
        // Next click has any effect.
        QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(window->stepInFront(), frmMain::PersonalDetails);
        EXPECT_TRUE(browser.opened.empty());
        box->cmdOK->click();
    });
    ASSERT_TRUE(showing.shown);

    // Once the box is gone and the main window active again, the same click and key go through.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The main window is activated explicitly instead of relying on activation returning after the
    // box closes.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    fakes::clickOnScreen(window->cmdNext);
    EXPECT_EQ(window->stepInFront(), frmMain::Questions);
    // With the box gone, the same key now opens the donate page.
    QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(browser.opened, std::vector<std::string>{modHelp::PageAddress("donate")});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AboutBoxTest, BoxShowsTheProgramAndItsLinks) {
    showAbout([&](frmAbout* box) {
        EXPECT_EQ(box->windowTitle(), "Ravoz Heart Attack Risk Calculator v1.25");
        EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes make the box fixed in size.
        EXPECT_EQ(box->minimumSize(), box->maximumSize());
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(173, 118, 235));
        EXPECT_TRUE(box->cmdOK->isDefault());
        EXPECT_EQ(box->cmdOK->text(), "OK");

        // The controls in the order of the window's definition.
        std::vector<std::string> names;
        // QObject::children() keeps creation order, so this lists the widgets in the order they
        // were defined.
        for (const QObject* child : box->children()) {
            if (child->isWidgetType()) {
                names.push_back(child->objectName().toStdString());
            }
        }
        EXPECT_EQ(names, (std::vector<std::string>{"picIcon", "cmdOK", "Line2", "lblHomePage",
                                                   "Label3", "lblCoBrand", "Label2", "Label1"}));

        // ForumHostName is a string_view, so its size is passed explicitly rather than relying on
        // a terminating null.
        EXPECT_EQ(box->lblHomePage->text(), "Click here to visit https://" +
                                                QString::fromUtf8(modHelp::ForumHostName.data(),
                                                                  modHelp::ForumHostName.size()));
        EXPECT_EQ(box->lblCoBrand->text(), "Click here for more details.");
        EXPECT_EQ(box->Label2->text(), "Ravoz Heart Attack Risk Calculator v1.25");
        EXPECT_TRUE(box->Label1->text().startsWith("Ravoz Heart Attack Risk Calculator is an easy "
                                                   "to use health software"));
        EXPECT_TRUE(box->Label3->text().endsWith("fully branded for your website."));
        for (const ui::ClickableLabel* link : {box->lblHomePage, box->lblCoBrand}) {
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        }
        EXPECT_EQ(box->Label2->font().pointSizeF(), 12.0);
        EXPECT_TRUE(box->Label2->font().bold());
        EXPECT_TRUE(box->Label3->font().bold());
        EXPECT_EQ(box->Label1->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        EXPECT_EQ(box->Label1->font().family(), "Verdana");
        EXPECT_EQ(box->Label1->font().pointSizeF(), 8.25);

        // Whatever face stands in for Verdana, every text fits inside the box, whole, and no two
        // controls overlap.
        const QList<QWidget*> controls{box->picIcon, box->cmdOK,      box->Line2,  box->lblHomePage,
                                       box->Label3,  box->lblCoBrand, box->Label2, box->Label1};
        // Each control must lie inside the box. Each text label must be at least as tall as its
        // wrapped text needs at its width. Every pair is compared once, j starting after i, so 8
        // controls give 28 overlap checks.
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect area = controls[i]->geometry();
            EXPECT_TRUE(box->rect().contains(area)) << controls[i]->objectName().toStdString();
            // picIcon is left out of the text-height check.
            if (auto* label = qobject_cast<QLabel*>(controls[i]); label && label != box->picIcon) {
                EXPECT_GE(area.height(), label->heightForWidth(area.width()))
                    << label->objectName().toStdString();
            }
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(area.intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " and "
                    << controls[j]->objectName().toStdString();
            }
        }
        box->close();
    });
}

TEST_F(AboutBoxTest, LinkHandlersSwallowBrowserErrors) {
    fakes::ThrowingBrowser failing;
    // Built directly on a browser that always throws, without the menu entry, so the handlers can
    // be called by hand.
    auto* box = new frmAbout(failing, windows);
    box->show();
    EXPECT_NO_THROW(box->lblHomePage_Click());
    EXPECT_NO_THROW(box->lblCoBrand_Click());
    // Two attempts show each handler reached the browser once and caught its error, and the box
    // stays open afterwards.
    EXPECT_EQ(failing.attempts, 2);
    EXPECT_TRUE(box->isVisible());
    delete box;
}

} // namespace
