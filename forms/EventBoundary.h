// The one place where a failure inside an event's handling stops: each toolkit runs every event
// it hands the program through atEventBoundary. An exception that gets this far is a fault of the
// program, not of the user or the platform (those are handled where they arise): it is reported
// on standard error, that event's handling ends where it failed, and the program goes on with
// its windows as they are.
#pragma once

#include <exception>
#include <string_view>

namespace forms {

// Writes one line naming the failure to standard error.
void reportEventFailure(std::string_view what) noexcept;

// Runs `handle`; returns false when it failed.
template <typename Handling> bool atEventBoundary(Handling&& handle) noexcept {
    try {
        handle();
        return true;
    } catch (const std::exception& failure) {
        reportEventFailure(failure.what());
    } catch (...) {
        reportEventFailure("an unknown exception");
    }
    return false;
}

} // namespace forms
