#include "platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string address;
        bool opened;
    };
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
        EXPECT_EQ(platform::IsWebAddress(address), opened) << address;
    }
}

} // namespace
