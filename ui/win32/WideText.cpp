/*
 * Converts text between UTF-8 and UTF-16 by asking the Windows API for the output length, then
 * converting into a buffer of that size, and reads a window's text the same way. Counts are passed
 * explicitly, so no terminating null is converted or kept.
 */
#include "ui/win32/WideText.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ui::win32 {
namespace {

// The conversion functions take int counts, so a longer string throws length_error rather than
// being cut short.
int apiLength(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("text too long for the Windows API");
    }
    return static_cast<int>(size);
}

} // namespace

std::wstring toWide(std::string_view utf8) {
    // The API rejects a zero input length, so empty text returns at once.
    if (utf8.empty()) {
        return {};
    }
    const int size = apiLength(utf8.size());
    // With a null buffer, the call only returns the number of UTF-16 units needed.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = apiLength(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring toWideWithWindowsLineBreaks(std::string_view utf8) {
    const std::wstring text = toWide(utf8);
    std::wstring result;
    result.reserve(text.size() + 8);
    // "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n"; "\n\r", however, counts as two breaks.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            result += L"\r\n";
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra unit for the null GetWindowText writes; the text is then cut to what was actually
    // copied, which may be less than the length reported.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

} // namespace ui::win32
