// Small helpers shared by the windows for fonts, colours, captions and placement.
#pragma once

#include "platform/MessageBoxes.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string_view>

namespace ui {

// Window layouts are drawn in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int twips(int value) {
    return value / 15;
}

QString qs(std::string_view utf8);

// Creates a control with the name the window's definition gives it, at its place when given.
template <typename Widget>
Widget* makeControl(QWidget* parent, const char* name, const QRect& geometry = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    if (geometry.isValid()) {
        widget->setGeometry(geometry);
    }
    return widget;
}

// A caption as a label shows it: "&&" becomes one "&", a single "&" (an access-key mark) is
// dropped.
QString labelCaption(const QString& caption);

// Tells assistive tools what a link-like label leads to: that a click opens a page in the web
// browser, and what the page holds where the label's own text does not say.
void describeLink(QWidget* label, const QString& page = {});

// The colours the windows share: the purple of the main window and the About box, and the yellow
// and white of their texts.
inline const QColor Purple(173, 118, 235);
inline const QColor Yellow(255, 255, 0);
inline const QColor White(255, 255, 255);

QFont verdana(qreal pointSize, bool bold = false, bool underline = false);

void setTextColour(QWidget* widget, const QColor& colour);
void setBackground(QWidget* widget, const QColor& colour);

// The application's icon, shown by every window.
QIcon applicationIcon();

// Makes `widget`'s window the owner of a message box.
inline platform::MessageOwner messageOwner(QWidget* widget) {
    return {widget->window()};
}

// Puts a top-level window in the middle of the screen it will show on.
void centreOnScreen(QWidget* window);

} // namespace ui
