#pragma once

#include <string_view>

namespace platform {

enum class MessageIcon { Stop, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Modal message boxes captioned with the application title. Text is UTF-8; a carriage return
// (alone or before a line feed) starts a new line, as a line feed does.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and waits for the user's answer. With Yes and No, Yes is the default.
    virtual MessageAnswer show(std::string_view text, MessageIcon icon, MessageButtons buttons) = 0;

    // A user mistake: stop icon, one OK button.
    void showError(std::string_view text) { show(text, MessageIcon::Stop, MessageButtons::Ok); }
};

} // namespace platform
