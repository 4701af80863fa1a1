/*
 * Reads the reminder date from the settings store and decides at start-up whether to ask about an
 * update. CheckUpdateReminder gets the stored text through storedReminderDate, which encodes the
 * key and decodes the value. It turns that text into a calendar date with parseReminderDate. It
 * writes today back through storeReminderDate as reminderDateText, either on a first start or
 * after the question. A SettingsError from either store call is caught there and ends the check
 * without a message.
 */
#include "shell/modUpdateReminder.h"

#include "links/modHelp.h"
#include "shell/modSettings.h"

#include <cstdio>

namespace modUpdateReminder {
namespace {

// The value of the digits text[from, from + count), or nullopt when one is not a digit.
std::optional<int> digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    // Callers keep from + count within the text: parseReminderDate has already checked that the
    // length is exactly 10.
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string storedReminderDate(platform::SettingsStore& settings) {
    return modSettings::DecodeSetting(settings.read(modSettings::ApplicationName,
                                                    modSettings::Section,
                                                    modSettings::EncodeSetting(ReminderKey)));
}

void storeReminderDate(platform::SettingsStore& settings, std::chrono::year_month_day date) {
    settings.write(modSettings::ApplicationName, modSettings::Section,
                   modSettings::EncodeSetting(ReminderKey),
                   modSettings::EncodeSetting(reminderDateText(date)));
}

} // namespace

std::string reminderDateText(std::chrono::year_month_day date) {
    // 32 bytes hold the longest form this format can print: a signed five-digit year with month
    // and day, such as -32767-12-31, is 12 characters plus the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::chrono::year_month_day> parseReminderDate(std::string_view text) {
    // The length and both dashes are checked first, so digits reads only the fixed positions 0 to
    // 3, 5 to 6 and 8 to 9.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() refuses a day the month lacks, such as month 2 with day 30, as well as month 0 or month
    // 13.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

void CheckUpdateReminder(platform::SettingsStore& settings, platform::MessageBoxes& messages,
                         const platform::Clock& clock, platform::Browser& browser) {
    const auto today = clock.today();
    try {
        const std::string stored = storedReminderDate(settings);
        if (stored.empty()) {
            storeReminderDate(settings, today);
            return;
        }
        const auto reminderDate = parseReminderDate(stored);
        if (!reminderDate) {
            return;
        }
        // The value is positive when the stored date lies after today. A date stored 20 days ago
        // gives -20, which is outside the quiet range, so the question is shown.
        const auto days =
            (std::chrono::sys_days{*reminderDate} - std::chrono::sys_days{today}).count();
        // A gap of exactly 14 days either way stays quiet; a gap of 15 days asks.
        if (days >= -QuietDays && days <= QuietDays) {
            return;
        }
        const auto answer =
            messages.show(platform::NoOwner, ReminderQuestion, platform::MessageIcon::Information,
                          platform::MessageButtons::YesNo);
        // Today is stored whatever the answer, so a No also puts off the next question. A write
        // that throws here skips opening the page.
        storeReminderDate(settings, today);
        if (answer == platform::MessageAnswer::Yes) {
            modHelp::OpenSitePage(browser, modHelp::SitePage::DownloadWebPage);
        }
    } catch (const platform::SettingsError&) {
        // The store failed: this start goes without the reminder.
    }
}

} // namespace modUpdateReminder
