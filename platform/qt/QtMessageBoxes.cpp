#include "platform/qt/QtMessageBoxes.h"

#include "platform/AppInfo.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

namespace platform {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A carriage return, alone or before a line feed, starts a new line; Qt's plain text breaks lines
// at line feeds only.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box is as wide as its message, and a short message leaves too little title bar for the
// caption: the window manager would cut it short. Widen the box to hold the caption in a bold face
// beside the title bar's icon and buttons.
void makeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBarExtras = 4 * 24 + 2 * 12; // icon, three buttons, the ends of the bar
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarExtras;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

MessageAnswer QtMessageBoxes::show(MessageOwner owner, std::string_view text, MessageIcon icon,
                                   MessageButtons buttons) {
    // As the owner's child the box is a dialog of the owner's window: the window manager keeps it
    // above that window, and Qt centres it there and gives the focus back to the window's control
    // that had it when it closes.
    QWidget* parent = owner.window ? static_cast<QWidget*>(owner.window)->window() : nullptr;
    QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Information,
                    fromUtf8(ApplicationTitle), withLineFeeds(fromUtf8(text)),
                    QMessageBox::NoButton, parent);
    box.setObjectName("messageBox");
    // Not every window manager stacks a dialog above an always-on-top owner: the box stays on top
    // of its own accord then. A box of no window (before the first window shows, or a second copy
    // telling the user it ends) must not open behind any window, another program's always-on-top
    // one included, or the user would never see what the program waits for: it is kept on top of
    // every window.
    if (!parent || parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.setTextFormat(Qt::PlainText);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    makeRoomForCaption(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace platform
