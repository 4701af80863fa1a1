#pragma once

#include "platform/MessageBoxes.h"

namespace platform {

// Message boxes on QMessageBox: plain text, the application title as caption. An owner is the
// QWidget of the window that shows the box, which becomes the box's parent.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(MessageOwner owner, std::string_view text, MessageIcon icon,
                       MessageButtons buttons) override;
};

} // namespace platform
