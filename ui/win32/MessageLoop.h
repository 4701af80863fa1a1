// The program's message loop, for the application and for a modal window, and what it does with
// each message before dispatching it.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace ui::win32 {

// Gives a message for one of the program's form windows the keyboard handling of a dialog box:
// the window's own keys (Tab along its tab order, Enter, Escape and Alt with a letter, as its
// keyboard model decides), then IsDialogMessage (a typed character goes to its control as it is).
// True when the message has been handled; otherwise it is for TranslateMessage and
// DispatchMessage.
bool handleFormMessage(MSG& message);

// Runs the thread's messages, each through handleFormMessage first, until `done` says so (asked
// before the first wait and after every message) or WM_QUIT arrives. Returns WM_QUIT's status,
// or nothing when `done` ended the loop or the queue failed.
std::optional<int> runMessageLoop(const std::function<bool()>& done);

// Runs the message loop until `window` is destroyed. A WM_QUIT on the way ends it too and is
// posted again for the loop outside.
void runUntilDestroyed(HWND window);

} // namespace ui::win32
