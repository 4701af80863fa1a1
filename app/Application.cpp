/*
 * Ties the platform adapters, the list of open windows, the shutdown routine and the windows'
 * services together. Every path that ends the application, whether from the services or from
 * start-up, goes to the one Shutdown object. start hands the start-up routine the adapters and
 * three callbacks: end the application, show the main window, pick its branding.
 */
#include "app/Application.h"

#include "forms/frmMain.h"
#include "shell/modStartup.h"

namespace app {

Application::Application(const Adapters& adapters)
    : adapters_(adapters),
      shutdown_(windows_, adapters.processExit), services_{adapters.messages,
                                                           adapters.browser,
                                                           adapters.random,
                                                           adapters.clock,
                                                           windows_,
                                                           adapters.factory,
                                                           [this] { shutdown_.EndApplication(); }} {
    // Done only once services_ is fully built, so each window the factory makes later gets working
    // services.
    adapters_.factory.setServices(services_);
}

void Application::start() {
    // Stays null when the main window is never shown, as when a second copy ends at once; the
    // branding callback then does nothing.
    forms::frmMain* mainWindow = nullptr;
    // The last two callbacks capture the local mainWindow by reference, so they are valid only
    // while StartApplication runs.
    modStartup::StartApplication({
        adapters_.instanceLock,
        adapters_.messages,
        adapters_.settings,
        adapters_.clock,
        adapters_.random,
        adapters_.browser,
        [this] { shutdown_.EndApplication(); },
        [&] { mainWindow = &adapters_.factory.showMainWindow(session_); },
        [&] {
            if (mainWindow) {
                mainWindow->CoBrand_Randomize();
            }
        },
    });
}

} // namespace app
