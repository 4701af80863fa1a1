#include "ui/win32/Dpi.h"

namespace ui::win32 {
namespace {

// The calls of Windows 10 that take a DPI, or nullptr where the system lacks them.
struct DpiCalls {
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;

    DpiCalls() {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (!user32) {
            return;
        }
        load(user32, "GetDpiForWindow", getDpiForWindow);
        load(user32, "AdjustWindowRectExForDpi", adjustWindowRectExForDpi);
        load(user32, "GetSystemMetricsForDpi", getSystemMetricsForDpi);
        load(user32, "SystemParametersInfoForDpi", systemParametersInfoForDpi);
    }

    template <typename Function> static void load(HMODULE module, const char* name, Function& to) {
        // Through the one function type that converts to every other without a warning.
        to = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
};

const DpiCalls& dpiCalls() {
    static const DpiCalls calls;
    return calls;
}

// The DPI the system measures in for this program: the screen's, or 96 for a program that is
// not DPI-aware.
int systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DefaultDpi;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : DefaultDpi;
}

} // namespace

int windowDpi(HWND window) {
    if (window && dpiCalls().getDpiForWindow) {
        if (const UINT dpi = dpiCalls().getDpiForWindow(window)) {
            return static_cast<int>(dpi);
        }
    }
    return systemDpi();
}

int scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, DefaultDpi);
}

void adjustWindowRect(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
    if (dpiCalls().adjustWindowRectExForDpi &&
        dpiCalls().adjustWindowRectExForDpi(&rect, style, menu, exStyle, static_cast<UINT>(dpi))) {
        return;
    }
    AdjustWindowRectEx(&rect, style, menu, exStyle);
}

int systemMetric(int index, int dpi) {
    if (dpiCalls().getSystemMetricsForDpi) {
        return dpiCalls().getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
    }
    return MulDiv(GetSystemMetrics(index), dpi, systemDpi());
}

LOGFONTW messageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (dpiCalls().systemParametersInfoForDpi &&
        dpiCalls().systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                              static_cast<UINT>(dpi))) {
        return metrics.lfMessageFont;
    }
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
        return metrics.lfMessageFont;
    }
    // No metrics at all: the dialog font of every Windows version since Vista, 9 points.
    LOGFONTW font{};
    font.lfHeight = -MulDiv(9, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"Segoe UI", LF_FACESIZE);
    return font;
}

} // namespace ui::win32
