#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Today's date on the user's local calendar.
    virtual std::chrono::year_month_day today() const = 0;
    // A value that differs from one run to the next, for seeding the random source.
    virtual std::uint64_t seedValue() const = 0;
};

} // namespace platform
