// The main window on Win32: draws the controls of forms::frmMain and hands their events to it.
#pragma once

#include "forms/frmMain.h"
#include "ui/win32/FormWindow.h"

#include <memory>

namespace ui::win32 {

// Deletes itself once its window is destroyed.
class frmMainView final : public FormWindow {
public:
    frmMainView(forms::Services& services, modHeartAttack::RiskSession& session);

    // The main window that `window` is, or nullptr.
    static frmMainView* from(HWND window);
    forms::frmMain& form() { return *form_; }

private:
    ~frmMainView() override;
    void click(forms::ControlId control) override;
    void unload() override;
    void keyPress(forms::ControlId box, std::int16_t& keyAscii) override;

    std::unique_ptr<forms::frmMain> form_;
};

} // namespace ui::win32
