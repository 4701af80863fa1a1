// Text between the program's UTF-8 and the UTF-16 of the Windows API, and the text of a window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui::win32 {

// A malformed UTF-8 sequence becomes U+FFFD.
std::wstring toWide(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view text);

// UTF-8 to UTF-16 with every line break (CR, LF or both) as CR LF, the one a multi-line edit
// control shows as a line break.
std::wstring toWideWithWindowsLineBreaks(std::string_view utf8);

// The text of a window or control.
std::wstring windowText(HWND window);

} // namespace ui::win32
