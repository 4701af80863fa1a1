#include "ui/qt/FixedSizeGuard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
const QSize Unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

bool isFixedSize(const QWidget* widget) {
    return widget->minimumSize() == widget->maximumSize();
}

// Lets the window of a fixed-size widget take any size the window system gives it.
void unbound(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (window && isFixedSize(widget) && window->maximumSize() != Unbounded) {
        window->setMaximumSize(Unbounded);
    }
}

} // namespace

bool FixedSizeGuard::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((type != QEvent::Show && type != QEvent::WindowStateChange && type != QEvent::Resize) ||
        !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    QWindow* window = widget->windowHandle();
    if (!widget->isWindow() || !window) {
        return false;
    }
    if (type == QEvent::Show) {
        // A message box sets its size limits only as it shows: look again once it has.
        unbound(widget);
        QTimer::singleShot(0, widget, [widget] { unbound(widget); });
    } else if (!isFixedSize(widget)) {
        return false;
    } else if (window->windowStates() & Enlarged) {
        // Back to normal once the window has taken the enlarged state the window system gave it.
        QTimer::singleShot(
            0, window, [window] { window->setWindowStates(window->windowStates() & ~Enlarged); });
    } else if (type == QEvent::Resize) {
        // Limits set anew come with a new size: lift them again.
        unbound(widget);
        if (widget->size() != widget->minimumSize()) {
            // A maximised window learns of its new size before it learns of its new state:
            // decide once both have arrived, as a maximised window must keep the size it was given.
            QTimer::singleShot(0, widget, [widget, window] {
                if (!(window->windowStates() & Enlarged)) {
                    widget->resize(widget->minimumSize());
                }
            });
        }
    }
    return false;
}

} // namespace ui
