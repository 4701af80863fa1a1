/*
 * Builds each of the program's windows with QtFormWindow::create, passing a maker that constructs
 * the matching behaviour on the new view with the factory's services. The maker runs inside
 * create, so capturing the session and the factory by reference is enough. The main and exit
 * windows are shown modeless and delete themselves once closed; the About box must come out as a
 * QDialog and runs modally.
 */
#include "ui/qt/QtWindowFactory.h"

#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "ui/qt/QtFormWindow.h"

#include <QDialog>
#include <QTimer>

#include <stdexcept>

namespace ui {

forms::frmMain& QtWindowFactory::showMainWindow(modHeartAttack::RiskSession& session) {
    QtFormWindow& window =
        QtFormWindow::create(forms::frmMain::Design(), [&](forms::FormView& view) {
            return std::make_unique<forms::frmMain>(view, services(), session);
        });
    window.widget().show();
    return window.form<forms::frmMain>();
}

void QtWindowFactory::showAbout() {
    // Owned by no window.
    QtFormWindow& about =
        QtFormWindow::create(forms::frmAbout::Design(), [&](forms::FormView& view) {
            return std::make_unique<forms::frmAbout>(view, services());
        });
    auto* box = qobject_cast<QDialog*>(&about.widget());
    if (!box) {
        // Deleting the widget also deletes its child window object and the behaviour before the
        // error is raised.
        delete &about.widget();
        throw std::logic_error("the About box is not a dialog");
    }
    box->exec();
}

void QtWindowFactory::showExitWindow(bool takeFocus) {
    QtFormWindow& window =
        QtFormWindow::create(forms::frmNagScreen2::Design(), [&](forms::FormView& view) {
            return std::make_unique<forms::frmNagScreen2>(view, services());
        });
    QWidget* exitWindow = &window.widget();
    exitWindow->show();
    if (takeFocus) {
        // The window shows without activating itself; once the closing window is gone, it takes
        // the focus as the program's next window.
        QTimer::singleShot(0, exitWindow, [exitWindow] { exitWindow->activateWindow(); });
    }
}

} // namespace ui
