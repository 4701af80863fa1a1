// Creates the program's windows on Qt, each view with its behaviour.
#pragma once

#include "forms/Services.h"

namespace ui {

class QtWindowFactory final : public forms::WindowFactory {
public:
    forms::frmMain& showMainWindow(modHeartAttack::RiskSession& session) override;
    void showAbout() override;
    void showExitWindow(bool takeFocus) override;
};

} // namespace ui
