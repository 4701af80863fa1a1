/*
 * Encoding and decoding share one byte shift, forward by Shift when storing and backward by Shift
 * when reading.
 */
#include "shell/modSettings.h"

namespace modSettings {
namespace {

constexpr int Shift = 85;

std::string shifted(std::string_view text, int by) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c) + by;
        // A shifted code outside 0 to 255 is dropped rather than wrapped: byte 200 plus 85 is 285,
        // so encoding leaves it out.
        if (code >= 0 && code <= 255) {
            result += static_cast<char>(static_cast<unsigned char>(code));
        }
    }
    return result;
}

} // namespace

std::string EncodeSetting(std::string_view text) {
    return shifted(text, Shift);
}
std::string DecodeSetting(std::string_view text) {
    return shifted(text, -Shift);
}

} // namespace modSettings
