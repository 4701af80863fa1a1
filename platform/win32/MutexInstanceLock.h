#pragma once

#include "platform/InstanceLock.h"

#include <string>

namespace platform {

// A named mutex: the first process to create it holds the lock, and whoever creates it after
// finds it there. It lives as long as a handle to it is open, and the system closes a process's
// handles when the process ends, however it ends, so a crash leaves no stale lock behind. The
// handle is not inheritable: a program this process starts (the browser) never keeps the lock.
class MutexInstanceLock final : public InstanceLock {
public:
    // name: the mutex's name, UTF-8.
    explicit MutexInstanceLock(std::string name);
    ~MutexInstanceLock() override;
    MutexInstanceLock(const MutexInstanceLock&) = delete;
    MutexInstanceLock& operator=(const MutexInstanceLock&) = delete;

    Result tryAcquire() override;

    // "Local\<executable name>.SingleInstance": one per user session, where all of a user's
    // programs on one desktop run.
    static std::string defaultName();

private:
    std::string name_;
    void* handle_ = nullptr; // the mutex's HANDLE while the lock is held
};

} // namespace platform
