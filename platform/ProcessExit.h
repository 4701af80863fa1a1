#pragma once

#include <functional>
#include <optional>

namespace platform {

// Ends the process with an exit status: leaves the event loop when it runs, and otherwise keeps
// it from being entered at all.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    virtual void exit(int status) = 0;
};

// The process exit of both toolkits: remembers the status and asks the toolkit to leave its
// event loop (QCoreApplication::exit, PostQuitMessage). Before the loop runs, that request does
// nothing (Qt) or ends the first wait at once (Win32); main() asks requestedStatus() and returns
// it instead of entering the loop.
class EventLoopExit final : public ProcessExit {
public:
    explicit EventLoopExit(std::function<void(int status)> leaveEventLoop)
        : leaveEventLoop_(std::move(leaveEventLoop)) {}

    void exit(int status) override {
        status_ = status;
        leaveEventLoop_(status);
    }
    std::optional<int> requestedStatus() const { return status_; }

private:
    std::function<void(int status)> leaveEventLoop_;
    std::optional<int> status_;
};

} // namespace platform
