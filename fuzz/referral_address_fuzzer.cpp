// The referral address built from five texts of any bytes: it holds no byte outside the safe
// set, each text comes back whole from its parameter, and the form opens it only when the two
// e-mail addresses are distinct and proper and the name, the message and the friend's name are
// all given.
#include "fuzz/FuzzCheck.h"
#include "links/modHelp.h"
#include "links/modTellAFriend.h"
#include "tests/fakes/Fakes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '@';
}

// Bytes an address may carry raw: the kept characters of a value, the escape sign, and the
// delimiters of the fixed parts.
bool allowedInAddress(char c) {
    return unreserved(c) || c == '%' || c == ':' || c == '/' || c == '?' || c == '=' || c == '&';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1; // lower-case hex is not what the encoder writes
}

// Undoes the percent-encoding of one value; nothing when the value is not well formed.
std::optional<std::string> percentDecode(std::string_view encoded) {
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (unreserved(encoded[i])) {
            decoded += encoded[i];
            continue;
        }
        if (encoded[i] != '%' || i + 2 >= encoded.size() || hexValue(encoded[i + 1]) < 0 ||
            hexValue(encoded[i + 2]) < 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
        i += 2;
    }
    return decoded;
}

bool given(const std::string& value, std::string_view placeholder) {
    const std::string trimmed = modTellAFriend::trimBlanks(value);
    return !trimmed.empty() && trimmed != placeholder;
}

bool proper(const std::string& email) {
    return email.find('@') != std::string::npos && email.find('.') != std::string::npos;
}

void checkTrim(const std::string& text) {
    const std::string trimmed = modTellAFriend::trimBlanks(text);
    FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
    const auto at = text.find(trimmed);
    FUZZ_CHECK(at != std::string::npos);
    FUZZ_CHECK(text.find_first_not_of(' ') == (trimmed.empty() ? std::string::npos : at));
    FUZZ_CHECK(text.substr(0, at).find_first_not_of(' ') == std::string::npos);
    FUZZ_CHECK(text.substr(at + trimmed.size()).find_first_not_of(' ') == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    modTellAFriend::Referral referral;
    auto& fields = referral.Fields;
    for (std::string* field : {&fields.YourName, &fields.YourEmail, &fields.YourMessage,
                               &fields.FriendName, &fields.FriendEmail}) {
        *field = input.ConsumeRandomLengthString();
        checkTrim(*field);
    }
    const std::array<const std::string*, 5> values{&fields.YourName, &fields.YourEmail,
                                                   &fields.YourMessage, &fields.FriendName,
                                                   &fields.FriendEmail};

    const std::string address = modTellAFriend::BuildReferralAddress(fields);
    for (const char c : address) {
        FUZZ_CHECK(allowedInAddress(c));
    }

    // The fixed start and end, and each value after its own parameter name.
    const std::string start = modHelp::pageAddress("diroder-refer-a-friend");
    const std::string end = "&taf6=" + modHelp::productFolderAddress();
    FUZZ_CHECK(address.starts_with(start));
    FUZZ_CHECK(address.ends_with(end));
    std::string_view rest(address);
    rest.remove_prefix(start.size());
    rest.remove_suffix(end.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = "&taf" + std::to_string(i + 1) + "=";
        FUZZ_CHECK(rest.starts_with(name));
        rest.remove_prefix(name.size());
        const std::string_view encoded = rest.substr(0, rest.find('&'));
        const auto decoded = percentDecode(encoded);
        FUZZ_CHECK(decoded.has_value());
        FUZZ_CHECK(*decoded == *values[i]);
        rest.remove_prefix(encoded.size());
    }
    FUZZ_CHECK(rest.empty());

    // The form: either a message and nothing opened, or that address opened once.
    fakes::FakeBrowser browser;
    const auto problem = modTellAFriend::SendReferral(referral, browser);
    const std::string email = modTellAFriend::trimBlanks(fields.YourEmail);
    const std::string friendEmail = modTellAFriend::trimBlanks(fields.FriendEmail);
    const bool complete = email != friendEmail && proper(email) && proper(friendEmail) &&
                          given(fields.YourName, modTellAFriend::NamePlaceholder) &&
                          given(fields.YourMessage, modTellAFriend::MessagePlaceholder) &&
                          given(fields.FriendName, modTellAFriend::FriendNamePlaceholder);
    if (complete) {
        FUZZ_CHECK(!problem.has_value());
        FUZZ_CHECK(browser.opened.size() == 1 && browser.opened[0] == address);
        FUZZ_CHECK(referral.ReferralAddress == address);
    } else {
        FUZZ_CHECK(problem.has_value() && !problem->empty());
        FUZZ_CHECK(browser.opened.empty());
        FUZZ_CHECK(referral.ReferralAddress.empty());
    }
    return 0;
}
