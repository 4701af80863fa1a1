/*
 * Exercises the exit window both on its own and as reached by closing the main window. A Platform
 * fake with a fixed clock seed and queued random draws builds the window. The single draw picks
 * which SupportAppeals entry Label2 shows, and the seed is checked to reach the random source. The
 * tests cover layout, look, window flags, tab order, the placeholder texts the boxes clear on
 * entry and restore when left empty, and the Submit checks with the percent-encoded referral
 * address sent to the fake browser. They also cover the end-application routine that Exit and the
 * close box run. QPointer together with destroyClosedWindows reveals whether a closed window has
 * really been deleted.
 */
#include "links/SiteConfig.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ClickableLabel.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using ui::frmNagScreen2;

namespace {

// Expected addresses are built from the site base address: the program folder, the home page, and
// the referral page that Submit extends with parameters.
const std::string Base(modHelp::SiteBaseAddress);
const std::string Folder = Base + "/ravoz-free-heart-attack-risk-calculator/";
const std::string HomePage = Folder + "ssd.php?page=home-page";
const std::string ReferralPage = Folder + "ssd.php?page=diroder-refer-a-friend";
// Built from the data and size, so the host name needs no terminating null.
const QString Forum = QString::fromUtf8(modHelp::ForumHostName.data(),
                                        static_cast<qsizetype>(modHelp::ForumHostName.size()));

using fakes::destroyClosedWindows;

// Fixes the clock seed, so tests can check that the window seeds its random source from the clock.
struct Platform : fakes::FakeServices {
    Platform() { clock.seed = 4242; }
};

class ExitWindowTest : public testing::Test {
protected:
    ExitWindowTest() {
        // 0.3 lies in [0.25, 0.5), so the window should show SupportAppeals()[1]; loading consumes
        // this one queued draw.
        p.random.values = {0.3f};
        window = new frmNagScreen2(p.services);
        window->show();
        // The window does not take the activation when shown; the user gives it by clicking.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Moves the focus as the Tab key would, so that the boxes see it come and go.
    static void focus(QWidget* widget) { widget->setFocus(Qt::TabFocusReason); }

    Platform p;
    // The window deletes itself on close, so a QPointer is used: it becomes null once the window
    // is deleted instead of dangling.
    QPointer<frmNagScreen2> window;
};

// After loading, the seed 4242 has been handed to the random source, the queued draw has been
// used, and only this window is live. The focus starts on cmdClose, which is why Enter ends the
// application in a later test. The promotion text keeps a run of 61 blanks between two sentences,
// which makes 615 characters in all.
TEST_F(ExitWindowTest, LoadsCaptionsIconAndAnAppealAndHoldsTheFocusOnExit) {
    EXPECT_EQ(window->windowTitle(), "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_EQ(window->lblNagScreen2Caption->text(), "Ravoz Heart Attack Risk Calculator v1.25");
    // The caption is at least as wide as its text needs, so it is never clipped.
    EXPECT_GE(window->lblNagScreen2Caption->width(),
              window->lblNagScreen2Caption->sizeHint().width());
    EXPECT_EQ(p.random.seeds, std::vector<std::uint64_t>{4242});
    EXPECT_TRUE(p.random.values.empty());
    EXPECT_EQ(window->Label2->text(), frmNagScreen2::SupportAppeals()[1]);
    EXPECT_EQ(window->Check1->text(), "Click Here To Visit " + Forum + " Now");
    EXPECT_EQ(window->Frame6->title(), "Download Ziroru Softwares");
    EXPECT_EQ(window->Frame2->title(), "Refer A Friend");
    EXPECT_EQ(window->lblGoToHome->text(), "Click Here To Visit Ziroru Softwares");
    EXPECT_EQ(window->txtName->text(), "Your Name");
    EXPECT_EQ(window->txtEmail->text(), "Your Email Address");
    EXPECT_EQ(window->txtFriendName->text(), "Friend's Name");
    EXPECT_EQ(window->txtFriendEmail->text(), "Friend's Email Address");
    EXPECT_EQ(window->messageText(), "Your Message\r\n");
    EXPECT_EQ(QApplication::focusWidget(), window->cmdClose);
    EXPECT_TRUE(p.windows.live() == std::vector<QWidget*>{window.data()});

    const QString promotion = window->Label3->text();
    EXPECT_EQ(promotion.size(), 615);
    EXPECT_TRUE(promotion.startsWith("If you have enjoyed this software you will surely be"));
    EXPECT_TRUE(promotion.contains(QString::fromUtf8("the world\u2019s largest resource")));
    EXPECT_TRUE(promotion.contains("on their interests." + QString(61, u' ') + "All the programs"));
    EXPECT_TRUE(promotion.endsWith("with your friends and family. "));
    EXPECT_TRUE(window->Label3->wordWrap());
}

TEST_F(ExitWindowTest, ControlsSitAtTheirPlaces) {
    struct Place {
        QWidget* control;
        QWidget* holder;
        QRect pixels;
    };
    // Twips divided by 15.
    for (const auto& [control, holder, pixels] : {
             // Frame6 at x 488 corresponds to 7320 twips, since 488 × 15 = 7320; every rectangle
             // here is relative to its holder.
             Place{window->Frame6, window, {488, 8, 249, 305}},
             Place{window->Label3, window->Frame6, {8, 24, 233, 257}},
             Place{window->Frame2, window, {8, 216, 471, 97}},
             Place{window->txtMessage, window->Frame2, {320, 240, 121, 33}},
             Place{window->txtFriendName, window->Frame2, {5, 48, 225, 19}},
             Place{window->txtFriendEmail, window->Frame2, {240, 48, 225, 19}},
             Place{window->txtEmail, window->Frame2, {240, 24, 225, 19}},
             Place{window->cmdSubmit, window->Frame2, {128, 72, 225, 19}},
             Place{window->txtName, window->Frame2, {5, 24, 225, 19}},
             Place{window->cmdClose, window, {400, 184, 83, 25}},
             Place{window->Check1, window, {2, 136, 479, 37}},
             Place{window->picNagscreen2Icon, window, {24, 8, 36, 36}},
             Place{window->Label2, window, {8, 56, 465, 73}},
         }) {
        EXPECT_EQ(control->parentWidget(), holder) << control->objectName().toStdString();
        EXPECT_EQ(control->geometry(), pixels) << control->objectName().toStdString();
    }
    EXPECT_EQ(window->lblGoToHome->parentWidget(), window->Frame6);
    EXPECT_EQ(window->lblGoToHome->pos(), QPoint(5, 283));
    EXPECT_EQ(window->lblNagScreen2Caption->pos(), QPoint(72, 16));
    EXPECT_EQ(window->size(), QSize(741, 315));
    // The message box lies wholly below its frame's bottom edge.
    EXPECT_GT(window->txtMessage->y(), window->Frame2->height());
}

TEST_F(ExitWindowTest, LooksAsDrawn) {
    const QColor navy(0, 0, 128);
    for (QGroupBox* frame : {window->Frame6, window->Frame2}) {
        EXPECT_EQ(frame->palette().color(QPalette::Window), navy);
        EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::white));
        // autoFillBackground is needed for the navy Window colour to be painted behind the group
        // box.
        EXPECT_TRUE(frame->autoFillBackground());
        EXPECT_TRUE(frame->font().bold());
        EXPECT_EQ(frame->font().pointSizeF(), 9.75);
    }
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window->lblGoToHome->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_TRUE(window->lblGoToHome->font().underline());
    EXPECT_EQ(window->Check1->palette().color(QPalette::ButtonText), QColor(0, 0, 192));
    EXPECT_EQ(window->Check1->font().pointSizeF(), 14.25);
    EXPECT_EQ(window->Label2->font().pointSizeF(), 9.75);
    EXPECT_TRUE(window->Label2->font().bold());
    EXPECT_FALSE(window->Label3->font().bold());
    // 18 pt, or smaller where the stand-in font is too wide to end before the panel.
    EXPECT_LE(window->lblNagScreen2Caption->font().pointSizeF(), 18);
    EXPECT_LT(window->lblNagScreen2Caption->geometry().right(), window->Frame6->x());
    for (QWidget* pointer :
         {static_cast<QWidget*>(window->lblGoToHome), static_cast<QWidget*>(window->Check1)}) {
        EXPECT_EQ(pointer->cursor().shape(), Qt::PointingHandCursor);
    }
    // The boxes inside the navy frame keep the window's font and their own colours.
    for (QWidget* box :
         {static_cast<QWidget*>(window->txtName), static_cast<QWidget*>(window->txtMessage)}) {
        // The navy frames' bold font and colours must not carry over to the text boxes inside
        // them.
        EXPECT_EQ(box->font(), QApplication::font());
        EXPECT_NE(box->palette().color(QPalette::Base), navy);
    }
    EXPECT_TRUE(window->cmdSubmit->font().bold());
    EXPECT_EQ(window->cmdSubmit->font().pointSizeF(), 8.25);
}

// Checked before any show: the window is topmost, shows without activating, has only a close
// button, cannot be resized because its minimum equals its maximum, and deletes itself on close.
TEST(ExitWindow, IsTopmostAndShowsWithoutActivationOnceLoaded) {
    Platform p;
    p.random.values = {0.0f};
    auto* window = new frmNagScreen2(p.services);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

// Each quarter of [0, 1) picks one appeal; for example, 0.4 lies in the second quarter and picks
// index 1, while 0.75 starts the fourth. Every appeal names the forum host and no two are equal.
TEST(ExitWindow, DrawPicksTheAppeal) {
    struct Draw {
        float u;
        int appeal;
    };
    const auto& appeals = frmNagScreen2::SupportAppeals();
    for (const auto [u, appeal] :
         {Draw{0.0f, 0}, Draw{0.2499f, 0}, Draw{0.25f, 1}, Draw{0.4f, 1}, Draw{0.5f, 2},
          Draw{0.7499f, 2}, Draw{0.75f, 3}, Draw{1.0f - 0x1p-24f, 3}}) {
        Platform p;
        p.random.values = {u};
        // Built on the stack and never shown or closed, so delete-on-close never applies; it is
        // destroyed at the end of each round with its own fresh Platform.
        frmNagScreen2 window(p.services);
        EXPECT_EQ(window.Label2->text(), appeals[static_cast<std::size_t>(appeal)]) << u;
    }
    for (std::size_t i = 0; i < appeals.size(); ++i) {
        EXPECT_TRUE(appeals[i].contains(Forum)) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(appeals[i], appeals[j]);
        }
    }
    EXPECT_TRUE(appeals[0].startsWith("Ziroru Softwares, such as this can be created and "
                                      "maintained only with your support."));
    EXPECT_TRUE(appeals[2].contains("FREE online discussion forum"));
}

TEST_F(ExitWindowTest, TabWalksTheFocusOrder) {
    // The order starts from cmdClose, where the focus opens, and wraps back to it; it does not
    // follow the on-screen layout.
    const std::vector<QWidget*> order{
        window->Check1,        window->picNagscreen2Icon, window->txtName,
        window->cmdSubmit,     window->txtEmail,          window->txtFriendEmail,
        window->txtFriendName, window->txtMessage,        window->cmdClose};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Passing through left every box as it was; the message box's design text is no placeholder.
    EXPECT_EQ(window->txtName->text(), "Your Name");
    EXPECT_EQ(window->txtFriendEmail->text(), "Friend's Email Address");
    EXPECT_EQ(window->messageText(), "Your Message\r\n");
    // Tabbing onto cmdClose focuses it without pressing it.
    EXPECT_EQ(p.endCalls, 0);
}

TEST_F(ExitWindowTest, EnterRightAfterOpeningEndsTheApplication) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(p.endCalls, 1);
}

