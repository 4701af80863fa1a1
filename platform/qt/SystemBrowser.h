#pragma once

#include "platform/Browser.h"

namespace platform {

// Opens web addresses in the user's default browser. On Linux it starts xdg-open directly, with
// the address as its only argument: no shell ever sees the address. Elsewhere it asks
// QDesktopServices. It returns at once and never reports a failure.
class SystemBrowser final : public Browser {
public:
    // Only web addresses are opened (isWebAddress in platform/WebAddress.h).
    void open(const std::string& address) override;
};

} // namespace platform
