#include "forms/EventBoundary.h"

#include "platform/AppInfo.h"

#include <cstdio>
#include <string>

namespace forms {

void reportEventFailure(std::string_view what) noexcept {
    try {
        const std::string line = std::string(platform::ExecutableName) +
                                 ": an event's handling failed: " + std::string(what) + "\n";
        std::fputs(line.c_str(), stderr);
    } catch (...) {
        std::fputs("an event's handling failed\n", stderr);
    }
}

} // namespace forms
