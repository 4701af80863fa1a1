// Creates the program's windows on Qt, each view with its behaviour.
#pragma once

#include "forms/Services.h"

namespace ui {

class QtWindowFactory final : public forms::WindowFactory {
public:
    // The services every window is handed; they must be set before the first window opens.
    void setServices(forms::Services& services) { services_ = &services; }

    void ShowAbout() override;
    void ShowExitWindow(bool takeFocus) override;

private:
    forms::Services* services_ = nullptr;
};

} // namespace ui
