// Which handler of a window answers which event of which of its controls. Each window declares
// its table once, beside its design table; the window on screen, whatever the toolkit, hands
// every event to the window's behaviour by control and kind, and the table picks the handler.
#pragma once

#include "forms/FormDesign.h"

#include <cstdint>
#include <span>

namespace forms {

// The events a window on screen hands its behaviour.
enum class Event {
    Click,     // a button, link or menu entry chosen; a push toggle pressed or released
    KeyPress,  // a character typed into a box, before it is inserted
    GotFocus,  // the control took the keyboard focus from another control of the window
    LostFocus, // the control gave the focus to another control of the window
};

// One row of a window's table: `handler` answers Click, GotFocus and LostFocus, `keyHandler`
// answers KeyPress.
template <class Window> struct Route {
    ControlId control;
    Event event;
    void (Window::*handler)() = nullptr;
    void (Window::*keyHandler)(std::int16_t& keyAscii) = nullptr;
};

template <class Window>
constexpr Route<Window> onClick(ControlId control, void (Window::*handler)()) {
    return {control, Event::Click, handler, nullptr};
}
template <class Window>
constexpr Route<Window> onGotFocus(ControlId control, void (Window::*handler)()) {
    return {control, Event::GotFocus, handler, nullptr};
}
template <class Window>
constexpr Route<Window> onLostFocus(ControlId control, void (Window::*handler)()) {
    return {control, Event::LostFocus, handler, nullptr};
}
template <class Window>
constexpr Route<Window> onKeyPress(ControlId control,
                                   void (Window::*keyHandler)(std::int16_t& keyAscii)) {
    return {control, Event::KeyPress, nullptr, keyHandler};
}

// Whether the table has a handler for `event` of `control`.
template <class Window>
bool hasRoute(std::span<const Route<Window>> routes, ControlId control, Event event) {
    for (const auto& route : routes) {
        if (route.control == control && route.event == event) {
            return true;
        }
    }
    return false;
}

// Runs the handler the table names for `event` of `control`, if any. A key press hands on
// `keyAscii`, which the handler sets to 0 to refuse the character.
template <class Window>
bool runRoute(Window& window, std::span<const Route<Window>> routes, ControlId control, Event event,
              std::int16_t& keyAscii) {
    for (const auto& route : routes) {
        if (route.control != control || route.event != event) {
            continue;
        }
        if (route.keyHandler) {
            (window.*route.keyHandler)(keyAscii);
        } else if (route.handler) {
            (window.*route.handler)();
        }
        return true;
    }
    return false;
}

} // namespace forms
