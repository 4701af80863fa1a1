/*
 * Builds the exit window shown after the main window closes: a promotion panel, a support appeal,
 * a forum button, an Exit button and a refer-a-friend form. Geometry is given in twips through
 * twipsRect. Form_Load runs at the end of the constructor: it sets the title, shrinks the title
 * font until the title clears the panel, picks one of four appeals at random and keeps the window
 * on top without activating it. One event filter on the five form boxes handles their starting
 * text, emptied on focus in and restored on focus out when left empty, and refuses spaces in the
 * two email boxes. Closing the window or pressing Exit calls services_.endApplication when one is
 * set. cmdSubmit_Click copies the trimmed fields into referral and passes them to
 * modTellAFriend::SendReferral.
 */
#include "ui/frmNagScreen2.h"

#include "links/modHelp.h"
#include "platform/AppInfo.h"
#include "ui/ClickableLabel.h"
#include "ui/WindowLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cmath>
#include <string>
#include <string_view>

namespace ui {
namespace {

// Background of both frames.
const QColor Navy(0, 0, 128);
// Text colour of the forum button Check1.
const QColor LinkBlue(0, 0, 192);

// Code of the space character, the only key refuseBlank turns away.
constexpr std::int16_t Blank = 32;

using modTellAFriend::EmailPlaceholder;
using modTellAFriend::FriendEmailPlaceholder;
using modTellAFriend::FriendNamePlaceholder;
using modTellAFriend::MessagePlaceholder;
using modTellAFriend::NamePlaceholder;

// Each of the four values is converted on its own, so width and height are converted directly, not
// as the difference of converted edges.
QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

// A navy panel with a white caption; only the panel's own roles change, so the boxes and
// buttons inside keep their usual colours.
QGroupBox* makeFrame(QWidget* parent, const char* name, const QRect& geometry,
                     const QString& caption) {
    auto* frame = makeControl<QGroupBox>(parent, name, geometry);
    frame->setFont(verdana(9.75, true));
    frame->setTitle(caption);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Navy);
    palette.setColor(QPalette::WindowText, White);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    return frame;
}

// Used for both QLabel and ClickableLabel; plain text format shows the text as given, so a
// character such as '<' never starts markup.
template <typename Label>
Label* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                 const QFont& font) {
    auto* label = makeControl<Label>(parent, name, geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    return label;
}

// The window's own font, pinned so that a box inside a frame does not take the frame's caption
// font.
QFont windowFont() {
    // Marks every property as explicitly set, so a box placed in a frame with a bold caption font
    // inherits none of that font.
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QLineEdit* makeBox(QWidget* parent, const char* name, const QRect& geometry,
                   std::string_view text) {
    auto* box = makeControl<QLineEdit>(parent, name, geometry);
    box->setFont(windowFont());
    // Sets the maximum number of characters the box accepts.
    box->setMaxLength(32767);
    box->setText(qs(text));
    // The text a box starts with says what it is for; it stays the box's name once typed over.
    box->setAccessibleName(qs(text));
    return box;
}

// Enter presses a button that has the focus, as it does in any dialog.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption) {
    auto* button = makeControl<QPushButton>(parent, name, geometry);
    button->setText(caption);
    button->setAutoDefault(true);
    return button;
}

// Every comparison with a placeholder and every field sent is made on text trimmed this way.
std::string trimmed(const QString& text) {
    return modTellAFriend::TrimBlanks(text.toStdString());
}

void emptyIfPlaceholder(QLineEdit* box, std::string_view placeholder) {
    // Compares trimmed text, so a placeholder with blanks typed around it is still emptied, and so
    // is a user's own entry that equals it.
    if (trimmed(box->text()) == placeholder) {
        box->clear();
    }
}

void restorePlaceholderIfEmpty(QLineEdit* box, std::string_view placeholder) {
    // A box holding only blanks also gets its placeholder back.
    if (trimmed(box->text()).empty()) {
        box->setText(qs(placeholder));
    }
}

// The two paragraphs are joined by a run of 61 spaces rather than a line break.
QString label3Text() {
    return QStringLiteral(
               "If you have enjoyed this software you will surely be interested in our other "
               "Ziroru Softwares. From a single software, we have now grown to become the "
               "world\u2019s largest resource of sorrel softwares. Be it astrology, psychic, "
               "tarot, numerology or occult, we have programs in all fields thus giving our "
               "users a wide choice depending on their interests.") +
           QString(61, u' ') +
           QStringLiteral(
               "All the programs in the Ziroru Softwares suite are simple and easy to use. "
               "They are not only fun to use but also very informative. Try them out today "
               "and share your experience with your friends and family. ");
}

} // namespace

