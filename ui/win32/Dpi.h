// The dots per inch a window is drawn at, and the system measures that depend on them, on every
// Windows version the program runs on: the calls that take a DPI (Windows 10 and later) are
// looked up when the program runs, and older systems get the screen's DPI.
#pragma once

#include <windows.h>

namespace ui::win32 {

inline constexpr int DefaultDpi = 96;
// WM_DPICHANGED: the window has moved to a monitor of another DPI (per-monitor awareness).
inline constexpr UINT DpiChangedMessage = 0x02E0;

// The window's DPI: GetDpiForWindow where the system has it, otherwise the screen's DPI, which
// is 96 unless the program is marked DPI-aware.
int windowDpi(HWND window);

// 1440 twips make an inch; a part of a pixel is dropped, so that at 96 DPI 15 twips make a pixel.
constexpr int twipsToPixels(int twips, int dpi) {
    return twips * dpi / 1440;
}

// `pixels` at 96 DPI, scaled to `dpi`.
int scaled(int pixels, int dpi);

// AdjustWindowRectEx for a window drawn at `dpi`.
void adjustWindowRect(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi);

// GetSystemMetrics for a window drawn at `dpi`.
int systemMetric(int index, int dpi);

// The font of message boxes and dialogs, as the user set it, at `dpi`.
LOGFONTW messageFont(int dpi);

} // namespace ui::win32
