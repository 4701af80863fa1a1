/*
 * Tests the referral helpers. percentEncode keeps unreserved characters and "@", and writes every
 * other byte as upper-case hex. trimBlanks strips only spaces at the ends. BuildReferralAddress
 * encodes only the user's values, and its fixed part has the length the box limits assume.
 * SendReferral either returns the first refusal and leaves the stored address alone, or opens the
 * address and keeps it on every call.
 */
#include "links/SiteConfig.h"
#include "links/modTellAFriend.h"
#include "tests/fakes/Fakes.h"

#include <gtest/gtest.h>

#include <string>

using modTellAFriend::percentEncode;
using modTellAFriend::Referral;
using modTellAFriend::ReferralFields;

namespace {

const std::string Base(modHelp::SiteBaseAddress);
const std::string ReferralPage =
    Base + "/ravoz-free-heart-attack-risk-calculator/ssd.php?page=diroder-refer-a-friend";
const std::string ProductFolder = Base + "/ravoz-free-heart-attack-risk-calculator/";

// These five values, for the name, e-mail, message, friend's name and friend's e-mail in that
// order, pass every check.
ReferralFields complete() {
    return {"Ann Lee", "ann@x.example", "Hello", "Bob", "bob@y.example"};
}

TEST(percentEncode, KeepsOnlyUnreservedCharactersAndTheAtSign) {
    // "@" stays as it is, even though it is reserved in addresses.
    EXPECT_EQ(percentEncode("AZaz09-._~@"), "AZaz09-._~@");
    EXPECT_EQ(percentEncode(""), "");
    // Every other printable ASCII character, blank included.
    EXPECT_EQ(percentEncode(" !\"#$%&'()*+,/:;<=>?[\\]^`{|}"),
              "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%5B%5C%5D%5E%60%7B%7C"
              "%7D");
    EXPECT_EQ(percentEncode("a\r\nb\tc"), "a%0D%0Ab%09c");
    // The string is built with an explicit length, so the NUL byte is kept and encoded as %00.
    EXPECT_EQ(percentEncode(std::string("\0\x7F", 2)), "%00%7F");
    // UTF-8 bytes one by one, upper-case hex.
    EXPECT_EQ(percentEncode("Zo\xC3\xAB \xE2\x80\x99"), "Zo%C3%AB%20%E2%80%99");
}

TEST(trimBlanks, RemovesBlanksAtTheEndsOnly) {
    EXPECT_EQ(modTellAFriend::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(modTellAFriend::trimBlanks("   "), "");
    // A tab and CR LF are not blanks, so they survive trimming.
    EXPECT_EQ(modTellAFriend::trimBlanks("\ta\r\n "), "\ta\r\n");
}

TEST(BuildReferralAddress, EncodesTheUserValuesAndLeavesTheFixedPartsAlone) {
    // The builder checks nothing: even the message placeholder is simply encoded.
    const ReferralFields fields{"Tom & Jerry #1", "a+b@x.example", "Your Message\r\n",
                                "Zo\xC3\xAB=1", "c%d@y.example"};
    EXPECT_EQ(modTellAFriend::BuildReferralAddress(fields),
              ReferralPage + "&taf1=Tom%20%26%20Jerry%20%231&taf2=a%2Bb@x.example" +
                  "&taf3=Your%20Message%0D%0A&taf4=Zo%C3%AB%3D1&taf5=c%25d@y.example&taf6=" +
                  ProductFolder);
}

// The boxes' limits are worked out from the length of what is not typed: that must be what the
// address really holds, whatever the site's address is.
TEST(BuildReferralAddress, TheFixedPartIsAsLongAsTheLimitsAssume) {
    // With every field empty, only the fixed text remains, so its size must match the constant the
    // limits are worked out from.
    EXPECT_EQ(modTellAFriend::BuildReferralAddress({}).size(),
              modTellAFriend::FixedReferralAddressLength);
}

TEST(SendReferral, RefusesAnEntryInOrderAndOpensNothing) {
    struct Case {
        const char* what;
        ReferralFields fields;
        const char* message;
    };
    const auto with = [](auto change) {
        ReferralFields fields = complete();
        change(fields);
        return fields;
    };
    const Case cases[] = {
        {"all empty", ReferralFields{"", "", "", "", ""}, "Please Enter Distinct Email Addresses"},
        {"equal once trimmed", with([](auto& f) { f.FriendEmail = " ann@x.example "; }),
         "Please Enter Distinct Email Addresses"},
        {"no @", with([](auto& f) { f.FriendEmail = "bob.example"; }),
         "Please Enter Proper Email Address"},
        {"no dot", with([](auto& f) { f.YourEmail = "ann@x"; }),
         "Please Enter Proper Email Address"},
        {"e-mails before the name", with([](auto& f) { f.YourName = "", f.YourEmail = "ann"; }),
         "Please Enter Proper Email Address"},
        {"empty name", with([](auto& f) { f.YourName = ""; }), "Please Enter Your Name"},
        {"blank name", with([](auto& f) { f.YourName = "   "; }), "Please Enter Your Name"},
        {"name placeholder", with([](auto& f) { f.YourName = " Your Name "; }),
         "Please Enter Your Name"},
        {"name before the others", with([](auto& f) { f.YourName = f.FriendName = ""; }),
         "Please Enter Your Name"},
        {"empty message", with([](auto& f) { f.YourMessage = ""; }), "Please Enter Your Message"},
        {"message placeholder", with([](auto& f) { f.YourMessage = "Your Message"; }),
         "Please Enter Your Message"},
        {"message before friend", with([](auto& f) { f.YourMessage = f.FriendName = ""; }),
         "Please Enter Your Message"},
        {"empty friend", with([](auto& f) { f.FriendName = " "; }),
         "Please Enter Your Friend's Name"},
        {"friend placeholder", with([](auto& f) { f.FriendName = "Friend's Name"; }),
         "Please Enter Your Friend's Name"},
    };
    for (const auto& c : cases) {
        fakes::FakeBrowser browser;
        // A refusal must leave this earlier address untouched.
        Referral referral{c.fields, "earlier address"};
        EXPECT_EQ(modTellAFriend::SendReferral(referral, browser), c.message) << c.what;
        EXPECT_TRUE(browser.opened.empty()) << c.what;
        EXPECT_EQ(referral.ReferralAddress, "earlier address") << c.what;
    }
}

TEST(SendReferral, OpensTheAddressOnEveryCallAndKeepsIt) {
    fakes::FakeBrowser browser;
    Referral referral{complete(), {}};
    // Case alone tells a name from its placeholder; "." before "@" makes a proper address.
    referral.Fields.YourName = "your name";
    referral.Fields.FriendEmail = "b.@";

    // No message means the referral was accepted and opened.
    EXPECT_EQ(modTellAFriend::SendReferral(referral, browser), std::nullopt);
    EXPECT_EQ(modTellAFriend::SendReferral(referral, browser), std::nullopt);

    const std::string expected = ReferralPage +
                                 "&taf1=your%20name&taf2=ann@x.example&taf3=Hello&taf4=Bob"
                                 "&taf5=b.@&taf6=" +
                                 ProductFolder;
    // Each accepted call opens the address again.
    EXPECT_EQ(browser.opened, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(referral.ReferralAddress, expected);
}

} // namespace