// Function-local statics are built once, on the first call, and the returned reference stays valid
// for the rest of the program.
const std::array<QString, 4>& frmNagScreen2::SupportAppeals() {
    static const QString forum = qs(modHelp::ForumHostName);
    static const std::array<QString, 4> appeals{
        QStringLiteral("Ziroru Softwares, such as this can be created and maintained only with "
                       "your support. The best way to support Zorazirid is to visit ") +
            forum +
            QStringLiteral(" regularly and take part in the discussions and other activities on "
                           "the board."),
        QStringLiteral("Please visit ") + forum +
            QStringLiteral(" regularly and support it by taking part in the discussions and other "
                           "activities. These softwares cannot be supported and maintained "
                           "without you regularly visiting ") +
            forum + QStringLiteral("."),
        forum + QStringLiteral(" is a FREE online discussion forum. Please help the site develop "
                               "and maintain this software by visiting Zorazirid regularly."),
        forum + QStringLiteral(" needs your help. Visiting it regularly and taking part in its "
                               "discussions and activities helps us maintain and develop more "
                               "Ziroru Softwares."),
    };
    return appeals;
}

// The controls must exist before connectHandlers wires them, and Form_Load runs last because it
// writes to the title label and Label2.
frmNagScreen2::frmNagScreen2(Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("frmNagScreen2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Replaced by the program caption in Form_Load.
    setWindowTitle(QStringLiteral("ABC"));
    setFixedSize(twips(11115), twips(4725));
    setBackground(this, White);
    services_.windows.add(this);

    createControls();
    connectHandlers();
    centreOnScreen(this);

    Form_Load();
}

void frmNagScreen2::createControls() {
    // Spans x 7320 to 11055, inside the window's 11115-twip width.
    Frame6 = makeFrame(this, "Frame6", twipsRect(7320, 120, 3735, 4575),
                       QStringLiteral("Download Ziroru Softwares"));
    // adjustSize shrinks the label to its text, so only the text itself is clickable.
    lblGoToHome = makeLabel<ClickableLabel>(Frame6, "lblGoToHome", twipsRect(75, 4250, 3585, 210),
                                            QStringLiteral("Click Here To Visit Ziroru Softwares"),
                                            verdana(9, true, true));
    setTextColour(lblGoToHome, Yellow);
    lblGoToHome->adjustSize();
    describeLink(lblGoToHome);
    Label3 = makeLabel<QLabel>(Frame6, "Label3", twipsRect(120, 360, 3495, 3855), label3Text(),
                               verdana(9));
    Label3->setWordWrap(true);

    Frame2 = makeFrame(this, "Frame2", twipsRect(120, 3240, 7065, 1455),
                       QStringLiteral("Refer A Friend"));
    // Lies below the frame's bottom edge: out of sight, yet reachable with Tab.
    txtMessage =
        makeControl<QPlainTextEdit>(Frame2, "txtMessage", twipsRect(4800, 3600, 1815, 495));
    txtMessage->setFont(windowFont());
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab character.
    txtMessage->setTabChangesFocus(true);
    txtMessage->setPlainText(QStringLiteral("Your Message\r\n"));
    txtMessage->setAccessibleName(qs(MessagePlaceholder));
    txtFriendName =
        makeBox(Frame2, "txtFriendName", twipsRect(85, 720, 3375, 285), FriendNamePlaceholder);
    txtFriendEmail =
        makeBox(Frame2, "txtFriendEmail", twipsRect(3600, 720, 3375, 285), FriendEmailPlaceholder);
    txtEmail = makeBox(Frame2, "txtEmail", twipsRect(3600, 360, 3375, 285), EmailPlaceholder);
    for (QLineEdit* email : {txtEmail, txtFriendEmail}) {
        email->setAccessibleDescription(QStringLiteral("Spaces are not accepted"));
    }
    cmdSubmit = makeButton(Frame2, "cmdSubmit", twipsRect(1920, 1080, 3375, 285),
                           QStringLiteral("Refer A Friend &Now"));
    cmdSubmit->setFont(verdana(8.25, true));
    txtName = makeBox(Frame2, "txtName", twipsRect(85, 360, 3375, 285), NamePlaceholder);

    cmdClose =
        makeButton(this, "cmdClose", twipsRect(6000, 2760, 1245, 375), QStringLiteral("E&xit"));

    // A checkable push button serves as the forum link; its toggled signal drives Check1_Click,
    // and autoDefault is off so Enter on another button never presses it.
    Check1 = makeControl<QPushButton>(this, "Check1", twipsRect(30, 2040, 7185, 555));
    Check1->setCheckable(true);
    Check1->setAutoDefault(false);
    Check1->setFont(verdana(14.25));
    Check1->setText(QStringLiteral("Click Here To Visit ") + qs(modHelp::ForumHostName) +
                    QStringLiteral(" Now"));
    QPalette checkPalette = Check1->palette();
    checkPalette.setColor(QPalette::ButtonText, LinkBlue);
    Check1->setPalette(checkPalette);
    Check1->setCursor(Qt::PointingHandCursor);

    picNagscreen2Icon =
        makeControl<QLabel>(this, "picNagscreen2Icon", twipsRect(360, 120, 540, 540));
    picNagscreen2Icon->setAlignment(Qt::AlignCenter);
    // StrongFocus makes the icon a tab stop; it sits in the chain after Check1.
    picNagscreen2Icon->setFocusPolicy(Qt::StrongFocus);
    picNagscreen2Icon->setAccessibleName(QStringLiteral("Program icon"));

    // Shows appeal 1 until Form_Load picks one at random.
    Label2 = makeLabel<QLabel>(this, "Label2", twipsRect(120, 840, 6975, 1095), SupportAppeals()[1],
                               verdana(9.75, true));
    Label2->setWordWrap(true);

    lblNagScreen2Caption =
        makeLabel<QLabel>(this, "lblNagScreen2Caption", twipsRect(1080, 240, 720, 435),
                          QStringLiteral("ABC"), QFont(QStringLiteral("MS Sans Serif"), 18));
    lblNagScreen2Caption->adjustSize();
    // A long title runs under the promotion panel rather than over it.
    lblNagScreen2Caption->stackUnder(Frame6);

    // The chain starts at cmdClose, which takes the focus, so Enter presses Exit at once.
    setTabOrder(cmdClose, Check1);
    setTabOrder(Check1, picNagscreen2Icon);
    setTabOrder(picNagscreen2Icon, txtName);
    setTabOrder(txtName, cmdSubmit);
    setTabOrder(cmdSubmit, txtEmail);
    setTabOrder(txtEmail, txtFriendEmail);
    setTabOrder(txtFriendEmail, txtFriendName);
    setTabOrder(txtFriendName, txtMessage);
    cmdClose->setFocus();

    // Every box with starting text is filtered, so one eventFilter serves them all.
    for (QWidget* box : {static_cast<QWidget*>(txtMessage), static_cast<QWidget*>(txtFriendName),
                         static_cast<QWidget*>(txtFriendEmail), static_cast<QWidget*>(txtEmail),
                         static_cast<QWidget*>(txtName)}) {
        box->installEventFilter(this);
    }
}

void frmNagScreen2::connectHandlers() {
    connect(Check1, &QPushButton::toggled, this, &frmNagScreen2::Check1_Click);
    connect(lblGoToHome, &ClickableLabel::clicked, this, &frmNagScreen2::lblGoToHome_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNagScreen2::cmdClose_Click);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmNagScreen2::cmdSubmit_Click);
}

