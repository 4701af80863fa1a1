/*
 * Tests the About box that the main window's "&About Software" menu entry opens: that Enter,
 * Escape and OK each close and destroy it, that the main window takes no input while it is open,
 * and its title, colours, texts and layout. The fixture opens, shows and activates the main window
 * and starts a repeating guard timer. Each time it fires, the guard fails the test and closes any
 * other visible top-level window except menus. showAbout queues a zero-delay callback and then
 * triggers the menu action, so the callback runs inside the box's own event loop. The callback
 * hands the box to the test's closure, which must close it. Showing records whether the box
 * appeared, and holds a QPointer that turns null once the box is destroyed.
 */
#include "links/modHelp.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/qt/WindowFixture.h"
#include "ui/qt/ClickableLabel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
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

using fakes::at;
using forms::frmAbout;
using forms::frmMain;

namespace {

class AboutBoxTest : public testing::Test, protected fakes::FakeServices {
protected:
    AboutBoxTest() {
        window = openMainWindow(session);
        widget = &window->widget();
        widget->show();
        // The window is activated and awaited before any test runs, so that key clicks sent to it
        // are delivered.
        QApplication::setActiveWindow(widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
        // A failing check must never leave a modal box waiting for a user that never comes.
        QObject::connect(&guard, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // The main window, hidden windows and popup menus are left alone; any other
                // visible top-level window still open means a box was not closed.
                if (top != widget && top->isVisible() && !top->inherits("QMenu")) {
                    ADD_FAILURE() << "a window was left open: " << top->objectName().toStdString();
                    top->close();
                }
            }
        });
        // The timer is not single-shot, so it fires every 5000 ms. It fires only while an event
        // loop runs, which includes the modal loop of an About box that never gets closed.
        guard.start(5000);
    }
    ~AboutBoxTest() override {
        // The guard is stopped before the main widget is deleted, so its callback cannot run
        // during or after teardown.
        guard.stop();
        delete widget;
    }

    struct Showing {
        bool shown = false;
        QPointer<ui::QtFormWindow> box; // null once the box is destroyed
    };

    // Chooses "&About Software" and, once the box is on screen, hands it to `whileOpen`, which
    // must close it. Returns when the box has closed, as the menu entry does.
    Showing showAbout(const std::function<void(ui::QtFormWindow*, QWidget*)>& whileOpen) {
        Showing showing;
        // The callback is queued before the trigger because the trigger blocks in the box's modal
        // loop. The queued callback is what runs while the box is on screen.
        QTimer::singleShot(0, [&] {
            QWidget* widget = QApplication::activeModalWidget();
            ui::QtFormWindow* box = ui::QtFormWindow::of(widget);
            // The test fails if no form window is modal or if the modal one is not frmAbout; the
            // closure is then never called.
            if (!box || widget->objectName() != "frmAbout") {
                ADD_FAILURE() << "no About box on screen";
                return;
            }
            showing.shown = true;
            showing.box = box;
            EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
            whileOpen(box, widget);
        });
        at<QAction>(window, frmMain::mnuAbout)->trigger();
        return showing;
    }

    modHeartAttack::RiskSession session;
    ui::QtFormWindow* window = nullptr;
    QWidget* widget = nullptr;
    QTimer guard;
};

