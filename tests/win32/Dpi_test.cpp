// The windows' measures at the scales users set: 100, 125, 150 and 175 percent.
#include "ui/win32/Dpi.h"

#include <gtest/gtest.h>

namespace {

// Gaps and insets drawn in pixels at 96 DPI round to the nearest pixel at other DPIs, halves up:
// cut off, the frames' caption gaps and the buttons' text insets would come out a pixel short.
TEST(Dpi, PixelsScaleToTheNearestPixel) {
    struct Case {
        int pixels;
        int at96, at120, at144, at168;
    };
    for (const auto [pixels, at96, at120, at144, at168] : {
             Case{1, 1, 1, 2, 2}, // 1.25, 1.5, 1.75
             Case{2, 2, 3, 3, 4}, // 2.5, 3, 3.5
             Case{3, 3, 4, 5, 5}, // 3.75, 4.5, 5.25
             Case{4, 4, 5, 6, 7},
             Case{8, 8, 10, 12, 14},
         }) {
        SCOPED_TRACE(pixels);
        EXPECT_EQ(ui::win32::scaled(pixels, 96), at96);
        EXPECT_EQ(ui::win32::scaled(pixels, 120), at120);
        EXPECT_EQ(ui::win32::scaled(pixels, 144), at144);
        EXPECT_EQ(ui::win32::scaled(pixels, 168), at168);
    }
}

} // namespace
