// The Windows program: wires the Win32 adapters, the windows and the shell together, then runs
// the message loop until the application ends.
#include "forms/Services.h"
#include "platform/RandomSource.h"
#include "platform/win32/MutexInstanceLock.h"
#include "platform/win32/RegistrySettingsStore.h"
#include "platform/win32/ShellBrowser.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32ProcessExit.h"
#include "risk/modHeartAttack.h"
#include "shell/modShutdown.h"
#include "shell/modStartup.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/Win32WindowFactory.h"
#include "ui/win32/frmMainView.h"

#include <windows.h>

namespace {

// Runs the program's windows until the application ends; returns the exit status.
int run() {
    platform::Win32MessageBoxes messages;
    platform::ShellBrowser browser;
    platform::MersenneRandomSource random;
    platform::Win32Clock clock;
    platform::MutexInstanceLock instanceLock(platform::MutexInstanceLock::defaultName());
    platform::RegistrySettingsStore settings;
    platform::Win32ProcessExit processExit;
    modShutdown::OpenWindows windows;
    modShutdown::Shutdown shutdown(windows, processExit);
    ui::win32::Win32WindowFactory factory;
    forms::Services services{messages,
                             browser,
                             random,
                             clock,
                             windows,
                             factory,
                             [&shutdown] { shutdown.EndApplication(); }};
    factory.setServices(services);
    modHeartAttack::RiskSession session;
    HWND mainWindow = nullptr;

    // The windows left when the loop ends go before the services they use.
    struct WindowsLeft {
        ~WindowsLeft() { ui::win32::FormWindow::destroyAll(); }
    } windowsLeft;

    modStartup::StartApplication({
        instanceLock,
        messages,
        settings,
        clock,
        random,
        browser,
        [&shutdown] { shutdown.EndApplication(); },
        [&] {
            // The window deletes itself once it is destroyed.
            auto* view = new ui::win32::frmMainView(services, session);
            mainWindow = view->hwnd();
            view->show(true);
        },
        [&] {
            if (auto* view = ui::win32::frmMainView::from(mainWindow)) {
                view->form().CoBrand_Randomize();
            }
        },
    });

    // Should no window show (the main window could not be made, or the last window closed without
    // ending the program), the application ends, so that no process stays behind without one.
    shutdown.EndIfNoWindowShows();
    MSG message{};
    while (!processExit.requestedStatus()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        if (!ui::win32::handleFormMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        shutdown.EndIfNoWindowShows();
    }
    if (const auto status = processExit.requestedStatus()) {
        return *status;
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return run();
}
