#include "shell/modShutdown.h"

#include <algorithm>

namespace modShutdown {

void OpenWindows::add(Window& window) {
    entries_.push_back({nextSerial_++, &window});
}

void OpenWindows::remove(const Window& window) {
    std::erase_if(entries_, [&window](const Entry& entry) { return entry.window == &window; });
}

std::vector<Window*> OpenWindows::live() const {
    std::vector<Window*> result;
    result.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        result.push_back(entry.window);
    }
    return result;
}

Shutdown::Shutdown(OpenWindows& windows, platform::ProcessExit& process)
    : windows_(windows), process_(process) {}

const OpenWindows::Entry* Shutdown::nextToClose() const {
    for (const auto& entry : windows_.entries()) {
        if (std::find(closing_.begin(), closing_.end(), entry.serial) == closing_.end()) {
            return &entry;
        }
    }
    return nullptr;
}

void Shutdown::EndApplication() {
    // The list is asked afresh for every window: closing one may destroy another, or open a new
    // one (the main window opens the exit window), which is closed in its turn.
    while (!ended_) {
        const OpenWindows::Entry* next = nextToClose();
        if (!next) {
            break;
        }
        Window* window = next->window;
        closing_.push_back(next->serial);
        try {
            window->closeWindow();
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

void Shutdown::endIfNoWindowShows() {
    const auto windows = windows_.live();
    if (std::none_of(windows.begin(), windows.end(),
                     [](const Window* window) { return window->isShowing(); })) {
        EndApplication();
    }
}

} // namespace modShutdown
