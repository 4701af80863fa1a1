// The refer-a-friend form's half that needs no window: the placeholder texts of its boxes, the
// checks of what the user typed, and the referral address handed to the browser.
#pragma once

#include "links/modHelp.h"
#include "platform/Browser.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// The referral page's key, and what stands before each of the five texts (taf1 to taf5) and the
// product's folder (taf6) in its address.
inline constexpr std::string_view ReferralPageKey = "diroder-refer-a-friend";
inline constexpr std::array<std::string_view, 6> ReferralValueKeys{
    "&taf1=", "&taf2=", "&taf3=", "&taf4=", "&taf5=", "&taf6="};

// The longest referral address the form may build. Browsers and systems open an address of this
// length (Windows' own limit is 2,083 characters); a longer one may never open, and nobody would
// hear of it.
inline constexpr std::size_t LongestReferralAddress = 2048;

// The referral address with every box empty: what the boxes' texts are added to.
inline constexpr std::size_t FixedReferralAddressLength = [] {
    std::size_t length = 2 * (modHelp::SiteBaseAddress.size() + modHelp::ProductFolder.size()) +
                         modHelp::PageScript.size() + ReferralPageKey.size();
    for (const std::string_view key : ReferralValueKeys) {
        length += key.size();
    }
    return length;
}();

// A box counts its text in UTF-16 units, as text boxes with a maximum length count it. In the
// address one unit becomes at most nine characters: a character of three UTF-8 bytes, each byte
// as "%XX". (A character of four bytes takes two units for twelve characters, a line break one or
// two units for six.)
inline constexpr std::size_t MostAddressCharactersPerUnit = 9;

// The most UTF-16 units each of the form's five boxes takes: an equal share of what the fixed
// part leaves, so that the address stays within LongestReferralAddress whatever the boxes hold.
static_assert(FixedReferralAddressLength < LongestReferralAddress, "the site address is too long");
inline constexpr int BoxMaxLength = static_cast<int>(
    (LongestReferralAddress - FixedReferralAddressLength) / 5 / MostAddressCharactersPerUnit);
// Each box holds its placeholder (the message box's with a line break, CR LF, after it).
static_assert(std::size_t{BoxMaxLength} >=
                  std::max({NamePlaceholder.size(), EmailPlaceholder.size(),
                            FriendNamePlaceholder.size(), FriendEmailPlaceholder.size(),
                            MessagePlaceholder.size() + 2}),
              "the site address leaves the referral form's boxes too little room");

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
std::string trimBlanks(std::string_view text);

// Percent-encodes UTF-8 text for a query value: every byte but A-Z a-z 0-9 - . _ ~ @ becomes
// "%" and two upper-case hex digits.
std::string percentEncode(std::string_view utf8);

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
