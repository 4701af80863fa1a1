#include "ui/win32/Win32WindowFactory.h"

#include "ui/win32/frmAboutView.h"
#include "ui/win32/frmMainView.h"
#include "ui/win32/frmNagScreen2View.h"

namespace ui::win32 {
namespace {

// The window the About box belongs to: the program's window the user works in, or else the
// first of its windows that shows.
HWND aboutOwner() {
    if (const HWND active = GetActiveWindow(); FormWindow::from(active)) {
        return active;
    }
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            if (IsWindowVisible(window) && FormWindow::from(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

forms::frmMain& Win32WindowFactory::ShowMainWindow(modHeartAttack::RiskSession& session) {
    // Deletes itself once its window is destroyed.
    auto* mainWindow = new frmMainView(services(), session);
    mainWindow->show(true);
    return mainWindow->form();
}

void Win32WindowFactory::ShowAbout() {
    // A fresh box every time; it deletes itself once closed.
    auto* about = new frmAboutView(services(), aboutOwner());
    about->showModal();
}

void Win32WindowFactory::ShowExitWindow(bool takeFocus) {
    auto* exitWindow = new frmNagScreen2View(services());
    exitWindow->show(takeFocus);
}

} // namespace ui::win32