TEST_F(AboutBoxTest, EnterEscapeAndOkEachCloseAndDestroyTheBox) {
    struct Case {
        const char* how;
        std::function<void(ui::QtFormWindow*, QWidget*)> close;
    };
    // Keys go to the widget that has the focus inside the box, or to the box itself when nothing
    // there has it.
    const auto focused = [](QWidget* box) { return box->focusWidget() ? box->focusWidget() : box; };
    // Each of the three cases opens a fresh box and closes it a different way.
    for (const auto& c : std::vector<Case>{
             {"Enter", [&](ui::QtFormWindow*,
                           QWidget*box) { QTest::keyClick(focused(box), Qt::Key_Return); }},
             {"Escape", [&](ui::QtFormWindow*,
                            QWidget*box) { QTest::keyClick(focused(box), Qt::Key_Escape); }},
             {"OK",
              [](ui::QtFormWindow*box, QWidget*) {
                  QTest::mouseClick(at<QPushButton>(box, frmAbout::cmdOK), Qt::LeftButton);
              }},
         }) {
        const Showing showing = showAbout([&](ui::QtFormWindow* box, QWidget* widget) {
            c.close(box, widget);
            // If the chosen way left the box visible, it is closed here so that the modal loop
            // ends and the remaining cases still run.
            if (widget->isVisible()) {
                ADD_FAILURE() << c.how << " left the box open";
                widget->close();
            }
        });
        EXPECT_TRUE(showing.shown) << c.how;
        // A null QPointer shows the box was destroyed, not merely hidden.
        EXPECT_TRUE(showing.box.isNull()) << c.how << ": the closed box still exists";
        // After each close, only the main window's form is still registered as live.
        EXPECT_EQ(windows.live(), std::vector<modShutdown::Window*>{&window->form()}) << c.how;
    }
    // None of the three ways of closing opened a page in the browser.
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(AboutBoxTest, MainWindowTakesNoInputWhileTheBoxIsOpen) {
    // With an age entered, the same Next click made after the box closes moves to Questions. The
    // step staying at PersonalDetails therefore shows that the click made while the box was open
    // was blocked.
    at<QLineEdit>(window, frmMain::txtAge)->setText("45");
    const Showing showing = showAbout([&](ui::QtFormWindow* box, QWidget* boxWidget) {
        EXPECT_EQ(QApplication::activeModalWidget(), boxWidget);
        // While the box is open, both forms are live, the main window's first.
        EXPECT_EQ(windows.live(),
                  (std::vector<modShutdown::Window*>{&window->form(), &box->form()}));
        // A real click on the screen and Alt+D sent to the main window's native window are tried.
        // Alt+D opens the donate page once the box is gone, so an empty browser list here means
        // both were blocked.
        fakes::clickOnScreen(at<QWidget>(window, frmMain::cmdNext));
        QTest::keyClick(widget->windowHandle(), Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(window->form<frmMain>().stepInFront(), frmMain::PersonalDetails);
        EXPECT_TRUE(browser.opened.empty());
        at<QPushButton>(box, frmAbout::cmdOK)->click();
    });
    ASSERT_TRUE(showing.shown);

    // Once the box is gone and the main window active again, the same click and key go through.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The main window is activated again explicitly before the same input is repeated.
    QApplication::setActiveWindow(widget);
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    fakes::clickOnScreen(at<QWidget>(window, frmMain::cmdNext));
    EXPECT_EQ(window->form<frmMain>().stepInFront(), frmMain::Questions);
    QTest::keyClick(widget->windowHandle(), Qt::Key_D, Qt::AltModifier);
    // With the main window active, Alt+D opens the help page for "donate", and no message box is
    // shown.
    EXPECT_EQ(browser.opened, std::vector<std::string>{modHelp::pageAddress("donate")});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AboutBoxTest, BoxShowsTheProgramAndItsLinks) {
    // The returned Showing is not checked in this test; the closure closes the box itself at its
    // end so that showAbout can return.
    showAbout([&](ui::QtFormWindow* box, QWidget* boxWidget) {
        // A window with a dialog's border is a dialog.
        EXPECT_NE(qobject_cast<QDialog*>(boxWidget), nullptr);
        EXPECT_EQ(boxWidget->windowTitle(), "Ravoz Heart Attack Risk Calculator v1.25");
        EXPECT_FALSE(boxWidget->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(boxWidget->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes make the box fixed in size.
        EXPECT_EQ(boxWidget->minimumSize(), boxWidget->maximumSize());
        EXPECT_EQ(boxWidget->palette().color(QPalette::Window), QColor(173, 118, 235));
        EXPECT_TRUE(at<QPushButton>(box, frmAbout::cmdOK)->isDefault());
        EXPECT_EQ(at<QPushButton>(box, frmAbout::cmdOK)->text(), "OK");

        // The controls in the order of the window's definition.
        std::vector<std::string> names;
        // children() lists children in the order they were created, and only widgets are counted,
        // so the names follow the window's definition.
        for (const QObject* child : boxWidget->children()) {
            if (child->isWidgetType()) {
                names.push_back(child->objectName().toStdString());
            }
        }
        EXPECT_EQ(names, (std::vector<std::string>{"picIcon", "cmdOK", "Line2", "lblHomePage",
                                                   "Label3", "lblCoBrand", "Label2", "Label1"}));

        EXPECT_EQ(
            at<ui::ClickableLabel>(box, frmAbout::lblHomePage)->text(),
            "Click here to visit https://" +
                QString::fromUtf8(modHelp::ForumHostName.data(), modHelp::ForumHostName.size()));
        EXPECT_EQ(at<ui::ClickableLabel>(box, frmAbout::lblCoBrand)->text(),
                  "Click here for more details.");
        EXPECT_EQ(at<QLabel>(box, frmAbout::Label2)->text(),
                  "Ravoz Heart Attack Risk Calculator v1.25");
        EXPECT_TRUE(at<QLabel>(box, frmAbout::Label1)
                        ->text()
                        .startsWith("Ravoz Heart Attack Risk Calculator is an easy "
                                    "to use health software"));
        EXPECT_TRUE(
            at<QLabel>(box, frmAbout::Label3)->text().endsWith("fully branded for your website."));
        for (const ui::ClickableLabel* link : {at<ui::ClickableLabel>(box, frmAbout::lblHomePage),
                                               at<ui::ClickableLabel>(box, frmAbout::lblCoBrand)}) {
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        }
        EXPECT_EQ(at<QLabel>(box, frmAbout::Label2)->font().pointSizeF(), 12.0);
        EXPECT_TRUE(at<QLabel>(box, frmAbout::Label2)->font().bold());
        EXPECT_TRUE(at<QLabel>(box, frmAbout::Label3)->font().bold());
        EXPECT_EQ(at<QLabel>(box, frmAbout::Label1)->palette().color(QPalette::WindowText),
                  QColor(255, 255, 255));
        EXPECT_EQ(at<QLabel>(box, frmAbout::Label1)->font().family(), "Verdana");
        EXPECT_EQ(at<QLabel>(box, frmAbout::Label1)->font().pointSizeF(), 8.25);

        // Whatever face stands in for Verdana, every text fits inside the box, whole, and no two
        // controls overlap.
        const QList<QWidget*> controls{
            at<QLabel>(box, frmAbout::picIcon), at<QPushButton>(box, frmAbout::cmdOK),
            at<QFrame>(box, frmAbout::Line2),   at<ui::ClickableLabel>(box, frmAbout::lblHomePage),
            at<QLabel>(box, frmAbout::Label3),  at<ui::ClickableLabel>(box, frmAbout::lblCoBrand),
            at<QLabel>(box, frmAbout::Label2),  at<QLabel>(box, frmAbout::Label1)};
        // Each control is compared only with the controls after it, so every pair is checked once:
        // 8 controls give 28 pairs.
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect area = controls[i]->geometry();
            EXPECT_TRUE(boxWidget->rect().contains(area))
                << controls[i]->objectName().toStdString();
            // picIcon is skipped in the height check because it shows an image, not text.
            if (auto* label = qobject_cast<QLabel*>(controls[i]);
                label && label != at<QLabel>(box, frmAbout::picIcon)) {
                // heightForWidth is the height the wrapped text needs at the label's actual width;
                // a label any shorter would cut off lines.
                EXPECT_GE(area.height(), label->heightForWidth(area.width()))
                    << label->objectName().toStdString();
            }
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(area.intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " and "
                    << controls[j]->objectName().toStdString();
            }
        }
        // The closure ends by closing the box, which ends its modal loop.
        boxWidget->close();
    });
}

} // namespace
