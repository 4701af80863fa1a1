#include "app/Application.h"
#include "forms/frmMain.h"
#include "tests/fakes/FakeFormView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class FakeInstanceLock final : public platform::InstanceLock {
public:
    Result tryAcquire() override { return result; }
    Result result = Result::Acquired;
};

class MemorySettingsStore final : public platform::SettingsStore {
public:
    std::string read(std::string_view, std::string_view, std::string_view key) override {
        const auto entry = entries.find(std::string(key));
        return entry == entries.end() ? std::string() : entry->second;
    }
    void write(std::string_view, std::string_view, std::string_view key,
               std::string_view value) override {
        entries[std::string(key)] = std::string(value);
    }
    std::map<std::string, std::string> entries;
};

// The whole program on fakes: what both systems' main() build, with fake adapters.
class ApplicationTest : public testing::Test {
protected:
    ~ApplicationTest() override {
        // The windows go before the application whose services they use, as in main().
        factory.mainWindow.reset();
    }

    fakes::FakeMessageBoxes messages;
    fakes::FakeBrowser browser;
    fakes::ScriptedRandom random;
    fakes::FixedClock clock;
    FakeInstanceLock instanceLock;
    MemorySettingsStore settings;
    fakes::FakeProcessExit processExit;
    fakes::FakeWindowFactory factory;
    app::Application program{
        {messages, browser, random, clock, instanceLock, settings, processExit, factory}};
};

TEST_F(ApplicationTest, ASecondCopySaysSoAndEndsWithoutAWindow) {
    instanceLock.result = platform::InstanceLock::Result::HeldByAnother;
    program.start();

    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, "Application is already running");
    EXPECT_EQ(messages.shown[0].owner, nullptr);
    EXPECT_EQ(processExit.statuses, std::vector<int>{0});
    EXPECT_EQ(factory.mainWindow, nullptr);
}

TEST_F(ApplicationTest, StartsTheMainWindowWithItsBrandingDrawnFromTheSeededSource) {
    random.values = {0.2F}; // 0.2 * 6 + 1 rounds to 2: the full-branding offer in front
    program.start();

    ASSERT_NE(factory.mainWindow, nullptr);
    EXPECT_EQ(random.seeds, std::vector<std::uint64_t>{clock.seed});
    EXPECT_EQ(factory.mainWindow->intCoBrandRandomNumber, 2);
    EXPECT_TRUE(
        factory.mainView->inFront(forms::frmMain::lblFullBrand, forms::frmMain::lblCobrand));
    EXPECT_TRUE(processExit.statuses.empty());
    // The update reminder ran: a first start stores today's date.
    EXPECT_EQ(settings.entries.size(), 1U);
}

TEST_F(ApplicationTest, TheWindowsShareItsServicesAndItsEnd) {
    random.values = {0.5F};
    program.start();

    // Closing the main window hands over to the exit window through the same factory.
    factory.mainView->close();
    EXPECT_EQ(factory.exitWindows, std::vector<bool>{true});
    EXPECT_TRUE(processExit.statuses.empty());

    // With no window left showing, the safety net ends the application once.
    program.endIfNoWindowShows();
    program.endIfNoWindowShows();
    EXPECT_EQ(processExit.statuses, std::vector<int>{0});
}

} // namespace
