#include "forms/Services.h"
#include "platform/AppInfo.h"
#include "platform/RandomSource.h"
#include "platform/posix/IniSettingsStore.h"
#include "platform/qt/FlockInstanceLock.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtProcessExit.h"
#include "platform/qt/SystemBrowser.h"
#include "platform/qt/SystemClock.h"
#include "risk/modHeartAttack.h"
#include "shell/modShutdown.h"
#include "shell/modStartup.h"
#include "ui/qt/FixedSizeGuard.h"
#include "ui/qt/QtWindowFactory.h"
#include "ui/qt/WindowLook.h"
#include "ui/qt/frmMainView.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char* argv[]) {
    // How the desktop knows the program: the desktop entry it was started from (which is how a
    // Wayland compositor finds its name and icon) and the X11 window class, which the entry's
    // StartupWMClass matches. The settings file and the instance lock take explicit paths, so
    // these names do not move them. No display name: Qt would append it to every window caption
    // that does not already end with it.
    QApplication::setApplicationName(ui::qs(platform::ExecutableName));
    QApplication::setApplicationVersion(ui::qs(platform::ApplicationVersion));
    QApplication::setOrganizationName(QStringLiteral("Ravoz"));
    QApplication::setOrganizationDomain(QStringLiteral("ravoz.example"));
    QGuiApplication::setDesktopFileName(ui::qs(platform::ApplicationId));

    QApplication application(argc, argv);
    QApplication::setWindowIcon(ui::applicationIcon());
    // Closing the main window opens the exit window; only EndApplication ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::FixedSizeGuard fixedSizeGuard;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        application.installEventFilter(&fixedSizeGuard);
    }

    platform::QtMessageBoxes messages;
    platform::SystemBrowser browser;
    platform::MersenneRandomSource random;
    platform::SystemClock clock;
    platform::FlockInstanceLock instanceLock(platform::FlockInstanceLock::defaultPath());
    platform::IniSettingsStore settings = platform::IniSettingsStore::forCurrentUser();
    platform::QtProcessExit processExit;
    modShutdown::OpenWindows windows;
    modShutdown::Shutdown shutdown(windows, processExit);
    ui::QtWindowFactory factory;
    forms::Services services{messages,
                             browser,
                             random,
                             clock,
                             windows,
                             factory,
                             [&shutdown] { shutdown.EndApplication(); }};
    factory.setServices(services);
    modHeartAttack::RiskSession session;
    QPointer<ui::frmMainView> mainWindow;

    // Should the last window ever close without ending the program, end it once the close has
    // run its course, so that no process stays behind without a window.
    QObject::connect(
        &application, &QGuiApplication::lastWindowClosed, &application,
        [&shutdown] { shutdown.EndIfNoWindowShows(); }, Qt::QueuedConnection);

    modStartup::StartApplication({
        instanceLock,
        messages,
        settings,
        clock,
        random,
        browser,
        [&shutdown] { shutdown.EndApplication(); },
        [&] {
            mainWindow = new ui::frmMainView(services, session);
            mainWindow->show();
        },
        [&] {
            if (mainWindow) {
                mainWindow->form().CoBrand_Randomize();
            }
        },
    });

    if (const auto status = processExit.requestedStatus()) {
        return *status;
    }
    return QApplication::exec();
}
