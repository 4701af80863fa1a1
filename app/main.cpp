/*
 * Builds the platform adapters and the windows' services directly. It seeds the random source from
 * the clock, shows the main window with its branding, and runs Qt's event loop.
 */
#include "QtMessageBoxes.h"
#include "RandomSource.h"
#include "Services.h"
#include "SystemBrowser.h"
#include "SystemClock.h"
#include "frmMain.h"
#include "modHeartAttack.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    platform::QtMessageBoxes messages;
    platform::SystemBrowser browser;
    platform::MersenneRandomSource random;
    platform::SystemClock clock;
    ui::OpenWindows windows;
    ui::Services services{messages, browser, random, clock, windows, {}};
    modHeartAttack::RiskSession session;

    random.seed(clock.seedValue());
    auto* main = new ui::frmMain(services, session);
    main->show();
    main->CoBrand_Randomize();

    // Returns the status the event loop ends with.
    return application.exec();
}
