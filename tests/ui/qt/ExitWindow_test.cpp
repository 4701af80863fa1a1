/*
 * Tests the exit window, frmNagScreen2, a user would meet when ending the program. It covers its
 * texts, layout and look as loaded, its window flags, focus order and access keys, the pages it
 * opens, its text boxes' placeholders, space refusal in the email boxes, and the referral address
 * built on Submit. Platform seeds the fake clock with 4242; the fixture queues 0.3 as the only
 * random value, opens the window, shows it and activates it. ExitWidgets looks every control up
 * once, so tests act on them as a user would. Results are read from the fakes: p.endCalls for
 * ending the application, p.browser.opened for pages, p.messages for message boxes. window is a
 * QPointer, so a test can check destruction after destroyClosedWindows.
 */
#include "links/SiteConfig.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/qt/WindowFixture.h"
#include "ui/qt/ClickableLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

using fakes::at;
using forms::frmNagScreen2;

namespace {

// Expected addresses are built from the site's base address: the program's folder, the home page,
// and the referral page that Submit appends the form's fields to.
const std::string Base(modHelp::SiteBaseAddress);
const std::string Folder = Base + "/ravoz-free-heart-attack-risk-calculator/";
const std::string HomePage = Folder + "ssd.php?page=home-page";
const std::string ReferralPage = Folder + "ssd.php?page=diroder-refer-a-friend";
// The forum host name is converted using its explicit size, so the button text built from it
// matches exactly.
const QString Forum = QString::fromUtf8(modHelp::ForumHostName.data(),
                                        static_cast<qsizetype>(modHelp::ForumHostName.size()));

using fakes::destroyClosedWindows;

struct Platform : fakes::FakeServices {
    // The window seeds its random source from this clock value; the load test expects 4242 as the
    // only recorded seed.
    Platform() { clock.seed = 4242; }
};

// The exit window's controls, as the user finds them on screen.
struct ExitWidgets {
    explicit ExitWidgets(ui::QtFormWindow* view)
        : Frame6(at<QGroupBox>(view, frmNagScreen2::Frame6)),
          lblGoToHome(at<ui::ClickableLabel>(view, frmNagScreen2::lblGoToHome)),
          Label3(at<QLabel>(view, frmNagScreen2::Label3)),
          Frame2(at<QGroupBox>(view, frmNagScreen2::Frame2)),
          txtMessage(at<QPlainTextEdit>(view, frmNagScreen2::txtMessage)),
          txtFriendName(at<QLineEdit>(view, frmNagScreen2::txtFriendName)),
          txtFriendEmail(at<QLineEdit>(view, frmNagScreen2::txtFriendEmail)),
          txtEmail(at<QLineEdit>(view, frmNagScreen2::txtEmail)),
          cmdSubmit(at<QPushButton>(view, frmNagScreen2::cmdSubmit)),
          txtName(at<QLineEdit>(view, frmNagScreen2::txtName)),
          cmdClose(at<QPushButton>(view, frmNagScreen2::cmdClose)),
          Check1(at<QPushButton>(view, frmNagScreen2::Check1)),
          picNagscreen2Icon(at<QLabel>(view, frmNagScreen2::picNagscreen2Icon)),
          Label2(at<QLabel>(view, frmNagScreen2::Label2)),
          lblNagScreen2Caption(at<QLabel>(view, frmNagScreen2::lblNagScreen2Caption)), view_(view) {
    }

    // The message box's text as the window hands it over, line breaks as CR LF.
    QString messageText() const {
        // The text is read through the window's controls() rather than from the edit, so line
        // breaks come back as CR LF; the design text reads "Your Message\r\n".
        return QString::fromStdString(view_->controls().text(frmNagScreen2::txtMessage));
    }

