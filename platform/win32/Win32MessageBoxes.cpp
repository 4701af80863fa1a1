#include "platform/win32/Win32MessageBoxes.h"

#include "platform/AppInfo.h"
#include "platform/win32/WindowsText.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace platform {
namespace {

// Every line break as CR LF, the one form a Windows text control knows in every case: a lone
// carriage return (the update question has one) and a lone line feed become CR LF.
std::wstring withWindowsLineBreaks(std::wstring_view text) {
    std::wstring result;
    result.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            result += L"\r\n";
            if (i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
        } else if (text[i] == L'\n') {
            result += L"\r\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

// Keeps a message box that asks to be always on top (MB_TOPMOST) on top, for systems that leave
// the style out (wine does): as the box of this thread activates, it is put among the
// always-on-top windows, above them all.
LRESULT CALLBACK keepBoxOnTop(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t name[8] = {};
        if (GetClassNameW(window, name, 8) && std::wstring_view(name) == L"#32770" &&
            !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

MessageAnswer Win32MessageBoxes::show(MessageOwner owner, std::string_view text, MessageIcon icon,
                                      MessageButtons buttons) {
    const std::wstring caption = win32::WideFromUtf8(ApplicationTitle);
    const std::wstring message = withWindowsLineBreaks(win32::WideFromUtf8(text));

    UINT style = (icon == MessageIcon::Stop ? MB_ICONSTOP : MB_ICONINFORMATION) |
                 (buttons == MessageButtons::YesNo ? MB_YESNO | MB_DEFBUTTON1 : MB_OK);
    HWND window = nullptr;
    HWND focus = nullptr;
    if (owner.window) {
        // The box belongs to the window, whichever of its controls asked; that window is disabled
        // while the box is up. A box stays above its owner, and above an always-on-top owner only
        // when it is always on top itself.
        window = GetAncestor(static_cast<HWND>(owner.window), GA_ROOT);
        style |= MB_APPLMODAL;
        if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) {
            style |= MB_TOPMOST;
        }
        focus = GetFocus();
    } else {
        // No window of this program shows (none yet, or this is a second copy that only says
        // so): the box comes up above every other window, another program's always-on-top ones
        // included, and takes the keyboard; otherwise the user would never see what the program
        // waits for.
        style |= MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST;
    }

    const HHOOK onTop = (style & MB_TOPMOST)
                            ? SetWindowsHookExW(WH_CBT, keepBoxOnTop, nullptr, GetCurrentThreadId())
                            : nullptr;
    const int answer = MessageBoxW(window, message.c_str(), caption.c_str(), style);
    if (onTop) {
        UnhookWindowsHookEx(onTop);
    }

    // The owner is active again; the control the user was on gets the focus back.
    if (focus && IsWindow(focus) && GetAncestor(focus, GA_ROOT) == window &&
        GetActiveWindow() == window) {
        SetFocus(focus);
    }
    switch (answer) {
    case IDYES:
        return MessageAnswer::Yes;
    case IDNO:
        return MessageAnswer::No;
    default:
        // IDOK, or the box could not be shown: a question then counts as answered No.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}

} // namespace platform
