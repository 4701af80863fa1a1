/*
 * Checks the two address helpers against fixed tables, and prints each case's input when it fails.
 * isWebAddress must accept only "http" or "https", in any ASCII case, followed at once by "://" at
 * the very start. escapeUnsafeBytes must percent-encode only the bytes that cannot stand in an
 * address.
 */
#include "platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string address;
        bool opened;
    };
    // The case built with length 19 keeps its NUL byte after the scheme letters, which building it
    // from a plain C string would have cut off.
    for (const auto& [address, opened] : std::initializer_list<Case>{
             {"https://www.ravoz.example/ssd.php?page=donate", true},
             {"http://h.example/", true},
             {"HTTP://h.example/", true},
             {"hTtPs://h.example/", true},
             {"", false},
             {"--help", false},
             {"/etc/passwd", false},
             {"C:\\Windows\\notepad.exe", false},
             {"file:///etc/passwd", false},
             {"https:/h.example/", false},
             {" https://h.example/", false},
             {"ftp://h.example/", false},
             {"mailto:a@b.example", false},
             // Only ASCII letters fold: a long s (U+017F) is no "s", whatever Unicode case
             // folding makes of it.
             {"http\xc5\xbf://h.example/", false},
             {std::string("https\0://h.example/", 19), false},
         }) {
        EXPECT_EQ(platform::isWebAddress(address), opened) << address;
    }
}

TEST(WebAddress, BytesThatCannotStandInAnAddressAreEscapedAndNothingElse) {
    struct Case {
        std::string address;
        std::string escaped;
    };
    // Bytes already legal pass through unchanged, including existing %20 escapes and reserved
    // punctuation, so nothing is escaped twice. Space, quotes, angle brackets, backtick, control
    // bytes, DEL and bytes above 127 become %XX with upper-case hex digits.
    for (const auto& [address, escaped] : std::initializer_list<Case>{
             {"https://h.example/ssd.php?page=diroder-refer-a-friend&taf1=Ann%20Lee&taf6=x",
              "https://h.example/ssd.php?page=diroder-refer-a-friend&taf1=Ann%20Lee&taf6=x"},
             {"https://h.example/?a=1&b='x'(y)*!$;,+:@~[]{}|^\\#top",
              "https://h.example/?a=1&b='x'(y)*!$;,+:@~[]{}|^\\#top"},
             {"https://h.example/?q=Ann Lee", "https://h.example/?q=Ann%20Lee"},
             {"https://h.example/?q=\"quoted\" --flag",
              "https://h.example/?q=%22quoted%22%20--flag"},
             {"https://h.example/<b>`x`", "https://h.example/%3Cb%3E%60x%60"},
             {"https://h.example/a\tb\r\nc\x7f", "https://h.example/a%09b%0D%0Ac%7F"},
             {"https://h.example/Zo\xc3\xab", "https://h.example/Zo%C3%AB"},
             {std::string("https://h.example/\0x", 20), "https://h.example/%00x"},
         }) {
        EXPECT_EQ(platform::escapeUnsafeBytes(address), escaped) << address;
    }
}

} // namespace
