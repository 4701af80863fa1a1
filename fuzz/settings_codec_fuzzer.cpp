// The settings text encoding: each byte moves by 85 and a byte that would leave 0 to 255 is
// dropped, so decoding undoes encoding for every byte that survived it, and the other way round.
#include "fuzz/FuzzCheck.h"
#include "shell/modSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The bytes of `text` that lie between `low` and `high`, in order.
std::string keptBytes(std::string_view text, int low, int high) {
    std::string kept;
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        if (code >= low && code <= high) {
            kept += c;
        }
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string encoded = modSettings::EncodeSetting(text);
    const std::string encodable = keptBytes(text, 0, 170);
    FUZZ_CHECK(encoded.size() == encodable.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        FUZZ_CHECK(static_cast<unsigned char>(encoded[i]) ==
                   static_cast<unsigned char>(encodable[i]) + 85);
    }
    FUZZ_CHECK(modSettings::DecodeSetting(encoded) == encodable);

    const std::string decoded = modSettings::DecodeSetting(text);
    const std::string decodable = keptBytes(text, 85, 255);
    FUZZ_CHECK(decoded.size() == decodable.size());
    FUZZ_CHECK(modSettings::EncodeSetting(decoded) == decodable);
    return 0;
}
