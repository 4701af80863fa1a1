/*
 * Tests CheckUpdateReminder against an in-memory settings store, fake message boxes, a fixed clock
 * and a browser that notes the stored date at the moment it opens a page. A table of stored dates
 * relative to the clock's day pins the rule: within 14 days either way nothing happens, 15 or more
 * days away asks a Yes/No question, Yes opens the download page, and asking or a first run stores
 * today. Other tests cover damaged date text, an entry under the unencoded key, stores whose reads
 * or writes throw, and the date's text form.
 */
#include "links/modHelp.h"
#include "shell/modSettings.h"
#include "shell/modUpdateReminder.h"
#include "tests/fakes/Fakes.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>

using namespace std::chrono;
using modSettings::EncodeSetting;
using modUpdateReminder::CheckUpdateReminder;
using modUpdateReminder::parseReminderDate;
using modUpdateReminder::reminderDateText;
using platform::MessageAnswer;

namespace {

// Copied into std::string so they can form the tuple keys of MemoryStore::Entries.
const std::string App(modSettings::ApplicationName);
const std::string Section(modSettings::Section);

// Settings in memory, by application, section and key. Reads or writes can be made to fail as a
// store fails that cannot open, parse or save its data.
class MemoryStore final : public platform::SettingsStore {
public:
    using Entries = std::map<std::tuple<std::string, std::string, std::string>, std::string>;

    // Throws before looking anything up when readsFail is set. An absent entry reads as an empty
    // string.
    std::string read(std::string_view application, std::string_view section,
                     std::string_view key) override {
        if (readsFail) {
            throw platform::SettingsError("cannot be read");
        }
        const auto entry =
            entries.find({std::string(application), std::string(section), std::string(key)});
        return entry == entries.end() ? std::string() : entry->second;
    }
    void write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override {
        if (writesFail) {
            throw platform::SettingsError("cannot be saved");
        }
        // Overwrites any earlier value under the same three-part key, so repeated writes never add
        // entries.
        entries[{std::string(application), std::string(section), std::string(key)}] = value;
    }

    Entries entries;
    bool readsFail = false;
    bool writesFail = false;
};

// Notes what the store holds at the moment the browser is asked to open a page.
class StoreWatchingBrowser final : public platform::Browser {
public:
    explicit StoreWatchingBrowser(MemoryStore& store) : store_(store) {}
    void open(const std::string& address) override {
        opened.push_back(address);
        // Looks up the same encoded key the reminder uses. If the write has already happened when
        // the page opens, this records today's date.
        const auto entry = store_.entries.find({App, Section, EncodeSetting("Duration")});
        storedWhenOpened.push_back(
            entry == store_.entries.end() ? "" : modSettings::DecodeSetting(entry->second));
    }
    std::vector<std::string> opened;
    std::vector<std::string> storedWhenOpened;

private:
    MemoryStore& store_;
};

class UpdateReminderTest : public testing::Test {
protected:
    std::string dateText(int daysFromToday) const {
        // Negative counts lie in the past. Going through sys_days lets the day count cross month
        // and year borders, so -15 from the 3rd of a month lands in the previous month.
        return reminderDateText(year_month_day{sys_days{clock.date} + days{daysFromToday}});
    }
    std::string today() const { return dateText(0); }

    // The reminder date where the program keeps it: encoded key and value, in its own
    // application's settings section.
    void storeDate(const std::string& text) {
        // The value is encoded as given, even damaged text, so the reminder decodes exactly what
        // the test wrote.
        store.entries[{App, Section, EncodeSetting("Duration")}] = EncodeSetting(text);
    }
    std::optional<std::string> storedDate() const {
        const auto entry = store.entries.find({App, Section, EncodeSetting("Duration")});
        if (entry == store.entries.end()) {
            // nullopt means nothing was ever written, which differs from an entry holding an empty
            // string.
            return std::nullopt;
        }
        return modSettings::DecodeSetting(entry->second);
    }

    void run() { CheckUpdateReminder(store, messages, clock, browser); }

    MemoryStore store;
    fakes::FakeMessageBoxes messages;
    fakes::FixedClock clock;
    // Declared after store so that store is already constructed when the browser binds its
    // reference to it.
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
        storeDate(dateText(*row.storedDaysFromToday));
    }
    // Only one answer is scripted; every row shows at most one box.
    messages.answers = {row.answer};

    run();

