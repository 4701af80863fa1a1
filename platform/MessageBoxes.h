#pragma once

#include <string_view>

namespace platform {

enum class MessageIcon { Stop, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// The window whose handler shows a box. The box stands above that window (an always-on-top one
// included) and takes the focus; when it closes, the focus goes back to where it was in that
// window. The handle is opaque here: only the adapter knows what it points at (the window's
// widget, for the Qt one). A box shown before any window exists has no owner; it comes up on top
// and takes the focus all the same.
struct MessageOwner {
    void* window = nullptr;
};
inline constexpr MessageOwner NoOwner{};

// Modal message boxes captioned with the application title. Text is UTF-8; a carriage return
// (alone or before a line feed) starts a new line, as a line feed does.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and waits for the user's answer. With Yes and No, Yes is the default.
    virtual MessageAnswer show(MessageOwner owner, std::string_view text, MessageIcon icon,
                               MessageButtons buttons) = 0;

    // A user mistake: stop icon, one OK button.
    void showError(MessageOwner owner, std::string_view text) {
        show(owner, text, MessageIcon::Stop, MessageButtons::Ok);
    }
};

} // namespace platform