    QGroupBox* Frame6;
    ui::ClickableLabel* lblGoToHome;
    QLabel* Label3;
    QGroupBox* Frame2;
    QPlainTextEdit* txtMessage;
    QLineEdit* txtFriendName;
    QLineEdit* txtFriendEmail;
    QLineEdit* txtEmail;
    QPushButton* cmdSubmit;
    QLineEdit* txtName;
    QPushButton* cmdClose;
    QPushButton* Check1;
    QLabel* picNagscreen2Icon;
    QLabel* Label2;
    QLabel* lblNagScreen2Caption;

private:
    ui::QtFormWindow* view_;
};

class ExitWindowTest : public testing::Test {
protected:
    // Members are initialised in declaration order: p, window, widget, w. Moving widget or w above
    // window would make them read a null window.
    ExitWindowTest() : window(open(p)), widget(&window->widget()), w(window.data()) {
        widget->show();
        // The window does not take the activation when shown; the user gives it by clicking.
        widget->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
    }

    // Moves the focus as the Tab key would, so that the boxes see it come and go.
    static void focus(QWidget* widget) { widget->setFocus(Qt::TabFocusReason); }

    static ui::QtFormWindow* open(Platform& p) {
        // The load test expects this single value, drawn at load time, to pick SupportAppeals()[1]
        // for Label2.
        p.random.values = {0.3f};
        return p.openExitWindow();
    }