// Alt+N presses Submit; with every box still holding its placeholder, the e-mail check refuses
// first. Alt+X presses Exit. Both results are polled because the click arrives after the key
// press.
TEST_F(ExitWindowTest, AccessKeysPressExitAndSubmit) {
    // An access key presses its button the way a click does, released a moment later.
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.messages.shown.empty(); }));
    EXPECT_EQ(p.messages.texts(), std::vector<std::string>{"Please Enter Proper Email Address"});
    EXPECT_EQ(p.endCalls, 0);
    QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.endCalls == 1; }));
}

// Check1 behaves like a push button: each mouse click or Space press opens the home page once and
// unchecks it again, and none ends the application.
TEST_F(ExitWindowTest, Check1OpensTheHomePageOncePerPressAndPopsBack) {
    QTest::mouseClick(window->Check1, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened, std::vector<std::string>{HomePage});
    EXPECT_FALSE(window->Check1->isChecked());

    QTest::mouseClick(window->Check1, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened, (std::vector<std::string>{HomePage, HomePage}));
    EXPECT_FALSE(window->Check1->isChecked());

    window->Check1->setFocus();
    QTest::keyClick(window->Check1, Qt::Key_Space);
    EXPECT_EQ(p.browser.opened.size(), 3u);
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_EQ(p.endCalls, 0);
}

