/*
 * Hosts the About box: the window is built from the design of frmAbout, then the behaviour is made
 * on its view and OK gets the focus, and clicks on OK and the two labels go to the behaviour's
 * handlers.
 */
#include "ui/win32/frmAboutView.h"

namespace ui::win32 {

using forms::frmAbout;

frmAboutView::frmAboutView(forms::Services& services, HWND owner)
    : FormWindow(frmAbout::Design(), owner) {
    form_ = std::make_unique<frmAbout>(view(), services);
    view().setFocus(frmAbout::cmdOK);
}

frmAboutView::~frmAboutView() = default;

void frmAboutView::click(forms::ControlId control) {
    if (!form_) {
        return;
    }
    switch (control) {
    case frmAbout::cmdOK:
        return form_->cmdOK_Click();
    case frmAbout::lblHomePage:
        return form_->lblHomePage_Click();
    case frmAbout::lblCoBrand:
        return form_->lblCoBrand_Click();
    default:
        return;
    }
}

} // namespace ui::win32
