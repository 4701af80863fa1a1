/*
 * Holds a named Windows mutex as the single-instance lock: tryAcquire creates it once and keeps
 * its handle until destruction, and closing the handle releases the lock.
 */
#include "platform/win32/MutexInstanceLock.h"

#include "platform/AppInfo.h"
#include "platform/win32/WindowsText.h"

#include <windows.h>

namespace platform {

MutexInstanceLock::MutexInstanceLock(std::string name) : name_(std::move(name)) {}

MutexInstanceLock::~MutexInstanceLock() {
    if (handle_) {
        CloseHandle(handle_);
    }
}

InstanceLock::Result MutexInstanceLock::tryAcquire() {
    // Calls after a success create no second handle.
    if (handle_) {
        return Result::Acquired;
    }
    if (name_.empty()) {
        return Result::Unavailable;
    }
    const std::wstring name = win32::WideFromUtf8(name_);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) {
        // Among others: a mutex of that name made by another user, which this one may not open.
        return Result::Unavailable;
    }
    // Creating a mutex that already exists still yields a handle to it; closing that handle at
    // once leaves the other process as the only holder.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return Result::HeldByAnother;
    }
    handle_ = mutex;
    return Result::Acquired;
}

std::string MutexInstanceLock::defaultName() {
    return "Local\\" + std::string(ExecutableName) + ".SingleInstance";
}

} // namespace platform
