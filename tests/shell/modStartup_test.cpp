/*
 * Checks the start-up sequence in StartApplication by passing one Journal wherever a platform
 * service is wanted, the fixed clock, and three callbacks that log "end", "main window" and
 * "cobrand". Every service call and callback lands in journal.steps, so each test compares the
 * whole list against the order it expects. Setting lockResult, failing or a stored reminder date
 * before start() chooses the path. Those paths are a second instance that stops at once, a lock
 * that cannot be set up, a step that throws, and a reminder that is due.
 */
#include "links/modHelp.h"
#include "shell/modSettings.h"
#include "shell/modStartup.h"
#include "shell/modUpdateReminder.h"
#include "tests/fakes/Fakes.h"

#include <gtest/gtest.h>

#include <map>

using platform::InstanceLock;

namespace {

// Stands in for every service start-up touches and writes each call into one journal, so the
// order of the steps can be read off. The step named in `failing` throws once it is logged.
class Journal final : public platform::InstanceLock,
                      public platform::MessageBoxes,
                      public platform::SettingsStore,
                      public platform::RandomSource,
                      public platform::Browser {
public:
    // Logs before returning, so the lock step shows in the journal even when the configured result
    // ends start-up.
    Result tryAcquire() override {
        log("lock");
        return lockResult;
    }
    platform::MessageAnswer show(platform::MessageOwner owner, std::string_view text,
                                 platform::MessageIcon icon,
                                 platform::MessageButtons buttons) override {
        log("box " + std::string(text));
        lastIcon = icon;
        lastOwner = owner.window;
        // Any question that is not an Ok box is answered Yes. This is why a due reminder goes on
        // to open the download page in the first test.
        return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                       : platform::MessageAnswer::Yes;
    }
    std::string read(std::string_view, std::string_view, std::string_view key) override {
        log("read");
        const auto entry = entries.find(std::string(key));
        // A missing key gives an empty string, which the reminder treats as a first run. It stores
        // today without asking, as the lock-unavailable test shows with "read" followed directly
        // by "write".
        return entry == entries.end() ? std::string() : entry->second;
    }
    void write(std::string_view, std::string_view, std::string_view key,
               std::string_view value) override {
        log("write");
        entries[std::string(key)] = std::string(value);
    }
    void seed(std::uint64_t) override { log("seed"); }
    // Not logged, so drawing random numbers never adds a step to the expected lists.
    float next() override { return 0.5F; }
    void open(const std::string& address) override { log("open " + address); }

    void log(const std::string& step) {
        steps.push_back(step);
        // The step is pushed before the throw, so a failing step still appears in the journal,
        // followed by whatever start-up does next.
        if (step == failing) {
            throw std::runtime_error("failed: " + step);
        }
    }

    Result lockResult = Result::Acquired;
    std::string failing;
    std::vector<std::string> steps;
    std::map<std::string, std::string> entries;
    platform::MessageIcon lastIcon{};
    // Starts non-null so a check for nullptr passes only if a box was really shown without an
    // owner.
    void* lastOwner = &lastIcon; // a box with no owner sets it to nullptr
};

class StartupTest : public testing::Test {
protected:
    void start() {
        modStartup::StartApplication(
            {journal, journal, journal, clock, journal, journal, [this] { journal.log("end"); },
             [this] { journal.log("main window"); }, [this] { journal.log("cobrand"); }});
    }
    // Journal ignores application and section, so only the encoded key matters here. For days = 20
    // the stored date is the clock's date minus 20 days, past the reminder's 14-day limit.
    void storeReminderDaysAgo(int days) {
        const auto date = std::chrono::year_month_day{std::chrono::sys_days{clock.date} -
                                                      std::chrono::days{days}};
        journal.entries[modSettings::EncodeSetting("Duration")] =
            modSettings::EncodeSetting(modUpdateReminder::reminderDateText(date));
    }

    Journal journal;
    fakes::FixedClock clock;
};

// Twenty days ago makes the reminder ask, and show() answers Yes. So the journal runs read,
// question, write and download page before the main window is built.
TEST_F(StartupTest, RunsTheStepsInOrderWithTheReminderBeforeTheMainWindow) {
    storeReminderDaysAgo(20);
    start();
    const std::vector<std::string> expected = {
        "lock",        "seed",
        "read",        "box " + std::string(modUpdateReminder::ReminderQuestion),
        "write",       "open " + modHelp::pageAddress(modHelp::SitePage::DownloadWebPage),
        "main window", "cobrand"};
    EXPECT_EQ(journal.steps, expected);
    // Before any window exists, the question belongs to none.
    EXPECT_EQ(journal.lastOwner, nullptr);
}

TEST_F(StartupTest, SecondInstanceSaysSoAndEndsWithoutWindowOrSettings) {
    // With another instance holding the lock, only the notice and the end callback follow. There
    // is no seed, settings access or window.
    journal.lockResult = InstanceLock::Result::HeldByAnother;
    start();
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"lock", "box Application is already running", "end"}));
    EXPECT_EQ(journal.lastIcon, platform::MessageIcon::Information);
    EXPECT_EQ(journal.lastOwner, nullptr);
}

TEST_F(StartupTest, LockThatCannotBeSetUpDoesNotStopTheProgram) {
    // An unavailable lock is treated like an acquired one. The run takes the first-run reminder
    // path (read, then write, no box) because entries starts empty.
    journal.lockResult = InstanceLock::Result::Unavailable;
    start();
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"lock", "seed", "read", "write",
                                                       "main window", "cobrand"}));
}

TEST_F(StartupTest, FailingStepIsSkippedAndStartUpGoesOn) {
    // Each row names the step that throws and the full journal expected afterwards. A failing read
    // skips the reminder's write, but every row still reaches "main window" and "cobrand". A
    // failing lock continues as a normal start, not as the second-instance path.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"seed", {"lock", "seed", "read", "write", "main window", "cobrand"}},
        {"read", {"lock", "seed", "read", "main window", "cobrand"}},
        {"write", {"lock", "seed", "read", "write", "main window", "cobrand"}},
        {"main window", {"lock", "seed", "read", "write", "main window", "cobrand"}},
        {"lock", {"lock", "seed", "read", "write", "main window", "cobrand"}},
    };
    for (const auto& [failing, expected] : cases) {
        SCOPED_TRACE(failing);
        // Reset per case so steps, entries and lockResult from the previous row do not carry over.
        journal = Journal{};
        journal.failing = failing;
        start();
        EXPECT_EQ(journal.steps, expected);
    }
}

} // namespace
