// The age box's text, as anything could be pasted into it: accepted only when it is ASCII digits
// with a value from 30 to 74, and then as that value.
#include "fuzz/FuzzCheck.h"
#include "risk/modHeartAttack.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto age = modHeartAttack::ageFromText(text);

    // What the text says, worked out apart from the function under test.
    bool digitsOnly = !text.empty();
    for (const char c : text) {
        digitsOnly = digitsOnly && c >= '0' && c <= '9';
    }
    std::string_view significant = text;
    while (!significant.empty() && significant.front() == '0') {
        significant.remove_prefix(1);
    }
    int value = -1;
    if (digitsOnly && significant.size() <= 2) {
        value = 0;
        for (const char c : significant) {
            value = value * 10 + (c - '0');
        }
    }
    const bool inRange = value >= 30 && value <= 74;

    if (age) {
        FUZZ_CHECK(digitsOnly);
        FUZZ_CHECK(*age >= 30 && *age <= 74);
        FUZZ_CHECK(*age == value);
    } else {
        FUZZ_CHECK(!inRange);
    }
    return 0;
}
