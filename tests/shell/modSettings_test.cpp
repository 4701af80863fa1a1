/*
 * Checks the settings text coding: EncodeSetting adds 85 to each byte and DecodeSetting subtracts
 * it, so codes 0 to 170 map onto 85 to 255 and back. A code with no image in that range is
 * dropped, not wrapped, and the rest is still coded.
 */
#include "shell/modSettings.h"

#include <gtest/gtest.h>

using modSettings::DecodeSetting;
using modSettings::EncodeSetting;

namespace {

// Builds a string from byte values, going through unsigned char so that codes above 127 keep their
// value.
std::string codes(std::initializer_list<int> list) {
    std::string text;
    for (const int code : list) {
        text += static_cast<char>(static_cast<unsigned char>(code));
    }
    return text;
}

TEST(SettingsText, AddsEightyFiveToEachCode) {
    EXPECT_EQ(EncodeSetting("abc"), codes({182, 183, 184}));
    EXPECT_EQ(DecodeSetting(codes({182, 183, 184})), "abc");
}

TEST(SettingsText, EveryCodeUpTo170RoundTrips) {
    std::string text;
    for (int code = 0; code <= 170; ++code) {
        text += static_cast<char>(static_cast<unsigned char>(code));
    }
    const std::string encoded = EncodeSetting(text);
    ASSERT_EQ(encoded.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(encoded.front()), 85);
    EXPECT_EQ(static_cast<unsigned char>(encoded.back()), 255);
    EXPECT_EQ(DecodeSetting(encoded), text);
}

TEST(SettingsText, CodesOutOfRangeAreDroppedAndTheWalkGoesOn) {
    EXPECT_EQ(EncodeSetting(codes({'a', 171, 'b', 255})), EncodeSetting("ab"));
    // 84 and 0 lie below 85 and are dropped; 182 gives 'a' and 85 gives byte 0.
    EXPECT_EQ(DecodeSetting(codes({84, 182, 0, 85})), codes({'a', 0}));
    EXPECT_EQ(EncodeSetting(""), "");
}

} // namespace
