// Keeps the program's fixed-size windows at their size on a Wayland desktop.
#pragma once

#include <QObject>

namespace ui {

// On Wayland the title bar is often drawn by Qt itself, with a maximise button on every window
// whatever the window asks for, and a compositor may also maximise a window from its own menus.
// A maximised window must take the size the compositor gives it; a fixed-size window cannot, and
// a strict compositor then ends the program's connection, which ends the program.
//
// Installed on the application on Wayland, the guard lets every fixed-size window (minimum size =
// maximum size) of the program take any size the window system asks for, and then puts it back:
// out of the maximised or full-screen state, and back to its own size after a resize. Not for X11,
// where the window manager keeps a window at the fixed size it asks for and offers no maximising.
class FixedSizeGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
