/*
 * Builds the About dialog. The constructor sets the window's flags, font and colour, registers it
 * in the open-window list, then calls createControls and placeControls, centres it and connects
 * the clicks. placeControls must follow createControls because it sizes each label from its text
 * and font. The dialog deletes itself when closed, and its two link labels pass browser_ to
 * modHelp::OpenSitePage with different pages.
 */
#include "ui/frmAbout.h"

#include "links/modHelp.h"
#include "platform/AppInfo.h"
#include "ui/ClickableLabel.h"
#include "ui/WindowLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ui {
namespace {

// Layout in pixels: the icon in a column of its own on the left, the texts beside it, then a
// line and the branding offer across the whole width, and OK at the bottom right.
constexpr int BoxWidth = 480;
constexpr int Margin = 14;
constexpr int IconSize = 48;
// TextLeft is 14 + 48 + 14 = 76, so TextWidth is 480 - 76 - 14 = 390 and FullWidth is 480 - 28 =
// 452.
constexpr int TextLeft = Margin + IconSize + 14;
constexpr int TextWidth = BoxWidth - TextLeft - Margin;
constexpr int FullWidth = BoxWidth - 2 * Margin;

template <typename Label>
Label* makeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                 const QColor& colour) {
    auto* label = makeControl<Label>(parent, name);
    label->setFont(font);
    // Plain text keeps a caption from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    setTextColour(label, colour);
    return label;
}

// Puts a wrapped label at (left, top), as tall as its text needs within `width`, and returns
// the y just below it. With `hugText` the label is only as wide as its text, so that a link
// cannot be clicked in the blank space beside it.
int placeLabel(QLabel* label, int left, int top, int width, bool hugText = false) {
    // Turning wrapping off makes sizeHint report the single-line width. For example, a hint of 300
    // with width 390 gives a 300-wide label, while a hint of 500 stays capped at 390. Wrapping is
    // then turned back on so that a capped label still wraps.
    if (hugText) {
        label->setWordWrap(false);
        width = std::min(width, label->sizeHint().width());
        label->setWordWrap(true);
    }
    // The height is the one the wrapped text needs at the chosen width.
    const int height = label->heightForWidth(width);
    label->setGeometry(left, top, width, height);
    return top + height;
}

} // namespace

frmAbout::frmAbout(platform::Browser& browser, OpenWindows& windows) : browser_(browser) {
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the dialog, so its entry in the open-window list becomes null and is dropped
    // on the next add.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(qs(platform::WindowCaption));
    setWindowIcon(applicationIcon());
    setFont(verdana(8.25));
    setBackground(this, Purple);
    windows.add(this);

    createControls();
    placeControls();
    // Centring comes after placeControls because only then is the dialog's fixed size known.
    centreOnScreen(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(lblHomePage, &ClickableLabel::clicked, this, &frmAbout::lblHomePage_Click);
    connect(lblCoBrand, &ClickableLabel::clicked, this, &frmAbout::lblCoBrand_Click);
}

void frmAbout::createControls() {
    picIcon = makeControl<QLabel>(this, "picIcon");
    picIcon->setPixmap(applicationIcon().pixmap(IconSize, IconSize));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setAccessibleName(QStringLiteral("Program icon"));

    cmdOK = makeControl<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("OK"));
    // As the default button, OK is pressed by Enter.
    cmdOK->setDefault(true);

    Line2 = makeControl<QFrame>(this, "Line2");
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Sunken);

    lblHomePage = makeLabel<ClickableLabel>(this, "lblHomePage",
                                            QStringLiteral("Click here to visit https://") +
                                                qs(modHelp::ForumHostName),
                                            verdana(8.25, false, true), Yellow);
    Label3 = makeLabel<QLabel>(
        this, "Label3",
        QStringLiteral("Home Business Opportunity. Start your own Internet business and make money "
                       "online. Get this software fully branded for your website."),
        verdana(8.25, true), Yellow);
    lblCoBrand = makeLabel<ClickableLabel>(this, "lblCoBrand",
                                           QStringLiteral("Click here for more details."),
                                           verdana(8.25, false, true), Yellow);
    Label2 =
        makeLabel<QLabel>(this, "Label2", qs(platform::WindowCaption), verdana(12, true), Yellow);
    Label1 = makeLabel<QLabel>(
        this, "Label1",
        QStringLiteral("Ravoz Heart Attack Risk Calculator is an easy to use health software that "
                       "calculates your risk of having a heart attack in the next ten years based "
                       "on certain values. This software can be used as a diagnostic tool to take "
                       "precautions in advance."),
        font(), White);

    describeLink(lblHomePage);
    describeLink(lblCoBrand, QStringLiteral("How to get this software fully branded for your "
                                            "website"));
}

void frmAbout::placeControls() {
    picIcon->setGeometry(Margin, Margin, IconSize, IconSize);

    int y = placeLabel(Label2, TextLeft, Margin, TextWidth);
    y = placeLabel(Label1, TextLeft, y + 10, TextWidth);
    y = placeLabel(lblHomePage, TextLeft, y + 10, TextWidth, true);

    // The line goes 12 pixels below whichever is lower: the text column or the icon's bottom at 14
    // + 48 = 62.
    y = std::max(y, Margin + IconSize) + 12;
    Line2->setGeometry(Margin, y, FullWidth, 2);

    y = placeLabel(Label3, Margin, y + 12, FullWidth);
    y = placeLabel(lblCoBrand, Margin, y + 6, FullWidth, true);

    const QSize button = cmdOK->sizeHint().expandedTo(QSize(88, 28));
    cmdOK->setGeometry(BoxWidth - Margin - button.width(), y + 14, button.width(), button.height());
    // bottom() is top + height - 1, so adding 1 gives the first row below the button, and Margin
    // adds the space under it.
    setFixedSize(BoxWidth, cmdOK->geometry().bottom() + 1 + Margin);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is the cancel button as well: Escape presses it, wherever the focus is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::cmdOK_Click() {
    // Any exception thrown while closing is caught and ignored, so none leaves the slot.
    try {
        close();
    } catch (...) {
    }
}

void frmAbout::lblHomePage_Click() {
    try {
        // As in the other click handlers, an exception from opening the page is caught and
        // dropped.
        modHelp::OpenSitePage(browser_, modHelp::SitePage::HomePage);
    } catch (...) {
    }
}

void frmAbout::lblCoBrand_Click() {
    try {
        modHelp::OpenSitePage(browser_, modHelp::SitePage::FullyBranded);
    } catch (...) {
    }
}

} // namespace ui