    const bool firstRun = !row.storedDaysFromToday;
    if (row.asks) {
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, "There maybe an update to this software available\r"
                                          "Do you want to check for an update?");
        EXPECT_EQ(messages.shown[0].owner, nullptr);
        EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(messages.shown[0].buttons, platform::MessageButtons::YesNo);
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }
    // Today is expected whenever the question was asked, whatever the answer, and on a first run.
    // Otherwise the stored date stays. For example, -14 keeps dateText(-14), while -15 answered No
    // becomes today.
    EXPECT_EQ(storedDate(), row.asks || firstRun ? today() : dateText(*row.storedDaysFromToday));
    // Writing today replaces the one entry under the encoded key rather than adding a second.
    EXPECT_EQ(store.entries.size(), 1U) << "one entry, under the encoded key";
    if (row.opensPage) {
        EXPECT_EQ(browser.opened,
                  std::vector{modHelp::pageAddress(modHelp::SitePage::DownloadWebPage)});
        // A stored value of today at the moment of opening shows the write had already taken
        // place.
        EXPECT_EQ(browser.storedWhenOpened, std::vector{today()}) << "page opened before the write";
    } else {
        EXPECT_TRUE(browser.opened.empty());
    }
}

// The rows pin the boundary at 14 versus 15 days on both sides of today, plus a first run and a
// date 1000 days back. The lambda turns each row's name into the test's name suffix.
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
    // Each text fails to parse, so the reminder neither asks nor writes. Comparing against the
    // entries taken just before run() proves nothing was written.
    for (const std::string damaged : {
             "12/11/2026",  // another date layout
             "2026-02-30",  // no such day
             "2026-11-1",   // short
             "2026-11-01x", // trailing junk
         }) {
        SCOPED_TRACE(damaged);
        // Overwrites the same key each time, so only the current damaged text is in the store.
        storeDate(damaged);
        const MemoryStore::Entries before = store.entries;

        run();

        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(browser.opened.empty());
        EXPECT_EQ(store.entries, before);
    }
}

TEST_F(UpdateReminderTest, PlainKeyIsNotSeenAndTheEncodedEntryIsWritten) {
    // An entry under the plain key, 100 days old, would be due if it were read.
    store.entries[{App, Section, "Duration"}] = EncodeSetting(dateText(-100));

    // The plain entry is not found, so this behaves as a first run: no question, and today is
    // written under the encoded key.
    run();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(storedDate(), today());
    // The plain entry is left exactly as it was.
    EXPECT_EQ(store.entries.at({App, Section, "Duration"}), EncodeSetting(dateText(-100)));
    // Application and section stay as they are; only the key and value are encoded.
    EXPECT_TRUE(store.entries.contains(
        {"DuridOrurOviriViruvoVivaZuradevodi", "Settings", EncodeSetting("Duration")}));
}

// A read that throws ends the reminder before any comparison. The 30-day-old date, which would
// otherwise be due, stays untouched.
TEST_F(UpdateReminderTest, StoreThatCannotBeReadStopsTheReminderWithNothingShownOrWritten) {
    storeDate(dateText(-30));
    store.readsFail = true;
    messages.answers = {MessageAnswer::Yes};

    run();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(storedDate(), dateText(-30));
}

TEST_F(UpdateReminderTest, StoreThatCannotBeWrittenStopsTheReminderAtTheWrite) {
    store.writesFail = true;
    // On a first run the write is the only action, so its failure leaves the store empty and shows
    // nothing.
    run(); // first run: the write fails, nothing else happens
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(storedDate(), std::nullopt);

    // Due for the question, but the new date cannot be stored: no page either.
    storeDate(dateText(-30));
    messages.answers = {MessageAnswer::Yes};
    // The question is still asked because asking comes before the write. The failed write then
    // stops the page from opening, which shows the page is opened only after a successful write.
    run();
    EXPECT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(storedDate(), dateText(-30));
}

TEST(ReminderDate, IsWrittenAndReadAsIsoText) {
    const year_month_day date{year{2026}, month{1}, day{5}};
    // Month and day are zero-padded to two digits in year-month-day order.
    EXPECT_EQ(reminderDateText(date), "2026-01-05");
    EXPECT_EQ(parseReminderDate("2026-01-05"), date);
    // 2024 is a leap year, so 29 February parses.
    EXPECT_EQ(parseReminderDate("2024-02-29"), (year_month_day{year{2024}, month{2}, day{29}}));

    // These are rejected: a day that does not exist (2025 has no 29 February), month or day out of
    // range, unpadded fields, a two-digit year, another separator, surrounding spaces, a sign, a
    // non-digit, empty text and a day-first layout.
    for (const char* text : {"2025-02-29", "2026-13-01", "2026-00-10", "2026-12-00", "2026-12-32",
                             "2026-1-05", "26-01-05", "2026/01/05", "2026-01-05 ", " 2026-01-05",
                             "+026-01-05", "2026-0x-05", "", "05.01.2026"}) {
        EXPECT_EQ(parseReminderDate(text), std::nullopt) << text;
    }
}

} // namespace
