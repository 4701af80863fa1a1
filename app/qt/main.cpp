// The Linux program: chooses the Qt and POSIX adapters, starts the application and runs Qt's
// event loop until it ends.
#include "app/Application.h"
#include "platform/AppInfo.h"
#include "platform/RandomSource.h"
#include "platform/posix/IniSettingsStore.h"
#include "platform/qt/FlockInstanceLock.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/SystemBrowser.h"
#include "platform/qt/SystemClock.h"
#include "ui/qt/FixedSizeGuard.h"
#include "ui/qt/QtWindowFactory.h"
#include "ui/qt/WindowLook.h"

#include <QApplication>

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
    platform::EventLoopExit processExit([](int status) { QCoreApplication::exit(status); });
    ui::QtWindowFactory factory;
    app::Application program(
        {messages, browser, random, clock, instanceLock, settings, processExit, factory});

    // Should the last window ever close without ending the program, end it once the close has
    // run its course.
    QObject::connect(
        &application, &QGuiApplication::lastWindowClosed, &application,
        [&program] { program.endIfNoWindowShows(); }, Qt::QueuedConnection);

    program.start();
    if (const auto status = processExit.requestedStatus()) {
        return *status;
    }
    return QApplication::exec();
}
