/*
 * Checks the refer-a-friend form's texts and, once they pass, turns them into the referral
 * address. SendReferral trims the two e-mail addresses and tests them, then uses missing and
 * trimBlanks on the three other boxes, returning the message of the first failed check. Only after
 * every check passes does it call BuildReferralAddress, which joins the page address, each text
 * encoded by percentEncode after its taf key, and the product folder. It then stores that address
 * in the Referral and hands it to modHelp::OpenWebAddress.
 */
#include "links/modTellAFriend.h"

#include "links/modHelp.h"

namespace modTellAFriend {
namespace {

bool keptAsIs(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
           byte == '~' || byte == '@';
}

// Empty, or still the text the box shows when nothing has been typed into it.
bool missing(std::string_view value, std::string_view placeholder) {
    // Trimming first means a box holding only blanks, or the placeholder with blanks around it,
    // counts as missing.
    const std::string trimmed = trimBlanks(value);
    return trimmed.empty() || trimmed == placeholder;
}

} // namespace

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // This always finds a byte here, because first did; for "  ab " first is 2, last is 3, and two
    // bytes are kept.
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string percentEncode(std::string_view utf8) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three bytes per input byte is the most needed, when every byte becomes "%XX".
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // The high nibble, then the low one: a blank (0x20) becomes "%20".
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string BuildReferralAddress(const ReferralFields& fields) {
    const auto& key = ReferralValueKeys;
    return modHelp::pageAddress(ReferralPageKey) + std::string(key[0]) +
           percentEncode(fields.YourName) + std::string(key[1]) + percentEncode(fields.YourEmail) +
           std::string(key[2]) + percentEncode(fields.YourMessage) + std::string(key[3]) +
           percentEncode(fields.FriendName) + std::string(key[4]) +
           percentEncode(fields.FriendEmail) + std::string(key[5]) +
           modHelp::productFolderAddress();
}

std::optional<std::string_view> SendReferral(Referral& referral, platform::Browser& browser) {
    const ReferralFields& fields = referral.Fields;
    const std::string email = trimBlanks(fields.YourEmail);
    const std::string friendEmail = trimBlanks(fields.FriendEmail);
    // Two empty addresses are equal, so they get this message rather than the one about proper
    // addresses.
    if (email == friendEmail) {
        return "Please Enter Distinct Email Addresses";
    }
    // An address is taken as proper when it holds an "@" and a "." anywhere.
    if (email.find('@') == std::string::npos || friendEmail.find('@') == std::string::npos) {
        return "Please Enter Proper Email Address";
    }
    if (email.find('.') == std::string::npos || friendEmail.find('.') == std::string::npos) {
        return "Please Enter Proper Email Address";
    }
    if (missing(fields.YourName, NamePlaceholder)) {
        return "Please Enter Your Name";
    }
    if (missing(fields.YourMessage, MessagePlaceholder)) {
        return "Please Enter Your Message";
    }
    if (missing(fields.FriendName, FriendNamePlaceholder)) {
        return "Please Enter Your Friend's Name";
    }
    // On any failed check this stays as it was.
    referral.ReferralAddress = BuildReferralAddress(fields);
    modHelp::OpenWebAddress(browser, referral.ReferralAddress);
    return std::nullopt;
}

} // namespace modTellAFriend
