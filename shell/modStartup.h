// Start-up: the single-instance rule, seeding, the update reminder and the main window.
#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/SettingsStore.h"

#include <functional>
#include <string_view>

namespace modStartup {

inline constexpr std::string_view AlreadyRunningMessage = "Application is already running";

// What start-up works with. The main window comes from two callbacks so that start-up knows
// nothing of windows.
struct Startup {
    platform::InstanceLock& instanceLock;
    platform::MessageBoxes& messages;
    platform::SettingsStore& settings;
    platform::Clock& clock;
    platform::RandomSource& random;
    platform::Browser& browser;
    // Ends the application (EndApplication).
    std::function<void()> endApplication;
    // Creates the main window and shows it without making it modal.
    std::function<void()> showMainWindow;
    // Lets the main window pick the branding label that lies in front.
    std::function<void()> coBrandRandomize;
};

// When another instance runs: says so, ends the application and does nothing else. Otherwise
// seeds the random source from the clock, runs the update reminder, shows the main window and
// randomizes its branding, in that order; a step that throws is skipped and the next one runs.
void StartApplication(const Startup& startup);

} // namespace modStartup
