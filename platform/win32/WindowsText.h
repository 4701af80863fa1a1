// Text on its way between the program's byte strings and the UTF-16 of the Windows API.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

// Every byte as the character Windows-1252 gives it. The five codes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 and so on, as Windows maps them
// itself, so that every byte string survives the way there and back.
std::wstring WideFromWindows1252(std::string_view bytes);
// The way back: nullopt when a character has no byte in Windows-1252.
std::optional<std::string> Windows1252FromWide(std::wstring_view text);

} // namespace platform::win32
