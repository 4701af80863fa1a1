#include "ui/qt/QtWindowFactory.h"

#include "ui/qt/frmAboutView.h"
#include "ui/qt/frmNagScreen2View.h"

#include <QTimer>

namespace ui {

void QtWindowFactory::ShowAbout() {
    // Owned by no window; it deletes itself once closed.
    auto* about = new frmAboutView(*services_);
    about->exec();
}

void QtWindowFactory::ShowExitWindow(bool takeFocus) {
    auto* exitWindow = new frmNagScreen2View(*services_);
    exitWindow->show();
    if (takeFocus) {
        // The window shows without activating itself; once the closing window is gone, it takes
        // the focus as the program's next window.
        QTimer::singleShot(0, exitWindow, [exitWindow] { exitWindow->activateWindow(); });
    }
}

} // namespace ui
