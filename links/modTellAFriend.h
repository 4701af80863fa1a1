// The refer-a-friend form's half that needs no window: the placeholder texts of its boxes, the
// checks of what the user typed, and the referral address handed to the browser.
#pragma once

#include "platform/Browser.h"

#include <optional>
#include <string>
#include <string_view>

namespace modTellAFriend {

// What each box shows while nothing has been typed into it, naming what belongs there.
inline constexpr std::string_view NamePlaceholder = "Your Name";
inline constexpr std::string_view EmailPlaceholder = "Your Email Address";
inline constexpr std::string_view FriendNamePlaceholder = "Friend's Name";
inline constexpr std::string_view FriendEmailPlaceholder = "Friend's Email Address";
inline constexpr std::string_view MessagePlaceholder = "Your Message";

// The five texts of the form's boxes, as the window hands them over.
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

// Checks the fields in this order: the two e-mail addresses differ; each holds an "@"; each holds
// a "."; the name, the message and the friend's name are given (not empty, not their
// placeholder). At the first check that fails, opens nothing and returns the message for the
// user. When all pass, builds the address into referral.ReferralAddress, opens it and returns
// nothing.
std::optional<std::string_view> SendReferral(Referral& referral, platform::Browser& browser);

} // namespace modTellAFriend
