/*
 * Builds the main window from frmMain's design with no owner window, creates the frmMain logic
 * over that window's view and runs its Form_Load. Afterwards the window turns clicks, key presses
 * in the age box and unloading into calls on the form. The view owns the form through form_, and
 * each entry point does nothing while form_ is empty.
 */
#include "ui/win32/frmMainView.h"

namespace ui::win32 {

using forms::frmMain;

frmMainView::frmMainView(forms::Services& services, modHeartAttack::RiskSession& session)
    : FormWindow(frmMain::Design(), nullptr) {
    // The form is built over view() before Form_Load runs, so the load code can reach the window's
    // controls.
    form_ = std::make_unique<frmMain>(view(), services, session);
    watchKeys(frmMain::txtAge);
    form_->Form_Load();
}

frmMainView::~frmMainView() = default;

frmMainView* frmMainView::from(HWND window) {
    // Yields nullptr both when no FormWindow is found and when the window belongs to another
    // FormWindow subclass.
    return dynamic_cast<frmMainView*>(FormWindow::from(window));
}

void frmMainView::click(forms::ControlId control) {
    if (!form_) {
        return;
    }
    frmMain& form = *form_;
    // Each control id maps to one named handler; ids with no case are ignored.
    switch (control) {
    case frmMain::cmdNext:
        return form.cmdNext_Click();
    case frmMain::cmdNextQuestion:
        return form.cmdNextQuestion_Click();
    case frmMain::cmdMain:
        return form.cmdMain_Click();
    case frmMain::mnuExit:
        return form.mnuExit_Click();
    case frmMain::mnuOnline:
        return form.mnuOnline_Click();
    case frmMain::mnuVisit:
        return form.mnuVisit_Click();
    case frmMain::mnuUpdate:
        return form.mnuUpdate_Click();
    case frmMain::mnuAbout:
        return form.mnuAbout_Click();
    case frmMain::mnuDonate:
        return form.mnuDonate_Click();
    case frmMain::mnuMakeMoney:
        return form.mnuMakeMoney_Click();
    case frmMain::Label14:
        return form.Label14_Click();
    case frmMain::lblCobrand:
        return form.lblCobrand_Click();
    case frmMain::lblFullBrand:
        return form.lblFullBrand_Click();
    default:
        return;
    }
}

void frmMainView::unload() {
    if (form_) {
        form_->Form_Unload();
    }
}

// Only txtAge is watched for keys. keyAscii is a reference, so whatever the handler writes into it
// reaches the caller.
void frmMainView::keyPress(forms::ControlId box, std::int16_t& keyAscii) {
    if (form_ && box == frmMain::txtAge) {
        form_->txtAge_KeyPress(keyAscii);
    }
}

} // namespace ui::win32
