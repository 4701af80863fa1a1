#pragma once

#include "platform/ProcessExit.h"

#include <optional>

namespace platform {

// Leaves Qt's event loop with the status. Before the loop runs, QCoreApplication::exit() does
// nothing, so main() asks requestedStatus() and returns it instead of entering the loop.
class QtProcessExit final : public ProcessExit {
public:
    void exit(int status) override;
    std::optional<int> requestedStatus() const { return status_; }

private:
    std::optional<int> status_;
};

} // namespace platform
