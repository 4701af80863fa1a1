// Texts that make the referral address as long as it gets: each box full of the characters that
// grow most when percent-encoded.
#pragma once

#include "links/modTellAFriend.h"

#include <string>

namespace fakes {

// `units` UTF-16 units (as a text box counts them) of characters of `bytes` UTF-8 bytes: a
// three-byte character is one unit and nine characters in the address, a four-byte one two units
// and twelve characters; an odd unit left over takes a three-byte one. `start` (ASCII) comes
// first and counts as well.
inline std::string fullOf(int bytes, int units, std::string start = {}) {
    const std::string three = "\u4E2D", four = "\U0001F600";
    units -= static_cast<int>(start.size());
    for (; bytes == 4 && units >= 2; units -= 2) {
        start += four;
    }
    for (; units > 0; --units) {
        start += three;
    }
    return start;
}

// Every box of the form full (each e-mail address with the "@" and "." it needs).
inline modTellAFriend::ReferralFields longestReferral(int bytes) {
    const int units = modTellAFriend::BoxMaxLength;
    return {fullOf(bytes, units), fullOf(bytes, units, "a@."), fullOf(bytes, units),
            fullOf(bytes, units), fullOf(bytes, units, "b@.")};
}

} // namespace fakes
