// The program as both systems run it: the platform's adapters, the windows' services, the
// questionnaire and the shell, wired together once. Each system's main() chooses its adapters and
// window factory, starts the application and runs its event loop.
#pragma once

#include "forms/Services.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessExit.h"
#include "platform/RandomSource.h"
#include "platform/SettingsStore.h"
#include "risk/modHeartAttack.h"
#include "shell/modShutdown.h"

namespace app {

// What a system provides: its adapters of the platform interfaces and its windows.
struct Adapters {
    platform::MessageBoxes& messages;
    platform::Browser& browser;
    platform::RandomSource& random;
    platform::Clock& clock;
    platform::InstanceLock& instanceLock;
    platform::SettingsStore& settings;
    platform::ProcessExit& processExit;
    forms::WindowFactory& factory;
};

// Lives as long as the event loop runs; the windows still open when it ends must be destroyed
// before it, since they use its services.
class Application {
public:
    explicit Application(const Adapters& adapters);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up: a second copy says so and ends; otherwise the random source is seeded, the
    // update reminder runs, the main window shows and picks its branding label.
    void start();

    // The safety net behind the windows' own close handling: ends the application when none of
    // its windows shows any more (the main window could not be made, or the last window closed
    // without ending it), so that no process stays behind without a window.
    void endIfNoWindowShows() { shutdown_.endIfNoWindowShows(); }

    forms::Services& services() { return services_; }

private:
    Adapters adapters_;
    modShutdown::OpenWindows windows_;
    modShutdown::Shutdown shutdown_;
    forms::Services services_;
    modHeartAttack::RiskSession session_;
};

} // namespace app
