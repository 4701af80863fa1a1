#pragma once

#include "platform/MessageBoxes.h"

namespace platform {

// Message boxes on MessageBoxW, captioned with the application title. An owner is the HWND of
// the window that shows the box, or of any control in it: the box belongs to that control's
// top-level window, which stays disabled while it is up.
class Win32MessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(MessageOwner owner, std::string_view text, MessageIcon icon,
                       MessageButtons buttons) override;
};

} // namespace platform
