#include "ui/win32/MessageLoop.h"

#include "ui/win32/FormWindow.h"

namespace ui::win32 {

bool handleFormMessage(MSG& message) {
    if (!message.hwnd) {
        return false;
    }
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    FormWindow* form = FormWindow::from(root);
    if (!form) {
        return false;
    }
    FormWindow::Dispatching dispatching;
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        switch (form->translateKey(message)) {
        case FormWindow::KeyResult::Handled:
            return true;
        case FormWindow::KeyResult::Typed:
            TranslateMessage(&message);
            DispatchMessageW(&message);
            return true;
        case FormWindow::KeyResult::NotMine:
            break;
        }
    }
    // A character typed into a control is that control's: the dialog box handling would take a
    // letter typed on a button for the access key of the button whose caption marks it, where
    // an access key takes Alt.
    if (message.message == WM_CHAR) {
        return false;
    }
    return IsDialogMessageW(root, &message) != FALSE;
}

std::optional<int> runMessageLoop(const std::function<bool()>& done) {
    MSG message{};
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        if (got == -1) {
            return std::nullopt;
        }
        if (!handleFormMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return std::nullopt;
}

void runUntilDestroyed(HWND window) {
    if (const auto quitStatus = runMessageLoop([window] { return !IsWindow(window); })) {
        PostQuitMessage(*quitStatus);
    }
}

} // namespace ui::win32
