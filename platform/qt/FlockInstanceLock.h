#pragma once

#include "platform/InstanceLock.h"

#include <string>

namespace platform {

// An exclusive flock() on a lock file. The kernel drops it when the process ends, however it
// ends, so a crash leaves no stale lock behind. The file is opened close-on-exec: a program this
// process starts (the browser) never inherits the lock. The file itself is never removed, since
// removing it would let a third instance lock a fresh file while the second still holds the old.
class FlockInstanceLock final : public InstanceLock {
public:
    explicit FlockInstanceLock(std::string path);
    ~FlockInstanceLock() override;
    FlockInstanceLock(const FlockInstanceLock&) = delete;
    FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;

    Result tryAcquire() override;

    // The current user's lock file in the user's runtime folder; empty when there is none.
    static std::string defaultPath();

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace platform