void frmNagScreen2::Form_Load() {
    const QString caption = qs(platform::WindowCaption);
    setWindowTitle(caption);
    lblNagScreen2Caption->setText(caption);
    lblNagScreen2Caption->adjustSize();
    // Where the installed stand-in for the title font runs wider than the original, the title is
    // set a little smaller so that it ends before the promotion panel.
    QFont titleFont = lblNagScreen2Caption->font();
    // Shrinks one point at a time while the title's right edge lies within 4 pixels of the panel's
    // left edge. For example, an 18-point title that overlaps steps down to 17, 16 and so on; the
    // loop stops at 10 points even if it still overlaps.
    while (lblNagScreen2Caption->geometry().right() >= Frame6->x() - 4 &&
           titleFont.pointSizeF() > 10) {
        titleFont.setPointSizeF(titleFont.pointSizeF() - 1);
        lblNagScreen2Caption->setFont(titleFont);
        lblNagScreen2Caption->adjustSize();
    }

    const QIcon icon = applicationIcon();
    setWindowIcon(icon);
    picNagscreen2Icon->setPixmap(icon.pixmap(QSize(32, 32)));

    // Seeding from the clock gives a different appeal from run to run. A draw of 0.6 gives
    // floor(2.4) = 2 and shows appeal 2.
    services_.random.seed(services_.clock.seedValue());
    const float scaled = std::floor(services_.random.next() * 4.0f);
    // A draw outside [0, 1) would be the random source's fault; the appeal still comes from the
    // table.
    const int r = scaled >= 3.0f ? 3 : (scaled >= 0.0f ? static_cast<int>(scaled) : 0);
    Label2->setText(SupportAppeals()[static_cast<std::size_t>(r)]);

    // Above every ordinary window, yet showing it does not take the focus from the user.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
}

