// Small helpers shared by the Qt windows for texts, colours, the icon and placement.
#pragma once

#include "platform/MessageBoxes.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <string_view>

namespace ui {

QString qs(std::string_view utf8);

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
