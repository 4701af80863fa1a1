#pragma once

#include "platform/Clock.h"

namespace platform {

// Today's date from the local time; the seed from the performance counter, the milliseconds
// since start-up and the process id.
class Win32Clock final : public Clock {
public:
    std::chrono::year_month_day today() const override;
    std::uint64_t seedValue() const override;
};

} // namespace platform
