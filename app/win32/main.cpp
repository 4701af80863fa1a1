// The Windows program: chooses the Win32 adapters, starts the application and runs the message
// loop until it ends.
#include "app/Application.h"
#include "platform/RandomSource.h"
#include "platform/win32/MutexInstanceLock.h"
#include "platform/win32/RegistrySettingsStore.h"
#include "platform/win32/ShellBrowser.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/Win32WindowFactory.h"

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
    platform::EventLoopExit processExit([](int status) { PostQuitMessage(status); });
    ui::win32::Win32WindowFactory factory;
    app::Application program(
        {messages, browser, random, clock, instanceLock, settings, processExit, factory});

    // The windows left when the loop ends go before the services they use.
    struct WindowsLeft {
        ~WindowsLeft() { ui::win32::FormWindow::destroyAll(); }
    } windowsLeft;

    program.start();
    const auto quitStatus = ui::win32::runMessageLoop([&] {
        program.endIfNoWindowShows();
        return processExit.requestedStatus().has_value();
    });
    return processExit.requestedStatus().value_or(quitStatus.value_or(1));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return run();
}
