// Creates the program's windows on Win32, each view with its behaviour.
#pragma once

#include "forms/Services.h"

namespace ui::win32 {

class Win32WindowFactory final : public forms::WindowFactory {
public:
    forms::frmMain& showMainWindow(modHeartAttack::RiskSession& session) override;
    void showAbout() override;
    void showExitWindow(bool takeFocus) override;
};

} // namespace ui::win32
