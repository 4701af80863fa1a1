#include "ui/qt/QtWindowFactory.h"

#include "ui/qt/frmAboutView.h"
#include "ui/qt/frmMainView.h"
#include "ui/qt/frmNagScreen2View.h"

#include <QTimer>

namespace ui {

forms::frmMain& QtWindowFactory::ShowMainWindow(modHeartAttack::RiskSession& session) {
    // Deletes itself once closed.
    auto* mainWindow = new frmMainView(services(), session);
    mainWindow->show();
    return mainWindow->form();
}

void QtWindowFactory::ShowAbout() {
    // Owned by no window; it deletes itself once closed.
    auto* about = new frmAboutView(services());
    about->exec();
}

void QtWindowFactory::ShowExitWindow(bool takeFocus) {
    auto* exitWindow = new frmNagScreen2View(services());
    exitWindow->show();
    if (takeFocus) {
        // The window shows without activating itself; once the closing window is gone, it takes
        // the focus as the program's next window.
        QTimer::singleShot(0, exitWindow, [exitWindow] { exitWindow->activateWindow(); });
    }
}

} // namespace ui
