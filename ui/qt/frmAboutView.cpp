/*
 * Builds the About box by hand as a self-deleting dialog. A QtFormView lays the controls out on
 * the dialog itself, and the frmAbout behaviour is created on that view. The OK button and two
 * link labels are connected straight to its handlers, with the dialog as context.
 */
#include "ui/qt/frmAboutView.h"

#include "ui/qt/ClickableLabel.h"
#include "ui/qt/WindowLook.h"

#include <QPushButton>

namespace ui {

using forms::frmAbout;

frmAboutView::frmAboutView(forms::Services& services) {
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = std::make_unique<QtFormView>(*this, *this, frmAbout::Design());
    form_ = std::make_unique<frmAbout>(*view_, services);
    centreOnScreen(this);

    frmAbout* form = form_.get();
    connect(view_->control<QPushButton>(frmAbout::cmdOK), &QPushButton::clicked, this,
            [form] { form->cmdOK_Click(); });
    connect(view_->control<ClickableLabel>(frmAbout::lblHomePage), &ClickableLabel::clicked, this,
            [form] { form->lblHomePage_Click(); });
    connect(view_->control<ClickableLabel>(frmAbout::lblCoBrand), &ClickableLabel::clicked, this,
            [form] { form->lblCoBrand_Click(); });
}

frmAboutView::~frmAboutView() = default;

} // namespace ui
