#pragma once

#include "platform/Clock.h"

namespace platform {

// Today's date from the local calendar; the seed from the high-resolution clock.
class SystemClock final : public Clock {
public:
    std::chrono::year_month_day today() const override;
    std::uint64_t seedValue() const override;
};

} // namespace platform
