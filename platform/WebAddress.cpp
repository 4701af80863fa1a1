/*
 * Checks that an address has an http or https scheme in any letter case, and percent-encodes the
 * bytes that cannot stand bare in an address.
 */
#include "platform/WebAddress.h"

#include <array>

namespace platform {
namespace {

// Compares ASCII letters without regard to case; every other byte must match exactly.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix cannot start with it; this check also keeps the loop inside
    // the text.
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isWebAddress(std::string_view address) {
    constexpr std::array<std::string_view, 2> Schemes{"https://", "http://"};
    for (const std::string_view scheme : Schemes) {
        if (startsWithIgnoringCase(address, scheme)) {
            return true;
        }
    }
    return false;
}

std::string escapeUnsafeBytes(std::string_view address) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(address.size());
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte <= 0x20 || byte >= 0x7F || byte == '"' || byte == '<' ||
                            byte == '>' || byte == '`';
        if (unsafe) {
            escaped += '%';
            // High nibble first, then low: a blank (0x20) becomes %20, and 'é' (UTF-8 C3 A9)
            // becomes %C3%A9.
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace platform