TEST_F(ExitWindowTest, GoToHomeOpensTheSoftwarePageAndLeavesTheWindowOpen) {
    QTest::mouseClick(window->lblGoToHome, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened, std::vector<std::string>{Folder + "ssd.php?page=sorrelsoftwares"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(p.endCalls, 0);
}

TEST_F(ExitWindowTest, CloseBoxEndsTheApplicationAndDestroysTheWindow) {
    // Closing through the window handle does what the title-bar close box does: it runs the end
    // routine once and leaves deletion for later.
    window->windowHandle()->close();
    EXPECT_EQ(p.endCalls, 1);
    // Runs the pending deferred deletes, after which the QPointer must be null.
    destroyClosedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ExitWindowTest, ExitButtonSurvivesTheShellClosingTheWindowAgain) {
    // Like the shell: close every open window. Closing this one enters the routine once more.
    int entries = 0;
    p.services.endApplication = [&] {
        ++entries;
        // An ASSERT inside the lambda returns from it on failure, so a third entry stops there
        // instead of recursing without end.
        ASSERT_LT(entries, 3) << "closing the window again must not recurse";
        for (QWidget* open : p.windows.live()) {
            open->close();
        }
    };
    QTest::mouseClick(window->cmdClose, Qt::LeftButton);
    EXPECT_EQ(entries, 2);
    destroyClosedWindows();
    EXPECT_TRUE(window.isNull());
}

// With no end routine, Exit leaves the window visible, but close() still closes it and it is
// deleted.
TEST_F(ExitWindowTest, WithoutAnEndRoutineExitDoesNothingAndTheCloseBoxStillCloses) {
    p.services.endApplication = nullptr;
    QTest::mouseClick(window->cmdClose, Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    window->close();
    destroyClosedWindows();
    EXPECT_TRUE(window.isNull());
}

// The text a box shows, and a way to put text into it without moving the focus.
QString textOf(QWidget* box, const frmNagScreen2& window) {
    // A box that is not a QLineEdit is taken to be txtMessage, whose text comes from
    // messageText().
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return window.messageText();
}

void setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else {
        // Only the five boxes are passed here, so anything that is not a QLineEdit is the
        // QPlainTextEdit.
        qobject_cast<QPlainTextEdit*>(box)->setPlainText(text);
    }
}

// Entering a box empties it when its text, trimmed, equals the placeholder; a lower-case copy does
// not match. Leaving a box that is empty or holds only blanks restores the placeholder. For
// example, "   " survives entry, but on leaving it becomes "Your Name".
TEST_F(ExitWindowTest, BoxesEmptyTheirPlaceholderOnEntryAndRestoreItWhenLeftEmpty) {
    struct Box {
        QWidget* box;
        QString placeholder;
    };
    for (const auto& [box, placeholder] : {
             Box{window->txtName, "Your Name"},
             Box{window->txtEmail, "Your Email Address"},
             Box{window->txtFriendName, "Friend's Name"},
             Box{window->txtFriendEmail, "Friend's Email Address"},
             Box{window->txtMessage, "Your Message"},
         }) {
        const std::string name = box->objectName().toStdString();
        struct Step {
            QString before;
            QString entered; // the text once the box has the focus
            QString left;    // the text once the focus has moved on
        };
        for (const auto& [before, entered, left] : {
                 Step{placeholder, "", placeholder},
                 Step{"  " + placeholder + " ", "", placeholder},
                 Step{placeholder.toLower(), placeholder.toLower(), placeholder.toLower()},
                 Step{"kept", "kept", "kept"},
                 Step{"   ", "   ", placeholder},
             }) {
            // Each step starts with the focus on cmdClose, so that setting the text fires no focus
            // handler on the box.
            focus(window->cmdClose);
            setTextOf(box, before);
            focus(box);
            EXPECT_EQ(textOf(box, *window), entered) << name << " [" << before.toStdString() << "]";
            focus(window->cmdClose);
            EXPECT_EQ(textOf(box, *window), left) << name << " [" << before.toStdString() << "]";
        }
    }
    // What the user typed stays when the box is left.
    focus(window->txtName);
    QTest::keyClicks(window->txtName, "Ann");
    focus(window->txtEmail);
    EXPECT_EQ(window->txtName->text(), "Ann");
    EXPECT_EQ(window->txtEmail->text(), "");
}

// Losing the focus to another window does not count as leaving. The emptied box stays empty while
// away, and text equal to the placeholder that the user typed is not emptied on return.
TEST_F(ExitWindowTest, SwitchingToAnotherWindowLeavesTheBoxesAlone) {
    focus(window->txtName);
    ASSERT_EQ(window->txtName->text(), "");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(window->txtName->text(), "");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->txtName);
    QTest::keyClicks(window->txtName, "Your Name");
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->txtName->text(), "Your Name");
}