    Platform p;
    QPointer<ui::QtFormWindow> window; // null once the window is destroyed
    QWidget* widget;
    ExitWidgets w;
};

TEST_F(ExitWindowTest, LoadsCaptionsIconAndAnAppealAndHoldsTheFocusOnExit) {
    EXPECT_EQ(widget->windowTitle(), "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_EQ(w.lblNagScreen2Caption->text(), "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_GE(w.lblNagScreen2Caption->width(), w.lblNagScreen2Caption->sizeHint().width());
    // Exactly one seed, the clock's 4242, was used, and the one queued value was consumed.
    EXPECT_EQ(p.random.seeds, std::vector<std::uint64_t>{4242});
    EXPECT_TRUE(p.random.values.empty());
    EXPECT_EQ(w.Label2->text().toStdString(), frmNagScreen2::SupportAppeals()[1]);
    EXPECT_EQ(w.Check1->text(), "Click Here To Visit " + Forum + " Now");
    EXPECT_EQ(w.Frame6->title(), "Download Ziroru Softwares");
    EXPECT_EQ(w.Frame2->title(), "Refer A Friend");
    EXPECT_EQ(w.lblGoToHome->text(), "Click Here To Visit Ziroru Softwares");
    EXPECT_EQ(w.txtName->text(), "Your Name");
    EXPECT_EQ(w.txtEmail->text(), "Your Email Address");
    EXPECT_EQ(w.txtFriendName->text(), "Friend's Name");
    EXPECT_EQ(w.txtFriendEmail->text(), "Friend's Email Address");
    EXPECT_EQ(w.messageText(), "Your Message\r\n");
    // The Exit button holds the focus once the window is shown.
    EXPECT_EQ(QApplication::focusWidget(), w.cmdClose);
    EXPECT_EQ(p.windows.live(), std::vector<modShutdown::Window*>{&window->form()});

    const QString promotion = w.Label3->text();
    // The promotion text is checked by its total length of 615 and by pieces from its start,
    // middle and end. The middle piece keeps a run of 61 spaces.
    EXPECT_EQ(promotion.size(), 615);
    EXPECT_TRUE(promotion.startsWith("If you have enjoyed this software you will surely be"));
    EXPECT_TRUE(promotion.contains(QString::fromUtf8("the world\u2019s largest resource")));
    EXPECT_TRUE(promotion.contains("on their interests." + QString(61, u' ') + "All the programs"));
    EXPECT_TRUE(promotion.endsWith("with your friends and family. "));
    EXPECT_TRUE(w.Label3->wordWrap());
}

TEST_F(ExitWindowTest, ControlsSitAtTheirPlaces) {
    struct Place {
        QWidget* control;
        QWidget* holder;
        QRect pixels;
    };
    // Twips divided by 15.
    for (const auto& [control, holder, pixels] : {
             Place{w.Frame6, widget, {488, 8, 249, 305}},
             Place{w.Label3, w.Frame6, {8, 24, 233, 257}},
             Place{w.Frame2, widget, {8, 216, 471, 97}},
             Place{w.txtMessage, w.Frame2, {320, 240, 121, 33}},
             Place{w.txtFriendName, w.Frame2, {5, 48, 225, 19}},
             Place{w.txtFriendEmail, w.Frame2, {240, 48, 225, 19}},
             Place{w.txtEmail, w.Frame2, {240, 24, 225, 19}},
             Place{w.cmdSubmit, w.Frame2, {128, 72, 225, 19}},
             Place{w.txtName, w.Frame2, {5, 24, 225, 19}},
             Place{w.cmdClose, widget, {400, 184, 83, 25}},
             Place{w.Check1, widget, {2, 136, 479, 37}},
             Place{w.picNagscreen2Icon, widget, {24, 8, 36, 36}},
             Place{w.Label2, widget, {8, 56, 465, 73}},
         }) {
        // The parent is checked first, because the geometry is relative to the holder; for
        // example, Label3's 8,24 is inside Frame6.
        EXPECT_EQ(control->parentWidget(), holder) << control->objectName().toStdString();
        EXPECT_EQ(control->geometry(), pixels) << control->objectName().toStdString();
    }
    EXPECT_EQ(w.lblGoToHome->parentWidget(), w.Frame6);
    EXPECT_EQ(w.lblGoToHome->pos(), QPoint(5, 283));
    EXPECT_EQ(w.lblNagScreen2Caption->pos(), QPoint(72, 16));
    EXPECT_EQ(widget->size(), QSize(741, 315));
    // The message box lies wholly below its frame's bottom edge.
    EXPECT_GT(w.txtMessage->y(), w.Frame2->height());
}

TEST_F(ExitWindowTest, LooksAsDrawn) {
    const QColor navy(0, 0, 128);
    for (QGroupBox* frame : {w.Frame6, w.Frame2}) {
        EXPECT_EQ(frame->palette().color(QPalette::Window), navy);
        EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_TRUE(frame->autoFillBackground());
        EXPECT_TRUE(frame->font().bold());
        EXPECT_EQ(frame->font().pointSizeF(), 9.75);
    }
    EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w.lblGoToHome->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_TRUE(w.lblGoToHome->font().underline());
    EXPECT_EQ(w.Check1->palette().color(QPalette::ButtonText), QColor(0, 0, 192));
    EXPECT_EQ(w.Check1->font().pointSizeF(), 14.25);
    EXPECT_EQ(w.Label2->font().pointSizeF(), 9.75);
    EXPECT_TRUE(w.Label2->font().bold());
    EXPECT_FALSE(w.Label3->font().bold());
    // 18 pt, or smaller where the stand-in font is too wide to end before the panel.
    EXPECT_LE(w.lblNagScreen2Caption->font().pointSizeF(), 18);
    // Whatever point size the caption ends up with, its right edge must stay left of the Frame6
    // panel.
    EXPECT_LT(w.lblNagScreen2Caption->geometry().right(), w.Frame6->x());
    for (QWidget* pointer :
         {static_cast<QWidget*>(w.lblGoToHome), static_cast<QWidget*>(w.Check1)}) {
        EXPECT_EQ(pointer->cursor().shape(), Qt::PointingHandCursor);
    }
    // The boxes inside the navy frame keep the window's font and their own colours.
    for (QWidget* box : {static_cast<QWidget*>(w.txtName), static_cast<QWidget*>(w.txtMessage)}) {
        EXPECT_EQ(box->font(), QApplication::font());
        EXPECT_NE(box->palette().color(QPalette::Base), navy);
    }
    EXPECT_TRUE(w.cmdSubmit->font().bold());
    EXPECT_EQ(w.cmdSubmit->font().pointSizeF(), 8.25);
}

TEST(ExitWindow, IsTopmostAndShowsWithoutActivationOnceLoaded) {
    // The window is opened without the fixture and never shown, so these checks see it in the
    // state it is in right after loading.
    Platform p;
    p.random.values = {0.0f};
    QWidget* window = &p.openExitWindow()->widget();
    // A window with neither menus nor a dialog's border is a plain window.
    EXPECT_FALSE(window->inherits("QDialog"));
    EXPECT_FALSE(window->inherits("QMainWindow"));
    // Loading does not show the window; it stays hidden until the caller shows it.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // WA_DeleteOnClose means closing destroys the window, which the close tests confirm through
    // the QPointer after destroyClosedWindows.
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(ExitWindowTest, TabWalksTheFocusOrder) {
    // The focus starts on cmdClose, so the first Tab goes to Check1. Nine presses go round the
    // whole order and back to cmdClose.
    const std::vector<QWidget*> order{w.Check1,        w.picNagscreen2Icon, w.txtName,
                                      w.cmdSubmit,     w.txtEmail,          w.txtFriendEmail,
                                      w.txtFriendName, w.txtMessage,        w.cmdClose};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Passing through left every box as it was; the message box's design text is no placeholder.
    EXPECT_EQ(w.txtName->text(), "Your Name");
    EXPECT_EQ(w.txtFriendEmail->text(), "Friend's Email Address");
    EXPECT_EQ(w.messageText(), "Your Message\r\n");
    // Tabbing onto the Exit button does not press it.
    EXPECT_EQ(p.endCalls, 0);
}

TEST_F(ExitWindowTest, EnterRightAfterOpeningEndsTheApplication) {
    // Enter goes to cmdClose, which has the focus at load, so it presses Exit and ends the
    // application once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(p.endCalls, 1);
}

TEST_F(ExitWindowTest, AccessKeysPressExitAndSubmit) {
    // An access key presses its button the way a click does, released a moment later.
    QTest::keyClick(widget, Qt::Key_N, Qt::AltModifier);
    // Alt+N presses Submit. With the email boxes still showing their placeholders, Submit shows
    // "Please Enter Proper Email Address" and nothing ends. qWaitFor allows for the delayed
    // release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.messages.shown.empty(); }));
    EXPECT_EQ(p.messages.texts(), std::vector<std::string>{"Please Enter Proper Email Address"});
    EXPECT_EQ(p.endCalls, 0);
    // Alt+X then presses Exit, which ends the application.
    QTest::keyClick(widget, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.endCalls == 1; }));
}

TEST_F(ExitWindowTest, Check1OpensTheHomePageOncePerPressAndPopsBack) {
    // Each press opens the home page once and leaves the button unchecked. After two clicks and
    // one Space there are three openings and no exit.
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened, std::vector<std::string>{HomePage});
    EXPECT_FALSE(w.Check1->isChecked());

