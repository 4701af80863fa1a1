#include "ui/win32/Win32WindowFactory.h"

#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "ui/win32/FormWindow.h"

#include <memory>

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

// Each window deletes itself once it is destroyed.

forms::frmMain& Win32WindowFactory::showMainWindow(modHeartAttack::RiskSession& session) {
    forms::frmMain* form = nullptr;
    auto* mainWindow =
        new FormWindow(forms::frmMain::Design(), nullptr, [&](forms::FormView& view) {
            auto made = std::make_unique<forms::frmMain>(view, services(), session);
            form = made.get();
            return made;
        });
    mainWindow->show(true);
    return *form;
}

void Win32WindowFactory::showAbout() {
    // A fresh box every time.
    auto* about =
        new FormWindow(forms::frmAbout::Design(), aboutOwner(), [&](forms::FormView& view) {
            return std::make_unique<forms::frmAbout>(view, services());
        });
    about->showModal();
}

void Win32WindowFactory::showExitWindow(bool takeFocus) {
    auto* exitWindow =
        new FormWindow(forms::frmNagScreen2::Design(), nullptr, [&](forms::FormView& view) {
            return std::make_unique<forms::frmNagScreen2>(view, services());
        });
    exitWindow->show(takeFocus);
}

} // namespace ui::win32
