// Names for screen readers where a control's text does not name it: a box whose text the user
// types over. They are given through the system's dynamic annotation, which COM loads (from
// oleacc) the first time a window gives one, not when the program starts.
#pragma once

#include <windows.h>

#include <string>

namespace ui::win32 {

class AccessibleNames {
public:
    virtual ~AccessibleNames() = default;

    // Gives `control` the name a screen reader reads for it, whatever its text; false when the
    // system cannot.
    virtual bool name(HWND control, const std::wstring& name) = 0;
    // Takes the name given back, before the control goes.
    virtual void forget(HWND control) = 0;

    // The names the windows give their controls through: the system's, unless `replace` has put
    // others in their place (nullptr puts the system's back).
    static AccessibleNames& current();
    static void replace(AccessibleNames* names);
};

} // namespace ui::win32
