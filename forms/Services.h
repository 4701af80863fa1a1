// What the windows need from the rest of the program, handed to each window as it is created.
#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "shell/modShutdown.h"

#include <functional>
#include <stdexcept>

namespace modHeartAttack {
class RiskSession;
}

namespace forms {

class frmMain;

struct Services;

// How one window opens another: the front-end creates the window on screen with its behaviour.
class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    // The services every window is handed; they must be set before the first window opens.
    void setServices(Services& services) { services_ = &services; }

    // The main window, working on `session`, shown without making it modal. Returns its
    // behaviour, which lives until the window is destroyed.
    virtual frmMain& showMainWindow(modHeartAttack::RiskSession& session) = 0;
    // A fresh About box, shown modally: returns once it has closed and been destroyed.
    virtual void showAbout() = 0;
    // The exit window, shown without making it modal. With `takeFocus` it becomes the window the
    // user works in; otherwise it shows without taking the focus from another program.
    virtual void showExitWindow(bool takeFocus) = 0;

protected:
    // The services set; std::logic_error when there are none yet.
    Services& services() const;

private:
    Services* services_ = nullptr;
};

struct Services {
    platform::MessageBoxes& messages;
    platform::Browser& browser;
    platform::RandomSource& random;
    platform::Clock& clock;
    modShutdown::OpenWindows& windows;
    WindowFactory& factory;
    // Ends the application; handed in by the application shell.
    std::function<void()> endApplication;
};

inline Services& WindowFactory::services() const {
    if (!services_) {
        throw std::logic_error("WindowFactory: no services set");
    }
    return *services_;
}

} // namespace forms
