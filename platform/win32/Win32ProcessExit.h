#pragma once

#include "platform/ProcessExit.h"

#include <optional>

namespace platform {

// Ends the message loop of the calling thread, the one the windows live on, with the status
// through PostQuitMessage: a running loop gets WM_QUIT and ends. Should the loop not run yet, its
// first GetMessage() would end it at once; main() asks requestedStatus() and returns that
// instead of entering the loop.
class Win32ProcessExit final : public ProcessExit {
public:
    void exit(int status) override;
    std::optional<int> requestedStatus() const { return status_; }

private:
    std::optional<int> status_;
};

} // namespace platform
