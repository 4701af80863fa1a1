// What the program's message loops do with each message before dispatching it, and the loop of
// a modal window.
#pragma once

#include <windows.h>

namespace ui::win32 {

// Gives a message for one of the program's form windows the keyboard handling of a dialog box:
// the window's own keys (Tab along its tab order, Enter and Escape as its keyboard model decides),
// then IsDialogMessage (access keys). True when the message has been handled; otherwise it is for
// TranslateMessage and DispatchMessage.
bool handleFormMessage(MSG& message);

// Runs a message loop until `window` is destroyed. A WM_QUIT on the way ends it too and is
// posted again for the loop outside.
void runUntilDestroyed(HWND window);

} // namespace ui::win32
