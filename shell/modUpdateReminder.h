// The update reminder run at start-up: about every fifteen days it asks whether to check for an
// update, and opens the download page on Yes.
#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace modUpdateReminder {

// The question, its two sentences parted by one carriage return.
inline constexpr std::string_view ReminderQuestion =
    "There maybe an update to this software available\rDo you want to check for an update?";

// Name of the entry that holds the reminder date, before encoding.
inline constexpr std::string_view ReminderKey = "Duration";

// How many days the reminder date may lie before or after today without a question.
inline constexpr int QuietDays = 14;

// The reminder date as text: ISO 8601, yyyy-MM-dd, whatever the user's locale.
std::string reminderDateText(std::chrono::year_month_day date);
// Reads exactly that form back; nothing else (another layout, an invalid calendar date) reads.
std::optional<std::chrono::year_month_day> parseReminderDate(std::string_view text);

// Reads the reminder date. With none stored, stores today and asks nothing. With a date more
// than QuietDays away from today either way, asks the question, stores today, and on Yes then
// opens the download page. A store that cannot be read or holds no readable date stops the
// reminder with nothing shown or written; a store that cannot be written stops it at that write.
void CheckUpdateReminder(platform::SettingsStore& settings, platform::MessageBoxes& messages,
                         const platform::Clock& clock, platform::Browser& browser);

} // namespace modUpdateReminder
