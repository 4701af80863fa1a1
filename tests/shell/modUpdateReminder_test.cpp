#include "links/modHelp.h"
#include "platform/posix/IniSettingsStore.h"
#include "shell/modSettings.h"
#include "shell/modUpdateReminder.h"
#include "tests/fakes/Fakes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono;
using modSettings::EncodeSetting;
using modUpdateReminder::CheckUpdateReminder;
using modUpdateReminder::ParseReminderDate;
using modUpdateReminder::ReminderDateText;
using platform::MessageAnswer;

namespace {

const std::string App(modSettings::ApplicationName);
const std::string Section(modSettings::Section);

// Notes what the store holds at the moment the browser is asked to open a page.
class StoreWatchingBrowser final : public platform::Browser {
public:
    explicit StoreWatchingBrowser(platform::SettingsStore& store) : store_(store) {}
    void open(const std::string& address) override {
        opened.push_back(address);
        storedWhenOpened.push_back(
            modSettings::DecodeSetting(store_.read(App, Section, EncodeSetting("Duration"))));
    }
    std::vector<std::string> opened;
    std::vector<std::string> storedWhenOpened;

private:
    platform::SettingsStore& store_;
};

// Reads through to a real store; every write fails.
class UnwritableStore final : public platform::SettingsStore {
public:
    explicit UnwritableStore(platform::SettingsStore& store) : store_(store) {}
    std::string read(std::string_view application, std::string_view section,
                     std::string_view key) override {
        return store_.read(application, section, key);
    }
    void write(std::string_view, std::string_view, std::string_view, std::string_view) override {
        throw platform::SettingsError("read-only");
    }

private:
    platform::SettingsStore& store_;
};

class UpdateReminderTest : public testing::Test {
protected:
    std::string dateText(int daysFromToday) const {
        return ReminderDateText(year_month_day{sys_days{clock.date} + days{daysFromToday}});
    }
    std::string today() const { return dateText(0); }

    void storeRaw(const std::string& key, const std::string& value) {
        store.write(App, Section, key, value);
    }
    // The reminder date as the program reads it: encoded key, decoded value.
    std::string storedDate() {
        return modSettings::DecodeSetting(store.read(App, Section, EncodeSetting("Duration")));
    }
    QString iniPath() const {
        return QDir(folder.path()).filePath(QString::fromStdString(App) + ".ini");
    }
    QByteArray iniBytes() const {
        QFile file(iniPath());
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }

    void run(platform::SettingsStore& settings) {
        CheckUpdateReminder(settings, messages, clock, browser);
    }
    void run() { run(store); }

