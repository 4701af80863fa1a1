#pragma once

namespace platform {

// Ends the process with an exit status: leaves the event loop when it runs, and otherwise keeps
// it from being entered at all.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    virtual void exit(int status) = 0;
};

} // namespace platform
