#include "shell/modStartup.h"

#include "shell/modUpdateReminder.h"

namespace modStartup {
namespace {

// Runs one start-up step; a step that fails is skipped and start-up goes on without it.
template <typename Step> void guarded(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

// A lock that cannot even be asked keeps nobody from working: the program then runs unguarded.
bool anotherInstanceRuns(platform::InstanceLock& lock) {
    bool heldByAnother = false;
    guarded([&] {
        heldByAnother = lock.tryAcquire() == platform::InstanceLock::Result::HeldByAnother;
    });
    return heldByAnother;
}

} // namespace

void StartApplication(const Startup& startup) {
    if (anotherInstanceRuns(startup.instanceLock)) {
        startup.messages.show(platform::NoOwner, AlreadyRunningMessage,
                              platform::MessageIcon::Information, platform::MessageButtons::Ok);
        startup.endApplication();
        return;
    }
    guarded([&] { startup.random.seed(startup.clock.seedValue()); });
    guarded([&] {
        modUpdateReminder::CheckUpdateReminder(startup.settings, startup.messages, startup.clock,
                                               startup.browser);
    });
    guarded([&] { startup.showMainWindow(); });
    guarded([&] { startup.coBrandRandomize(); });
}

} // namespace modStartup
