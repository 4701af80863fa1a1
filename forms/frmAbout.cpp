/*
 * Handles the About box: OK closes it through the view, and each link label opens its site page in
 * the browser.
 */
#include "forms/frmAbout.h"

#include "links/modHelp.h"

namespace forms {

frmAbout::frmAbout(FormView& view, Services& services) : RoutedForm(view, services) {}

void frmAbout::cmdOK_Click() {
    view_.close();
}

void frmAbout::lblHomePage_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::HomePage);
}

void frmAbout::lblCoBrand_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::FullyBranded);
}

} // namespace forms
