#include "platform/qt/QtMessageBoxes.h"

#include "platform/AppInfo.h"

#include <QMessageBox>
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
    // of its own accord then.
    if (parent && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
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
