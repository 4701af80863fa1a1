#pragma once

#include "platform/Browser.h"

namespace platform {

// Opens web addresses with the shell (ShellExecute), which hands them to the program the user
// chose for web pages. It returns at once and never reports a failure.
class ShellBrowser final : public Browser {
public:
    // Only web addresses are opened (IsWebAddress in platform/WebAddress.h). The shell starts the
    // browser through a command line, so the address goes with its unsafe bytes percent-encoded
    // (EscapeUnsafeBytes): the browser gets the whole address as one argument and reads the same
    // page from it.
    void open(const std::string& address) noexcept override;
};

} // namespace platform
