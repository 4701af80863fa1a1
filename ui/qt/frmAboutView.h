// The About box on Qt: draws the controls of forms::frmAbout and hands their events to it.
#pragma once

#include "forms/frmAbout.h"
#include "ui/qt/QtFormView.h"

#include <QDialog>

#include <memory>

namespace ui {

// Shown with exec(), it keeps every other window from taking input while it is open; it deletes
// itself once closed.
class frmAboutView : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutView(forms::Services& services);
    ~frmAboutView() override;

    forms::frmAbout& form() { return *form_; }
    const QtFormView& controls() const { return *view_; }

private:
    std::unique_ptr<QtFormView> view_;
    std::unique_ptr<forms::frmAbout> form_;
};

} // namespace ui
