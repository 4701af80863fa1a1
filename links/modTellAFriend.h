// The refer-a-friend form's half that needs no window: the checks of the name, message and
// friend's name, and the referral address handed to the browser.
#pragma once

#include "platform/Browser.h"
#include "platform/MessageBoxes.h"

#include <string>
#include <string_view>

namespace modTellAFriend {

// The five texts the form hands over, trimmed of blanks.
struct ReferralFields {
    std::string YourName;
    std::string YourEmail;
    std::string YourMessage;
    std::string FriendName;
    std::string FriendEmail;
};

// What the form keeps while the exit window lives: the texts of the last press and the last
// address built from them.
struct Referral {
    ReferralFields Fields;
    std::string ReferralAddress;
};

// Removes blanks (character 32) at both ends; tabs and line breaks stay.
std::string TrimBlanks(std::string_view text);

// Percent-encodes UTF-8 text for a query value: every byte but A-Z a-z 0-9 - . _ ~ @ becomes
// "%" and two upper-case hex digits.
std::string PercentEncode(std::string_view utf8);

// The referral page's address with the five texts encoded as taf1 to taf5 and the product's
// folder as taf6.
std::string BuildReferralAddress(const ReferralFields& fields);

// Checks the name, the message and the friend's name; when all are given, builds the address
// into referral.ReferralAddress and opens it. A missing entry gets its message and nothing is
// opened.
void SendReferral(Referral& referral, platform::MessageBoxes& messages, platform::Browser& browser);

} // namespace modTellAFriend
