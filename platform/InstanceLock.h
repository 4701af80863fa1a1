#pragma once

namespace platform {

// Tells whether another instance of the program runs for the same user. The lock is held from a
// successful tryAcquire() until the object is destroyed or the process ends, however it ends.
class InstanceLock {
public:
    enum class Result {
        Acquired,      // no other instance runs; this process now holds the lock
        HeldByAnother, // another running instance holds it
        Unavailable,   // the lock could not be set up (no runtime folder, no lock file)
    };

    virtual ~InstanceLock() = default;
    virtual Result tryAcquire() = 0;
};

} // namespace platform
