// What a window's behaviour sees of the window on screen: its controls, addressed by their place
// in the window's table of controls, and the window itself. Each toolkit implements it once for
// all windows; tests implement it with a fake.
#pragma once

#include "forms/FormDesign.h"
#include "platform/MessageBoxes.h"

#include <string>
#include <string_view>

namespace forms {

class FormView {
public:
    virtual ~FormView() = default;

    // The window.
    virtual void setCaption(std::string_view text) = 0;
    // Closes the window as its close box does: its close handling runs, and the window is
    // destroyed once that has let it close.
    virtual void close() = 0;
    virtual bool isShowing() const = 0;
    // Whether the window is the one the user works in (it has the keyboard).
    virtual bool isActive() const = 0;
    // Keeps the window above every window that is not itself kept on top, without taking the
    // focus from the window the user works in. A failure is ignored.
    virtual void makeTopmost() = 0;
    // Sets the window's icon to the application icon and shows it in `picture`.
    virtual void showApplicationIcon(ControlId picture) = 0;
    // The owner to hand a message box shown by one of the window's handlers.
    virtual platform::MessageOwner messageOwner() const = 0;

    // Text of a label, frame, button, text box (a memo box's line breaks as carriage return and
    // line feed), or the selected entry of a list. UTF-8.
    virtual std::string text(ControlId control) const = 0;
    virtual void setText(ControlId control, std::string_view text) = 0;

    // Lists.
    virtual void clearList(ControlId list) = 0;
    virtual void addListItem(ControlId list, std::string_view text) = 0;
    // The selected entry, -1 for none.
    virtual int listIndex(ControlId list) const = 0;
    virtual void setListIndex(ControlId list, int index) = 0;

    // A push toggle: pressed or released. Changing it raises its click handler, as a click does.
    virtual bool isPressed(ControlId toggle) const = 0;
    virtual void setPressed(ControlId toggle, bool pressed) = 0;

    // Moves a control to the top of its siblings' stacking order.
    virtual void bringToFront(ControlId control) = 0;
    // A control switched off takes no input, and Tab and access keys pass it by; so do the
    // controls inside a frame switched off.
    virtual void setEnabled(ControlId control, bool enabled) = 0;
    virtual void setFocus(ControlId control) = 0;
};

} // namespace forms
