/*
 * Records the status for main(), then posts WM_QUIT carrying it.
 */
#include "platform/win32/Win32ProcessExit.h"

#include <windows.h>

namespace platform {

void Win32ProcessExit::exit(int status) {
    status_ = status;
    PostQuitMessage(status);
}

} // namespace platform