    QTest::mouseClick(w.Check1, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened, (std::vector<std::string>{HomePage, HomePage}));
    EXPECT_FALSE(w.Check1->isChecked());

    w.Check1->setFocus();
    QTest::keyClick(w.Check1, Qt::Key_Space);
    EXPECT_EQ(p.browser.opened.size(), 3u);
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(p.endCalls, 0);
}

TEST_F(ExitWindowTest, GoToHomeOpensTheSoftwarePageAndLeavesTheWindowOpen) {
    QTest::mouseClick(w.lblGoToHome, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened, std::vector<std::string>{Folder + "ssd.php?page=sorrelsoftwares"});
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(p.endCalls, 0);
}

TEST_F(ExitWindowTest, CloseBoxEndsTheApplicationAndDestroysTheWindow) {
    // Closing through the native window handle acts like the title bar's close box rather than a
    // button press.
    widget->windowHandle()->close();
    EXPECT_EQ(p.endCalls, 1);
    // destroyClosedWindows carries out the pending deletes, after which the QPointer reads null.
    destroyClosedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ExitWindowTest, ExitButtonSurvivesTheShellClosingTheWindowAgain) {
    // Like the shell: close every open window. Closing this one enters the routine once more.
    int entries = 0;
    // This fake closes every live window the way a shell would. Closing the exit window enters the
    // exit routine once more; entries counts the calls, and the assertion stops runaway recursion
    // at the third call.
    p.services.endApplication = [&] {
        ++entries;
        ASSERT_LT(entries, 3) << "closing the window again must not recurse";
        for (modShutdown::Window* open : p.windows.live()) {
            open->closeWindow();
        }
    };
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    // The result must be two entries: one from the click and one from the shell's close, with no
    // third.
    EXPECT_EQ(entries, 2);
    destroyClosedWindows();
    EXPECT_TRUE(window.isNull());
}

