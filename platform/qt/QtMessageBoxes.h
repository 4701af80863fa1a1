#pragma once

#include "platform/MessageBoxes.h"

namespace platform {

// Message boxes on QMessageBox: plain text, the application title as caption.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(std::string_view text, MessageIcon icon, MessageButtons buttons) override;
};

} // namespace platform