void frmNagScreen2::closeEvent(QCloseEvent* event) {
    // Ending the application closes this window again while it is closing; that second close
    // just goes through.
    if (unloading_) {
        event->accept();
        return;
    }
    // Set before Form_Unload, because endApplication can close this window again during the call;
    // that nested close takes the early return.
    unloading_ = true;
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0) {
        // A refused close clears the flag, so the next attempt runs Form_Unload again.
        unloading_ = false;
        event->ignore();
        return;
    }
    event->accept();
}

void frmNagScreen2::Form_Unload(std::int16_t& /*cancel*/) {
    // Called only when the services provide one; otherwise closing just closes this window.
    if (services_.endApplication) {
        services_.endApplication();
    }
}

void frmNagScreen2::cmdClose_Click() {
    if (services_.endApplication) {
        services_.endApplication();
    }
}

void frmNagScreen2::Check1_Click() {
    if (!Check1->isChecked()) {
        return;
    }
    // Unchecking raises this handler once more; that call finds the button released.
    Check1->setChecked(false);
    // Unchecking first keeps the button looking like a link rather than a toggle that stays
    // pressed.
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::HomePage);
}

void frmNagScreen2::lblGoToHome_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::SorrelSoftwares);
}

void frmNagScreen2::txtName_GotFocus() {
    emptyIfPlaceholder(txtName, NamePlaceholder);
}
void frmNagScreen2::txtName_LostFocus() {
    restorePlaceholderIfEmpty(txtName, NamePlaceholder);
}
void frmNagScreen2::txtEmail_GotFocus() {
    emptyIfPlaceholder(txtEmail, EmailPlaceholder);
}
void frmNagScreen2::txtEmail_LostFocus() {
    restorePlaceholderIfEmpty(txtEmail, EmailPlaceholder);
}
void frmNagScreen2::txtFriendName_GotFocus() {
    emptyIfPlaceholder(txtFriendName, FriendNamePlaceholder);
}
void frmNagScreen2::txtFriendName_LostFocus() {
    restorePlaceholderIfEmpty(txtFriendName, FriendNamePlaceholder);
}
void frmNagScreen2::txtFriendEmail_GotFocus() {
    emptyIfPlaceholder(txtFriendEmail, FriendEmailPlaceholder);
}
void frmNagScreen2::txtFriendEmail_LostFocus() {
    restorePlaceholderIfEmpty(txtFriendEmail, FriendEmailPlaceholder);
}

