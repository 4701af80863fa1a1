#pragma once

#include <string>

namespace platform {

// Opens a web address in the user's default browser without waiting for it. A launch that
// fails is ignored: the caller never hears of it. Only running out of memory before the launch
// throws; modHelp, through which every page opens, ignores that too.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& address) = 0;
};

} // namespace platform
