#include "platform/win32/ShellBrowser.h"

#include "platform/WebAddress.h"
#include "platform/win32/WindowsText.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace platform {
namespace {

// The shell and COM are loaded when the first address is opened, not when the program starts:
// most runs open none, and loading them (with the DLLs they bring along) is a good part of the
// time a start takes.
struct ShellCalls {
    HRESULT(WINAPI* coInitializeEx)(void*, DWORD) = nullptr;
    void(WINAPI* coUninitialize)() = nullptr;
    HINSTANCE(WINAPI* shellExecute)
    (HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, INT) = nullptr;

    ShellCalls() {
        if (const HMODULE ole32 = systemLibrary(L"ole32.dll")) {
            load(ole32, "CoInitializeEx", coInitializeEx);
            load(ole32, "CoUninitialize", coUninitialize);
        }
        if (const HMODULE shell32 = systemLibrary(L"shell32.dll")) {
            load(shell32, "ShellExecuteW", shellExecute);
        }
    }

    // From the system folder only, never from the program's or the working folder.
    static HMODULE systemLibrary(const wchar_t* name) {
        const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // Windows 7 without its loader update knows no search flags; there both are known DLLs,
        // which the system loads from its own folder whatever the search path.
        if (!module && GetLastError() == ERROR_INVALID_PARAMETER) {
            return LoadLibraryW(name);
        }
        return module;
    }

    template <typename Function> static void load(HMODULE module, const char* name, Function& to) {
        // Through the one function type that converts to every other without a warning.
        to = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
};

// ShellExecuteW itself. The shell may hand the address on through COM, which wants the calling
// thread set up; a thread that already is keeps its own setting.
void systemShellExecute(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* folder, int show) {
    static const ShellCalls shell;
    if (!shell.shellExecute) {
        return;
    }
    const HRESULT com =
        shell.coInitializeEx
            ? shell.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
            : E_NOTIMPL;
    shell.shellExecute(nullptr, verb, file, parameters, folder, show);
    if (SUCCEEDED(com) && shell.coUninitialize) {
        shell.coUninitialize();
    }
}

} // namespace

ShellBrowser::ShellBrowser() : shellExecute_(systemShellExecute) {}

void ShellBrowser::open(const std::string& address) {
    if (!isWebAddress(address)) {
        return;
    }
    const std::wstring wide = win32::WideFromUtf8(escapeUnsafeBytes(address));
    // The root folder as working directory: it always exists, and the browser keeps no folder of
    // the program's busy. The result is of no interest.
    shellExecute_(L"open", wide.c_str(), nullptr, L"C:\\", SW_SHOWNORMAL);
}

} // namespace platform
