#include "app/modShutdown.h"

#include <algorithm>

namespace modShutdown {

Shutdown::Shutdown(ui::OpenWindows& windows, platform::ProcessExit& process)
    : windows_(windows), process_(process) {}

QWidget* Shutdown::nextToClose() const {
    for (QWidget* window : windows_.live()) {
        const bool closing =
            std::any_of(closing_.begin(), closing_.end(),
                        [window](const QPointer<QWidget>& closed) { return closed == window; });
        if (!closing) {
            return window;
        }
    }
    return nullptr;
}

void Shutdown::EndApplication() {
    // The list is asked afresh for every window: closing one may destroy another, or open a new
    // one (the main window opens the exit window), which is closed in its turn.
    while (!ended_) {
        QWidget* window = nextToClose();
        if (!window) {
            break;
        }
        closing_.emplace_back(window);
        try {
            window->close();
        } catch (...) {
            // A window that fails to close does not keep the others open.
        }
    }
    // The loop stops early when a window's close handling re-entered and ended the application.
    if (!ended_) {
        ended_ = true;
        process_.exit(0);
    }
}

void Shutdown::EndIfNoWindowShows() {
    const auto windows = windows_.live();
    if (std::none_of(windows.begin(), windows.end(),
                     [](const QWidget* window) { return window->isVisible(); })) {
        EndApplication();
    }
}

} // namespace modShutdown
