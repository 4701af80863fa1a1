// Shutdown: the one way the application ends, and the list of open windows it walks.
#pragma once

#include "platform/ProcessExit.h"

#include <cstdint>
#include <vector>

namespace modShutdown {

// A window of the program as the shutdown sees it.
class Window {
public:
    // Closes the window as its close box does: its own close handling runs.
    virtual void closeWindow() = 0;
    virtual bool isShowing() const = 0;

protected:
    ~Window() = default;
};

// Every window of the program that exists, in the order of creation. A window adds itself when it
// is created and removes itself when it is destroyed.
class OpenWindows {
public:
    void add(Window& window);
    void remove(const Window& window);
    std::vector<Window*> live() const;

    struct Entry {
        std::uint64_t serial; // tells windows apart even when one takes a destroyed one's place
        Window* window;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 0;
};

class Shutdown {
public:
    Shutdown(OpenWindows& windows, platform::ProcessExit& process);

    // Closes every open window in the order of creation, each one once, and ends the process
    // with status 0. A window's own close handling may call it again: that inner call skips the
    // windows already being closed, closes the rest and ends the process; the outer call then
    // stops. Once the process has been ended, a further call does nothing.
    void EndApplication();

    // The safety net behind the windows' own close handling: ends the application when none of
    // its windows is showing any more.
    void endIfNoWindowShows();

    bool ended() const { return ended_; }

private:
    // The first open window, in the order of creation, that this routine has not yet closed.
    const OpenWindows::Entry* nextToClose() const;

    OpenWindows& windows_;
    platform::ProcessExit& process_;
    std::vector<std::uint64_t> closing_;
    bool ended_ = false;
};

} // namespace modShutdown
