#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace platform {

std::chrono::year_month_day Win32Clock::today() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return std::chrono::year_month_day{std::chrono::year{now.wYear}, std::chrono::month{now.wMonth},
                                       std::chrono::day{now.wDay}};
}

std::uint64_t Win32Clock::seedValue() const {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    // The process id in the high half, where the counter's fast-changing bits are not.
    return static_cast<std::uint64_t>(counter.QuadPart) ^ GetTickCount64() ^
           (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
}

} // namespace platform
