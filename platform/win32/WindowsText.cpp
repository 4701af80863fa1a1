/*
 * Converts between byte strings and UTF-16: UTF-8 through the Windows API, and Windows-1252
 * through a table of the 32 codes from 0x80 to 0x9F, which is searched in both directions.
 */
#include "platform/win32/WindowsText.h"

#include <windows.h>

#include <array>
#include <limits>
#include <stdexcept>

namespace platform::win32 {
namespace {

// The characters of the codes 0x80 to 0x9F; all other codes are the Latin-1 character of the
// same number.
constexpr std::array<wchar_t, 32> Windows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    // MultiByteToWideChar takes the length as an int.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("text too long for the Windows API");
    }
    const int size = static_cast<int>(utf8.size());
    // The first call, with no buffer, only returns the number of UTF-16 units needed; the second
    // fills a string of that size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::wstring WideFromWindows1252(std::string_view bytes) {
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        wide += (code >= 0x80 && code <= 0x9F) ? Windows1252High[code - 0x80]
                                               : static_cast<wchar_t>(code);
    }
    return wide;
}

std::optional<std::string> Windows1252FromWide(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text) {
        // Characters below 0x80 and from 0xA0 to 0xFF are their own byte; U+0080 to U+009F and
        // everything above 0xFF must be found in the table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes += static_cast<char>(static_cast<unsigned char>(c));
            continue;
        }
        std::size_t index = 0;
        // A linear search of the 32 entries: a match at index i stands for the byte 0x80 + i, so
        // index 0 gives 0x80.
        while (index < Windows1252High.size() && Windows1252High[index] != c) {
            ++index;
        }
        if (index == Windows1252High.size()) {
            return std::nullopt;
        }
        bytes += static_cast<char>(static_cast<unsigned char>(0x80 + index));
    }
    return bytes;
}

} // namespace platform::win32