// The multi-line box is read through messageText, so its check sees the same text that
// cmdSubmit_Click sends.
void frmNagScreen2::txtMessage_GotFocus() {
    if (trimmed(messageText()) == MessagePlaceholder) {
        txtMessage->clear();
    }
}

void frmNagScreen2::txtMessage_LostFocus() {
    if (trimmed(messageText()).empty()) {
        txtMessage->setPlainText(qs(MessagePlaceholder));
    }
}

QString frmNagScreen2::messageText() const {
    // The document keeps each line break as a separator character; the raw text keeps every
    // other character as typed.
    QString text = txtMessage->document()->toRawText();
    // Both separators become CR LF, so a message typed as "a", Enter, "b" reads "a\r\nb".
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void frmNagScreen2::txtEmail_KeyPress(std::int16_t& keyAscii) {
    refuseBlank(keyAscii, txtEmail);
}

void frmNagScreen2::txtFriendEmail_KeyPress(std::int16_t& keyAscii) {
    refuseBlank(keyAscii, txtFriendEmail);
}

// Only the space code is refused; other characters pass unchanged. The focus returns to the box
// after the message.
void frmNagScreen2::refuseBlank(std::int16_t& keyAscii, QWidget* box) {
    if (keyAscii != Blank) {
        return;
    }
    services_.messages.showError(messageOwner(this), "Email Address Cannot Contain Space");
    keyAscii = 0;
    box->setFocus();
}

bool frmNagScreen2::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Switching to another program or opening a menu or message box leaves the focus where
        // it was inside this window: the boxes see no change then.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return false;
        }
        // Pairs each box with its own handlers, so one loop dispatches focus events for all five
        // boxes.
        struct Handlers {
            QObject* box;
            void (frmNagScreen2::*gotFocus)();
            void (frmNagScreen2::*lostFocus)();
        };
        const Handlers handlers[] = {
            {txtName, &frmNagScreen2::txtName_GotFocus, &frmNagScreen2::txtName_LostFocus},
            {txtEmail, &frmNagScreen2::txtEmail_GotFocus, &frmNagScreen2::txtEmail_LostFocus},
            {txtFriendName, &frmNagScreen2::txtFriendName_GotFocus,
             &frmNagScreen2::txtFriendName_LostFocus},
            {txtFriendEmail, &frmNagScreen2::txtFriendEmail_GotFocus,
             &frmNagScreen2::txtFriendEmail_LostFocus},
            {txtMessage, &frmNagScreen2::txtMessage_GotFocus, &frmNagScreen2::txtMessage_LostFocus},
        };
        for (const auto& h : handlers) {
            if (watched == h.box) {
                (this->*(type == QEvent::FocusIn ? h.gotFocus : h.lostFocus))();
            }
        }
        // Returning false lets the box still receive the focus event itself.
        return false;
    }
    // A key press may carry several characters; one space among them swallows the whole event, so
    // none of them is inserted.
    if (type == QEvent::KeyPress && (watched == txtEmail || watched == txtFriendEmail)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (const QChar c : key->text()) {
            auto code = static_cast<std::int16_t>(c.unicode());
            if (watched == txtEmail) {
                txtEmail_KeyPress(code);
            } else {
                txtFriendEmail_KeyPress(code);
            }
            if (code == 0) {
                return true;
            }
        }
        return false;
    }
    // Every other event goes to the base class.
    return QWidget::eventFilter(watched, event);
}

void frmNagScreen2::cmdSubmit_Click() {
    // The fields are overwritten on each press, so only the boxes' current contents are sent.
    modTellAFriend::ReferralFields& fields = referral.Fields;
    // A box still holding its starting text passes that text, trimmed.
    fields.YourName = trimmed(txtName->text());
    fields.YourEmail = trimmed(txtEmail->text());
    fields.YourMessage = trimmed(messageText());
    fields.FriendName = trimmed(txtFriendName->text());
    fields.FriendEmail = trimmed(txtFriendEmail->text());

    // A returned problem is shown as an error message; when none is returned, nothing more happens
    // here.
    if (const auto problem = modTellAFriend::SendReferral(referral, services_.browser)) {
        services_.messages.showError(messageOwner(this), *problem);
    }
}

} // namespace ui
