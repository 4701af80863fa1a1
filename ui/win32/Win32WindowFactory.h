// Creates the program's windows on Win32, each view with its behaviour.
#pragma once

#include "forms/Services.h"

namespace ui::win32 {

class Win32WindowFactory final : public forms::WindowFactory {
public:
    // The services every window is handed; they must be set before the first window opens.
    void setServices(forms::Services& services) { services_ = &services; }

    void ShowAbout() override;
    void ShowExitWindow(bool takeFocus) override;

private:
    forms::Services& services();

    forms::Services* services_ = nullptr;
};

} // namespace ui::win32