    QTemporaryDir folder;
    platform::IniSettingsStore store{folder.path().toStdString()};
    fakes::FakeMessageBoxes messages;
    fakes::FixedClock clock;
    StoreWatchingBrowser browser{store};
};

struct ReminderCase {
    const char* name;
    std::optional<int> storedDaysFromToday; // none: no entry yet
    MessageAnswer answer;                   // given when asked
    bool asks;
    bool opensPage;
};

class ReminderDates : public UpdateReminderTest,
                      public testing::WithParamInterface<ReminderCase> {};

TEST_P(ReminderDates, StoredDateDecidesQuestionWriteAndPage) {
    const ReminderCase& row = GetParam();
    if (row.storedDaysFromToday) {
        storeRaw(EncodeSetting("Duration"), EncodeSetting(dateText(*row.storedDaysFromToday)));
    }
    messages.answers = {row.answer};

    run();

    const bool firstRun = !row.storedDaysFromToday;
    if (row.asks) {
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, "There maybe an update to this software available\r"
                                          "Do you want to check for an update?");
        EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(messages.shown[0].buttons, platform::MessageButtons::YesNo);
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_EQ(storedDate(), row.asks || firstRun ? today() : dateText(*row.storedDaysFromToday));
    if (row.opensPage) {
        EXPECT_EQ(browser.opened,
                  std::vector{modHelp::PageAddress(modHelp::SitePage::DownloadWebPage)});
        EXPECT_EQ(browser.storedWhenOpened, std::vector{today()}) << "page opened before the write";
    } else {
        EXPECT_TRUE(browser.opened.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    UpdateReminder, ReminderDates,
    testing::Values(
        ReminderCase{"FirstRunStoresTodayWithoutAsking", std::nullopt, MessageAnswer::Yes, false,
                     false},
        ReminderCase{"FourteenDaysAgoIsQuiet", -14, MessageAnswer::Yes, false, false},
        ReminderCase{"FourteenDaysAheadIsQuiet", 14, MessageAnswer::Yes, false, false},
        ReminderCase{"SameDayIsQuiet", 0, MessageAnswer::Yes, false, false},
        ReminderCase{"FifteenDaysAgoYesOpensTheDownloadPage", -15, MessageAnswer::Yes, true, true},
        ReminderCase{"FifteenDaysAgoNoOpensNothing", -15, MessageAnswer::No, true, false},
        ReminderCase{"FifteenDaysAheadYesOpensTheDownloadPage", 15, MessageAnswer::Yes, true, true},
        ReminderCase{"FifteenDaysAheadNoOpensNothing", 15, MessageAnswer::No, true, false},
        ReminderCase{"YearsAgoAcrossLeapDaysAsks", -1000, MessageAnswer::No, true, false}),
    [](const testing::TestParamInfo<ReminderCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateReminderTest, DamagedDateAsksNothingAndWritesNothing) {
    const std::vector<std::string> damaged = {
        EncodeSetting("12/11/2026"),  // another date layout
        EncodeSetting("2026-02-30"),  // no such day
        EncodeSetting("2026-11-1"),   // short
        EncodeSetting("2026-11-01x"), // trailing junk
    };
    for (const std::string& value : damaged) {
        SCOPED_TRACE(value);
        storeRaw(EncodeSetting("Duration"), value);
        const QByteArray before = iniBytes();

        run();

        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(browser.opened.empty());
        EXPECT_EQ(iniBytes(), before);
    }
}

TEST_F(UpdateReminderTest, PlainKeyIsNotSeenAndTheEncodedEntryIsWritten) {
    storeRaw("Duration", dateText(-100));
    storeRaw("Duration", EncodeSetting(dateText(-100)));

    run();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(storedDate(), today());
    EXPECT_EQ(store.read(App, Section, "Duration"), EncodeSetting(dateText(-100)));
    // Application and section stay as they are; only the key and value are encoded.
    EXPECT_TRUE(
        QFile::exists(QDir(folder.path()).filePath("DuridOrurOviriViruvoVivaZuradevodi.ini")));
    EXPECT_TRUE(iniBytes().startsWith("[Settings]\n"));
}

TEST_F(UpdateReminderTest, UnwritableStoreStopsTheReminderAtTheWrite) {
    // A folder that cannot be created: it would lie inside a plain file.
    QFile plainFile(QDir(folder.path()).filePath("file"));
    ASSERT_TRUE(plainFile.open(QFile::WriteOnly));
    plainFile.close();
    platform::IniSettingsStore blocked(QDir(folder.path()).filePath("file/config").toStdString());

    run(blocked); // first run: the write fails, nothing else happens
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(browser.opened.empty());

    // Due for the question, but the new date cannot be stored: no page either.
    storeRaw(EncodeSetting("Duration"), EncodeSetting(dateText(-30)));
    UnwritableStore readOnly(store);
    messages.answers = {MessageAnswer::Yes};
    run(readOnly);
    EXPECT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(storedDate(), dateText(-30));
}

TEST_F(UpdateReminderTest, SettingsLockThatCannotBeTakenSkipsTheWriteAtOnce) {
    // A folder where the settings lock file belongs.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromStdString(App) + ".ini.lock"));
    QElapsedTimer timer;
    timer.start();
    run(); // first run: nothing stored, nothing shown
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(messages.shown.empty());

    ASSERT_TRUE(QDir(folder.path()).rmdir(QString::fromStdString(App) + ".ini.lock"));
    storeRaw(EncodeSetting("Duration"), EncodeSetting(dateText(-30)));
    const QByteArray before = iniBytes();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromStdString(App) + ".ini.lock"));
    messages.answers = {MessageAnswer::Yes};
    timer.restart();
    run(); // due: asked, but the new date cannot be stored
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(UpdateReminderTest, DamagedSettingsFileIsLeftAlone) {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    file.write("[Settings\n\x01\x02 garbage \"\n");
    file.close();
    const QByteArray before = iniBytes();

    run();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(iniBytes(), before);
}

TEST(ReminderDate, IsWrittenAndReadAsIsoText) {
    const year_month_day date{year{2026}, month{1}, day{5}};
    EXPECT_EQ(ReminderDateText(date), "2026-01-05");
    EXPECT_EQ(ParseReminderDate("2026-01-05"), date);
    EXPECT_EQ(ParseReminderDate("2024-02-29"), (year_month_day{year{2024}, month{2}, day{29}}));

    for (const char* text : {"2025-02-29", "2026-13-01", "2026-00-10", "2026-12-00", "2026-12-32",
                             "2026-1-05", "26-01-05", "2026/01/05", "2026-01-05 ", " 2026-01-05",
                             "+026-01-05", "2026-0x-05", "", "05.01.2026"}) {
        EXPECT_EQ(ParseReminderDate(text), std::nullopt) << text;
    }
}

} // namespace
