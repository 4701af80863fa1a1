#pragma once

#include "platform/Browser.h"

namespace platform {

// Opens web addresses in the user's default browser. On Linux it starts xdg-open directly, with
// the address as its only argument: no shell ever sees the address. Elsewhere it asks
// QDesktopServices. It returns at once and never reports a failure.
class SystemBrowser final : public Browser {
public:
    // Only http and https addresses are opened; anything else (a local path, an option-like
    // text) is dropped, so the launcher can never be handed a file or a switch.
    void open(const std::string& address) noexcept override;
};

} // namespace platform
