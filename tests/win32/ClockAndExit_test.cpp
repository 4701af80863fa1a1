#include "platform/ProcessExit.h"
#include "platform/win32/Win32Clock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

namespace {

TEST(Win32Clock, TodayIsTheLocalDateOfTheCRuntime) {
    platform::Win32Clock clock;
    // Read twice around the clock, should midnight pass in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::time_t now = std::time(nullptr);
        const std::tm local = *std::localtime(&now);
        const auto today = clock.today();
        const std::chrono::year_month_day expected{
            std::chrono::year{local.tm_year + 1900},
            std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
            std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
        if (today == expected) {
            return;
        }
    }
    ADD_FAILURE() << "today() is not the local date";
}

TEST(Win32Clock, SeedsDifferFromCallToCall) {
    platform::Win32Clock clock;
    const auto first = clock.seedValue();
    Sleep(1);
    EXPECT_NE(clock.seedValue(), first);
}

// Runs a message loop on a thread of its own and returns the status it ended with. A thread
// message WM_APP calls `exit`; the loop ends on its own after five seconds with 99.
int runLoop(platform::EventLoopExit& process, int status, bool exitBeforeTheLoop) {
    int result = -1;
    std::thread thread([&] {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue
        if (exitBeforeTheLoop) {
            process.exit(status);
        } else {
            PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        }
        const UINT_PTR guard = SetTimer(nullptr, 0, 5000, nullptr);
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.message == WM_APP) {
                process.exit(status);
            } else if (message.message == WM_TIMER && message.wParam == guard) {
                PostQuitMessage(99);
            }
        }
        KillTimer(nullptr, guard);
        result = static_cast<int>(message.wParam);
    });
    thread.join();
    return result;
}

TEST(EventLoopExitOnWin32, EndsTheRunningLoopWithTheStatusAndRemembersIt) {
    platform::EventLoopExit process(PostQuitMessage);
    EXPECT_EQ(process.requestedStatus(), std::nullopt);
    EXPECT_EQ(runLoop(process, 7, false), 7);
    EXPECT_EQ(process.requestedStatus(), 7);
}

TEST(EventLoopExitOnWin32, ALoopStartedAfterTheRequestEndsAtOnce) {
    platform::EventLoopExit process(PostQuitMessage);
    EXPECT_EQ(runLoop(process, 0, true), 0);
    EXPECT_EQ(process.requestedStatus(), 0);
}

} // namespace
