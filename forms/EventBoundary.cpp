#include "forms/EventBoundary.h"

#include "platform/AppInfo.h"

#include <cstdio>
#include <initializer_list>

namespace forms {

void reportEventFailure(std::string_view what) noexcept {
    // Written in pieces, without building a string: the failure may be that memory ran out.
    for (const std::string_view part :
         {platform::ExecutableName, std::string_view(": an event's handling failed: "), what,
          std::string_view("\n")}) {
        std::fwrite(part.data(), 1, part.size(), stderr);
    }
}

} // namespace forms
