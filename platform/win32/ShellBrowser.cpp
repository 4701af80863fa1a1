#include "platform/win32/ShellBrowser.h"

#include "platform/WebAddress.h"
#include "platform/win32/WindowsText.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace platform {

void ShellBrowser::open(const std::string& address) noexcept {
    try {
        if (!IsWebAddress(address)) {
            return;
        }
        const std::wstring wide = win32::WideFromUtf8(EscapeUnsafeBytes(address));
        // The shell may hand the address on through COM, which wants the calling thread set up;
        // a thread that already is keeps its own setting.
        const HRESULT com =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        // The root folder as working directory: it always exists, and the browser keeps no
        // folder of the program's busy. The result is of no interest.
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, L"C:\\", SW_SHOWNORMAL);
        if (SUCCEEDED(com)) {
            CoUninitialize();
        }
    } catch (...) {
        // No browser opened; the user simply sees no page.
    }
}

} // namespace platform
