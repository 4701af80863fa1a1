/*
 * Checks that atEventBoundary returns false and writes one line to standard error for each
 * throwing handler, and that it returns true and writes nothing for a handler that succeeds.
 */
#include "forms/EventBoundary.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(EventBoundary, AFailingHandlingIsReportedOnceAndGoesNoFurther) {
    int after = 0;
    testing::internal::CaptureStderr();
    const bool ran = forms::atEventBoundary([&] {
        throw std::runtime_error("no such control");
        // Never reached, because the throw ends the handling, so `after` staying zero shows
        // nothing past the failure ran.
        ++after;
    });
    // A thrown value that is not a standard exception is reported with a fixed text instead of a
    // message.
    const bool unknown = forms::atEventBoundary([] { throw 42; });
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(ran);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(reported, "DuridOrurOviriViruvoVivaZuradevodi: an event's handling failed: no such "
                        "control\n"
                        "DuridOrurOviriViruvoVivaZuradevodi: an event's handling failed: an "
                        "unknown exception\n");
}

TEST(EventBoundary, ASucceedingHandlingRunsOnceAndSaysNothing) {
    int runs = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(forms::atEventBoundary([&] { ++runs; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(runs, 1);
}

} // namespace
