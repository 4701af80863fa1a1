#include "platform/ProcessExit.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs in a binary of its own: once QCoreApplication::exit() has been called outside the event
// loop, Qt refuses to enter nested loops (modal dialogs) in the same process.
void leaveQtLoop(int status) {
    QCoreApplication::exit(status);
}

TEST(EventLoopExitOnQt, LeavesTheRunningEventLoopAndIsRememberedForMain) {
    platform::EventLoopExit process(leaveQtLoop);
    EXPECT_EQ(process.requestedStatus(), std::nullopt);

    QTimer::singleShot(0, [&process] { process.exit(0); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // a bound on the wait
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(process.requestedStatus(), 0);

    platform::EventLoopExit beforeTheLoop(leaveQtLoop);
    beforeTheLoop.exit(0);
    EXPECT_EQ(beforeTheLoop.requestedStatus(), 0);
}

} // namespace
