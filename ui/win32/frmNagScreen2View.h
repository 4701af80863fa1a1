// The exit window on Win32: draws the controls of forms::frmNagScreen2 and hands their events to
// it.
#pragma once

#include "forms/frmNagScreen2.h"
#include "ui/win32/FormWindow.h"

#include <memory>

namespace ui::win32 {

// Loaded (and so shown, above every other window, without taking the focus) as it is created.
// Deletes itself once its window is destroyed.
class frmNagScreen2View final : public FormWindow {
public:
    explicit frmNagScreen2View(forms::Services& services);

    forms::frmNagScreen2& form() { return *form_; }

private:
    ~frmNagScreen2View() override;
    void click(forms::ControlId control) override;
    void unload() override;
    void keyPress(forms::ControlId box, std::int16_t& keyAscii) override;
    void focusChanged(forms::ControlId box, bool got) override;
    void fitTitle();

    std::unique_ptr<forms::frmNagScreen2> form_;
};

} // namespace ui::win32