// The loaded message text ends in CR LF and, unlike the bare placeholder, stays in full on both
// entry and exit.
TEST_F(ExitWindowTest, MessageBoxDesignTextIsNotEmptiedOnEntry) {
    focus(window->txtMessage);
    EXPECT_EQ(window->messageText(), "Your Message\r\n");
    focus(window->cmdSubmit);
    EXPECT_EQ(window->messageText(), "Your Message\r\n");
}

// A typed blank in either e-mail box raises one Stop message, leaves the text and the focus where
// they were, and does not block later keys. The name boxes accept blanks without complaint.
TEST_F(ExitWindowTest, EmailBoxesRefuseATypedBlank) {
    for (QLineEdit* box : {window->txtEmail, window->txtFriendEmail}) {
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
    for (QLineEdit* box : {window->txtName, window->txtFriendName}) {
        focus(box);
        QTest::keyClicks(box, "Ann Lee");
        EXPECT_EQ(box->text(), "Ann Lee");
    }
    EXPECT_TRUE(p.messages.shown.empty());
}

// The e-mails are compared trimmed and case-sensitively, and equal e-mails are refused before any
// format or name check. The format only needs an '@' and a '.' anywhere, so "@." passes.
// Placeholder, blank or empty names and messages are refused. Accepted values are trimmed and
// percent-encoded as UTF-8; '@' and '.' stay as they are, and a lone "\n" is sent as "%0D%0A". For
// example, "  Ann Lee " becomes "Ann%20Lee".
TEST_F(ExitWindowTest, SubmitChecksTheEntriesInOrderAndOpensTheEncodedReferral) {
    struct Form {
        QString name = "Ann";
        QString email = "ann@x.example";
        QString friendName = "Bob";
        QString friendEmail = "bob@y.example";
        // When unset, the box gets its loaded text "Your Message\r\n", which Submit accepts and
        // sends.
        std::optional<QString> message; // untouched when empty
    };
    struct Case {
        const char* what;
        Form form;
        std::string result; // the message shown, or the parameters taf1 to taf5 of the address
    };
    const auto untouched = [] {
        return Form{"Your Name", "Your Email Address", "Friend's Name", "Friend's Email Address",
                    std::nullopt};
    };
    // Starts from a complete, valid form and applies a single change, so each case isolates one
    // rule.
    const auto with = [](std::function<void(Form&)> change) {
        Form form;
        change(form);
        return form;
    };
    const std::string distinct = "Please Enter Distinct Email Addresses";
    const std::string proper = "Please Enter Proper Email Address";
    const std::string untouchedMessage = "&taf3=Your%20Message%0D%0A";
    const std::string ann = "&taf1=Ann&taf2=ann@x.example";
    const std::string bob = "&taf4=Bob&taf5=bob@y.example";
    // "all untouched" fails the e-mail format because neither placeholder holds an '@', which
    // shows the e-mail checks run before the name check.
    const Case cases[] = {
        {"all untouched", untouched(), proper},
        {"equal e-mails", with([](Form& f) { f.friendEmail = f.email; }), distinct},
        {"equal malformed e-mails, before the name",
         with([](Form& f) { f.name = "Your Name", f.email = f.friendEmail = "abc"; }), distinct},
        {"equal once trimmed", with([](Form& f) { f.email = "  bob@y.example "; }), distinct},
        {"e-mails differing in case", with([](Form& f) { f.email = "Bob@y.example"; }),
         "&taf1=Ann&taf2=Bob@y.example" + untouchedMessage + bob},
        {"no @", with([](Form& f) { f.email = "ann.x.example"; }), proper},
        {"friend's without @", with([](Form& f) { f.friendEmail = "bob.y.example"; }), proper},
        {"@ without .", with([](Form& f) { f.friendEmail = "bob@example"; }), proper},
        {". before @", with([](Form& f) { f.email = "ann.x@example"; }),
         "&taf1=Ann&taf2=ann.x@example" + untouchedMessage + bob},
        {"@. alone", with([](Form& f) { f.email = "@."; }),
         "&taf1=Ann&taf2=@." + untouchedMessage + bob},
        {"name untouched", with([](Form& f) { f.name = "Your Name"; }), "Please Enter Your Name"},
        {"name placeholder with blanks", with([](Form& f) { f.name = " Your Name  "; }),
         "Please Enter Your Name"},
        {"name blank", with([](Form& f) { f.name = "   "; }), "Please Enter Your Name"},
        {"name in lower case", with([](Form& f) { f.name = "your name"; }),
         "&taf1=your%20name&taf2=ann@x.example" + untouchedMessage + bob},
        {"message emptied", with([](Form& f) { f.message = ""; }), "Please Enter Your Message"},
        {"message placeholder", with([](Form& f) { f.message = "Your Message"; }),
         "Please Enter Your Message"},
        {"friend's name untouched", with([](Form& f) { f.friendName = "Friend's Name"; }),
         "Please Enter Your Friend's Name"},
        {"friend's name empty", with([](Form& f) { f.friendName = ""; }),
         "Please Enter Your Friend's Name"},
        {"complete, hidden message untouched", Form{}, ann + untouchedMessage + bob},
        {"blanks around values", with([](Form& f) {
             f.name = "  Ann Lee ", f.email = " ann@x.example  ", f.message = "  Hi there  ";
             f.friendName = " Bob", f.friendEmail = "bob@y.example ";
         }),
         "&taf1=Ann%20Lee&taf2=ann@x.example&taf3=Hi%20there" + bob},
        {"characters that would break the address", with([](Form& f) {
             f.name = "Tom & Jerry #1", f.email = "a+b@x.example";
             f.message = "100% sure\r\nbye=ok";
             f.friendName = QString::fromUtf8("Zo\u00eb \u00c5s"), f.friendEmail = "z@y.example";
         }),
         "&taf1=Tom%20%26%20Jerry%20%231&taf2=a%2Bb@x.example&taf3=100%25%20sure%0D%0Abye%3Dok"
         "&taf4=Zo%C3%AB%20%C3%85s&taf5=z@y.example"},
        {"line break typed in the message", with([](Form& f) { f.message = "Hi\nthere"; }),
         ann + "&taf3=Hi%0D%0Athere" + bob},
    };
    for (const auto& [what, form, result] : cases) {
        p.messages.shown.clear();
        p.browser.opened.clear();
        window->txtName->setText(form.name);
        window->txtEmail->setText(form.email);
        window->txtFriendName->setText(form.friendName);
        window->txtFriendEmail->setText(form.friendEmail);
        window->txtMessage->setPlainText(form.message.value_or("Your Message\r\n"));

        window->cmdSubmit->click();

        // A result that starts with the first parameter marks an accepted case; anything else is
        // the single expected message.
        if (result.starts_with("&taf1=")) {
            EXPECT_TRUE(p.messages.shown.empty()) << what;
            EXPECT_EQ(p.browser.opened,
                      std::vector<std::string>{ReferralPage + result + "&taf6=" + Folder})
                << what;
        } else {
            EXPECT_EQ(p.messages.texts(), std::vector<std::string>{result}) << what;
            EXPECT_TRUE(p.browser.opened.empty()) << what;
        }
        // The boxes stay as they were, whatever the outcome.
        EXPECT_EQ(window->txtName->text(), form.name) << what;
        EXPECT_EQ(window->txtEmail->text(), form.email) << what;
    }
}

// Each valid press opens the same address again, and referral.ReferralAddress holds the last one
// opened. A press refused because the e-mails are equal once trimmed still stores the trimmed
// fields in referral.Fields, but opens nothing and keeps the window open.
TEST_F(ExitWindowTest, EveryValidPressOpensTheReferralAgain) {
    window->txtName->setText(" Ann ");
    window->txtEmail->setText("ann@x.example");
    window->txtFriendName->setText("Bob");
    window->txtFriendEmail->setText("bob@y.example");
    QTest::mouseClick(window->cmdSubmit, Qt::LeftButton);
    QTest::mouseClick(window->cmdSubmit, Qt::LeftButton);
    EXPECT_EQ(p.browser.opened.size(), 2u);
    EXPECT_EQ(p.browser.opened[0], p.browser.opened[1]);
    EXPECT_EQ(window->referral.ReferralAddress, p.browser.opened[1]);

    // A refused press still hands over the trimmed texts first.
    window->txtFriendEmail->setText(" ann@x.example ");
    QTest::mouseClick(window->cmdSubmit, Qt::LeftButton);
    EXPECT_EQ(window->referral.Fields.FriendEmail, "ann@x.example");
    EXPECT_EQ(window->referral.Fields.YourName, "Ann");
    EXPECT_EQ(p.browser.opened.size(), 2u);
    EXPECT_TRUE(window->isVisible());
}

// Closing the main window hands over to the exit window.
class MainWindowCloseTest : public testing::Test {
protected:
    MainWindowCloseTest() {
        // 0.6 lies in [0.5, 0.75), matching SupportAppeals()[2], which expectExitWindowInstead
        // checks on the exit window.
        p.random.values = {0.6f};
        main = new ui::frmMain(p.services, session);
        main->show();
        QApplication::setActiveWindow(main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    }

    // Closing the main window must not end the application. The main window must be deleted, and
    // exactly one live window must remain: a visible, non-modal, topmost exit window. Enter sent
    // through its window handle then presses Exit once.
    void expectExitWindowInstead() {
        EXPECT_EQ(p.endCalls, 0);
        destroyClosedWindows();
        EXPECT_TRUE(main.isNull());
        const auto open = p.windows.live();
        // ASSERT stops here, so open[0] is never read from an empty list.
        ASSERT_EQ(open.size(), 1u);
        auto* exitWindow = qobject_cast<frmNagScreen2*>(open[0]);
        ASSERT_NE(exitWindow, nullptr);
        EXPECT_TRUE(exitWindow->isVisible());
        EXPECT_FALSE(exitWindow->isModal());
        EXPECT_TRUE(exitWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(exitWindow->Label2->text(), frmNagScreen2::SupportAppeals()[2]);
        // The user closed the active window: the focus passes to the exit window, so that Enter
        // presses its Exit button.
        EXPECT_TRUE(QTest::qWaitForWindowActive(exitWindow));
        QTest::keyClick(exitWindow->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(p.endCalls, 1);
    }

    Platform p;
    modHeartAttack::RiskSession session;
    // A QPointer, because closing the main window deletes it.
    QPointer<ui::frmMain> main;
};

TEST_F(MainWindowCloseTest, CloseBoxOpensTheExitWindow) {
    // Closing through the window handle, as the title-bar close box does.
    main->windowHandle()->close();
    expectExitWindowInstead();
}

TEST_F(MainWindowCloseTest, FileExitOpensTheExitWindow) {
    // Triggering the File menu's Exit action must take the same path as the close box.
    main->mnuExit->trigger();
    expectExitWindowInstead();
}

} // namespace