// The text a box shows, and a way to put text into it without moving the focus.
QString textOf(QWidget* box, const ExitWidgets& window) {
    // A line edit's own text is returned; otherwise the box is the message box, whose text is read
    // in its CR LF form.
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return window.messageText();
}

// The text is set without moving the focus, so no entry or leave handling runs. Every box given
// here is either a QLineEdit or a QPlainTextEdit.
void setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else {
        qobject_cast<QPlainTextEdit*>(box)->setPlainText(text);
    }
}

// For each box, two rounds are run. Any other text is kept on entry and on leaving. The exact
// placeholder is emptied on entry and put back when the box is left empty.
TEST_F(ExitWindowTest, BoxesEmptyTheirPlaceholderOnEntryAndRestoreItWhenLeftEmpty) {
    struct Box {
        QWidget* box;
        QString placeholder;
    };
    for (const auto& [box, placeholder] : {
             Box{w.txtName, "Your Name"},
             Box{w.txtEmail, "Your Email Address"},
             Box{w.txtFriendName, "Friend's Name"},
             Box{w.txtFriendEmail, "Friend's Email Address"},
             Box{w.txtMessage, "Your Message"},
         }) {
        const std::string name = box->objectName().toStdString();
        struct Step {
            QString before;
            QString entered; // the text once the box has the focus
            QString left;    // the text once the focus has moved on
        };
        for (const auto& [before, entered, left] : {
                 Step{"kept", "kept", "kept"},
                 Step{placeholder, "", placeholder},
             }) {
            // The focus is moved away first, so the following focus(box) is a real entry that the
            // box notices.
            focus(w.cmdClose);
            setTextOf(box, before);
            focus(box);
            EXPECT_EQ(textOf(box, w), entered) << name << " [" << before.toStdString() << "]";
            focus(w.cmdClose);
            EXPECT_EQ(textOf(box, w), left) << name << " [" << before.toStdString() << "]";
        }
    }
    // What the user typed stays when the box is left.
    focus(w.txtName);
    QTest::keyClicks(w.txtName, "Ann");
    focus(w.txtEmail);
    EXPECT_EQ(w.txtName->text(), "Ann");
    EXPECT_EQ(w.txtEmail->text(), "");
}

TEST_F(ExitWindowTest, SwitchingToAnotherWindowLeavesTheBoxesAlone) {
    // Entering txtName empties its placeholder. Focus lost through a window switch must neither
    // restore the placeholder nor empty text the user typed, even when that text equals the
    // placeholder.
    focus(w.txtName);
    ASSERT_EQ(w.txtName->text(), "");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(w.txtName->text(), "");
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    EXPECT_EQ(QApplication::focusWidget(), w.txtName);
    QTest::keyClicks(w.txtName, "Your Name");
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    EXPECT_EQ(w.txtName->text(), "Your Name");
}

TEST_F(ExitWindowTest, MessageBoxDesignTextIsNotEmptiedOnEntry) {
    focus(w.txtMessage);
    EXPECT_EQ(w.messageText(), "Your Message\r\n");
    focus(w.cmdSubmit);
    EXPECT_EQ(w.messageText(), "Your Message\r\n");
}

