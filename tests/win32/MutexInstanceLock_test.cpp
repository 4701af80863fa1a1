/*
 * Tests the single-instance lock built on a named Windows mutex, whose tryAcquire answers
 * Acquired, HeldByAnother or Unavailable. The answer is checked against a second lock object of
 * the same name, a mutex made with the raw API, names the system rejects, and a child process that
 * holds the lock until it is killed. main serves both sides: given "--hold-lock NAME EVENT" it
 * runs holdLock as the child instead of the tests.
 */
#include "platform/win32/MutexInstanceLock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::InstanceLock;
using platform::MutexInstanceLock;

namespace {

// A name of this process's own, so that parallel runs of the test never meet.
std::string uniqueName(const char* what) {
    // The "Local\\" prefix keeps the test's mutex in the session's namespace, as the program's own
    // name does.
    return std::string("Local\\MutexInstanceLockTest.") + what + "." +
           std::to_string(GetCurrentProcessId());
}

TEST(MutexInstanceLock, ASecondLockIsRefusedUntilTheFirstIsGone) {
    const std::string name = uniqueName("objects");
    auto first = std::make_unique<MutexInstanceLock>(name);
    MutexInstanceLock second(name);
    // Asking again on the object that holds the lock still answers Acquired, so repeated calls by
    // the holder do no harm.
    EXPECT_EQ(first->tryAcquire(), InstanceLock::Result::Acquired);
    EXPECT_EQ(first->tryAcquire(), InstanceLock::Result::Acquired);
    // The second object is refused on every try, not just the first.
    EXPECT_EQ(second.tryAcquire(), InstanceLock::Result::HeldByAnother);
    EXPECT_EQ(second.tryAcquire(), InstanceLock::Result::HeldByAnother);
    // Destroying the holder frees the name; the lock lasts as long as the object, not as long as a
    // call.
    first.reset();
    EXPECT_EQ(second.tryAcquire(), InstanceLock::Result::Acquired);
}

// The program's own name lies in the namespace of the user's session, and a mutex of that name,
// whoever made it, means another instance runs.
TEST(MutexInstanceLock, TheProgramsLockIsOnePerSession) {
    const std::string name = MutexInstanceLock::defaultName();
    EXPECT_EQ(name, "Local\\DuridOrurOviriViruvoVivaZuradevodi.SingleInstance");

    // The raw mutex is made without an owner, so its mere existence under the name is enough to
    // make the lock answer HeldByAnother.
    HANDLE other =
        CreateMutexW(nullptr, FALSE, L"Local\\DuridOrurOviriViruvoVivaZuradevodi.SingleInstance");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(MutexInstanceLock(name).tryAcquire(), InstanceLock::Result::HeldByAnother);
    CloseHandle(other);

    MutexInstanceLock lock(name);
    ASSERT_EQ(lock.tryAcquire(), InstanceLock::Result::Acquired);
    // After acquiring, the mutex opens under the "Local\\" name but not under "Global\\", which
    // shows it is scoped to the session.
    HANDLE local =
        OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\DuridOrurOviriViruvoVivaZuradevodi.SingleInstance");
    EXPECT_NE(local, nullptr);
    CloseHandle(local);
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE,
                         L"Global\\DuridOrurOviriViruvoVivaZuradevodi.SingleInstance"),
              nullptr);
}

TEST(MutexInstanceLock, ANameThatCannotBeAMutexLeavesTheLockUnavailable) {
    // An empty name, a backslash inside a Local name and an unknown namespace prefix all fail at
    // creation, which reads as Unavailable rather than HeldByAnother.
    for (const char* name : {"", "Local\\Folder\\Inside", "NoSuchNamespace\\Lock"}) {
        EXPECT_EQ(MutexInstanceLock(name).tryAcquire(), InstanceLock::Result::Unavailable) << name;
    }
}

// Started as this test program with "--hold-lock NAME EVENT": takes the lock, reports whether it
// got it through the event and waits to be ended.
int holdLock(const std::string& name, const std::string& event) {
    MutexInstanceLock lock(name);
    const bool acquired = lock.tryAcquire() == InstanceLock::Result::Acquired;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, event.c_str());
    // On failure the child exits without signalling, so the parent is woken by the process handle
    // instead of the event.
    if (!acquired || !ready) {
        return 1;
    }
    SetEvent(ready);
    // Keeps the child alive, holding the lock, until the parent terminates it.
    Sleep(60000);
    return 0;
}

TEST(MutexInstanceLock, AProcessThatDiesLeavesNoLockBehind) {
    const std::string name = uniqueName("process");
    const std::string event = name + ".ready";
    // A manual-reset event, created unsignalled; the child opens it by name because no handles are
    // inherited.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(ready, nullptr);

    char program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    std::string commandLine =
        "\"" + std::string(program) + "\" --hold-lock \"" + name + "\" \"" + event + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child));
    HANDLE waits[] = {ready, child.hProcess};
    // Wakes on whichever comes first, within 20 seconds: WAIT_OBJECT_0 is the event, while
    // WAIT_OBJECT_0 + 1 means the child ended first.
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, 20000);
    EXPECT_EQ(woken, WAIT_OBJECT_0) << "the child did not take the lock";

    MutexInstanceLock lock(name);
    // Only when the child has reported holding the lock does a refusal here prove anything.
    if (woken == WAIT_OBJECT_0) {
        EXPECT_EQ(lock.tryAcquire(), InstanceLock::Result::HeldByAnother);
    }
    // The child is killed without releasing anything itself; once it has ended, the system has
    // closed its handles and the name is free.
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, 20000);
    EXPECT_EQ(lock.tryAcquire(), InstanceLock::Result::Acquired);

    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(ready);
}

} // namespace

int main(int argc, char** argv) {
    // Checked before InitGoogleTest, so the child never runs the tests.
    if (argc == 4 && std::string(argv[1]) == "--hold-lock") {
        return holdLock(argv[2], argv[3]);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
