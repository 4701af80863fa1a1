/*
 * Adapts the Qt current date and the standard high-resolution clock to the Clock interface,
 * reading each value afresh on every call.
 */
#include "platform/qt/SystemClock.h"

#include <QDate>

namespace platform {

std::chrono::year_month_day SystemClock::today() const {
    const QDate date = QDate::currentDate();
    return std::chrono::year_month_day{std::chrono::year{date.year()},
                                       std::chrono::month{static_cast<unsigned>(date.month())},
                                       std::chrono::day{static_cast<unsigned>(date.day())}};
}

std::uint64_t SystemClock::seedValue() const {
    // The clock's tick count since its epoch, converted to unsigned.
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace platform
