/*
 * Implements the shared window helpers: turning UTF-8 text into Qt strings, reducing captions to
 * what a label shows, building fonts, recolouring widgets, describing link labels to assistive
 * tools, assembling the application icon from resource files and centring a window. Each colour
 * helper copies the widget's palette, changes only its own roles and sets the copy back, so the
 * widget keeps every other role it already had.
 */
#include "ui/WindowLook.h"

#include "platform/AppInfo.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace ui {

QString qs(std::string_view utf8) {
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString labelCaption(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "Save && &Exit" becomes "Save & Exit": the pair keeps one "&", and the lone "&" before
        // "E" is skipped. A trailing single "&" is also dropped.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

void describeLink(QWidget* label, const QString& page) {
    const QString opens = QStringLiteral("Opens in your web browser");
    // With no page text the description is just the sentence; otherwise it reads "<page>. Opens in
    // your web browser".
    label->setAccessibleDescription(page.isEmpty() ? opens : page + QStringLiteral(". ") + opens);
}

QFont verdana(qreal pointSize, bool bold, bool underline) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // Setting both roles makes the colour apply to label text and to text drawn in input-style
    // widgets.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    // A child widget does not paint its Window role unless it fills its own background, so the
    // colour would not show without this.
    widget->setAutoFillBackground(true);
}

QIcon applicationIcon() {
    // A window hands every size of its icon to the window system when it is created, so the icon
    // holds only the sizes a window needs; the desktop takes larger ones from the installed icon.
    QIcon icon;
    for (const int size : platform::WindowIconSizes) {
        const QString file = QStringLiteral(":/icons/%1.png").arg(size);
        // Sizes with no matching resource file are skipped, so the icon may hold fewer sizes than
        // listed, or none.
        if (QFile::exists(file)) {
            icon.addFile(file, QSize(size, size));
        }
    }
    return icon;
}

void centreOnScreen(QWidget* window) {
    // A window that has not been shown may have no screen yet, so the primary screen is used
    // instead. With neither, the window stays where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace ui