TEST_F(ExitWindowTest, EmailBoxesRefuseATypedBlank) {
    // In both email boxes, a typed space is refused with a Stop message and the box keeps the
    // focus. Later typing still works, and only one message is shown per box.
    for (QLineEdit* box : {w.txtEmail, w.txtFriendEmail}) {
        p.messages.shown.clear();
        focus(box);
        box->setText("ann@x");
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(p.messages.texts(),
                  std::vector<std::string>{"Email Address Cannot Contain Space"});
        EXPECT_EQ(p.messages.shown[0].icon, platform::MessageIcon::Stop);
        EXPECT_EQ(box->text(), "ann@x");
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, ".example");
        EXPECT_EQ(box->text(), "ann@x.example");
        EXPECT_EQ(p.messages.shown.size(), 1u);
    }
    p.messages.shown.clear();
    // The name boxes accept a space without any message.
    for (QLineEdit* box : {w.txtName, w.txtFriendName}) {
        focus(box);
        QTest::keyClicks(box, "Ann Lee");
        EXPECT_EQ(box->text(), "Ann Lee");
    }
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST_F(ExitWindowTest, SubmitHandsOverWhatTheBoxesShow) {
    // The name box shows " Ann ", but the address carries taf1=Ann; the box itself keeps its
    // spaces.
    w.txtName->setText(" Ann ");
    w.txtEmail->setText("ann@x.example");
    w.txtFriendName->setText("Bob");
    w.txtFriendEmail->setText("bob@y.example");
    // A line break typed into the message box goes over as carriage return and line feed.
    w.txtMessage->setPlainText("Hi\nthere");
    QTest::mouseClick(w.cmdSubmit, Qt::LeftButton);
    EXPECT_TRUE(p.messages.shown.empty());
    // The fields are appended as taf1 name, taf2 email, taf3 message, taf4 friend's name, taf5
    // friend's email and taf6 the folder. The message's line break is sent as %0D%0A.
    EXPECT_EQ(p.browser.opened,
              std::vector<std::string>{ReferralPage +
                                       "&taf1=Ann&taf2=ann@x.example&taf3=Hi%0D%0Athere&taf4=Bob"
                                       "&taf5=bob@y.example&taf6=" +
                                       Folder});
    EXPECT_EQ(w.txtName->text(), " Ann ");
}

// Each box of the form takes no more than its limit, as a text box with a maximum length: a paste
// is cut to what fits and typing beyond it is refused. With every box full of the characters that
// grow most in the address, the whole address reaches the browser.
TEST_F(ExitWindowTest, BoxesTakeNoMoreThanTheirLimitAndTheFullFormIsOpenedWhole) {
    const int limit = modTellAFriend::BoxMaxLength;
    // The length is counted in UTF-16 units, as the boxes count it.
    const auto length = [](QWidget* box) {
        auto* line = qobject_cast<QLineEdit*>(box);
        return line ? line->text().size() : static_cast<QPlainTextEdit*>(box)->toPlainText().size();
    };
    // A character of three UTF-8 bytes in one unit, and one of four in two (a box full of them
    // may end in half of one, as the toolkit cuts a paste at the limit).
    for (const QString& worst : {QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")}) {
        for (QWidget* box : std::initializer_list<QWidget*>{w.txtName, w.txtEmail, w.txtMessage,
                                                            w.txtFriendName, w.txtFriendEmail}) {
            focus(box);
            // Ctrl+A and Delete empty the box, placeholder included, so each box starts from
            // nothing.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            ASSERT_EQ(length(box), 0) << box->objectName().toStdString();
            // The email boxes get "a@." or "b@." first, so that Submit raises no message with them
            // full.
            if (box == w.txtEmail || box == w.txtFriendEmail) {
                QTest::keyClicks(box, box == w.txtEmail ? "a@." : "b@.");
            }
            // The paste holds limit copies of the character. For U+1F600 that is 2 × limit units,
            // which the box cuts to limit.
            QApplication::clipboard()->setText(worst.repeated(limit));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            const QString name = box->objectName();
            EXPECT_EQ(length(box), limit) << name.toStdString();
            // One more typed character, or a Return in the message box, must leave the full box at
            // limit.
            QTest::keyClicks(box, "x");
            if (box == w.txtMessage) {
                QTest::keyClick(box, Qt::Key_Return);
            }
            EXPECT_EQ(length(box), limit) << name.toStdString() << " took more when full";
        }
        // Pages opened in the previous round are cleared, so exactly one new address is examined.
        p.browser.opened.clear();
        QTest::mouseClick(w.cmdSubmit, Qt::LeftButton);
        EXPECT_TRUE(p.messages.shown.empty());
        ASSERT_EQ(p.browser.opened.size(), 1u);
        const std::string& address = p.browser.opened[0];
        // The address stays within LongestReferralAddress. Its expected start and its ending with
        // the folder show it reached the browser whole.
        EXPECT_LE(address.size(), modTellAFriend::LongestReferralAddress);
        EXPECT_TRUE(address.starts_with(ReferralPage + "&taf1=")) << address;
        EXPECT_TRUE(address.ends_with("&taf6=" + Folder)) << address;
    }
}

} // namespace
