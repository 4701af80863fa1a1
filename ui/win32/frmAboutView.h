// The About box on Win32: draws the controls of forms::frmAbout and hands their events to it.
#pragma once

#include "forms/frmAbout.h"
#include "ui/win32/FormWindow.h"

#include <memory>

namespace ui::win32 {

// A dialog box owned by `owner` (above it, and out of the taskbar); shown with showModal(), it
// keeps every other window from taking input while it is open. Deletes itself once its window is
// destroyed.
class frmAboutView final : public FormWindow {
public:
    frmAboutView(forms::Services& services, HWND owner);

    forms::frmAbout& form() { return *form_; }

private:
    ~frmAboutView() override;
    void click(forms::ControlId control) override;

    std::unique_ptr<forms::frmAbout> form_;
};

} // namespace ui::win32
