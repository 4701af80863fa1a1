// A window's keyboard, decided once for every toolkit from the window's design: where Tab moves
// the focus, which button Enter and Escape press, and which keys are typed into the control that
// has the focus. Each toolkit translates its key events into these keys and carries out the
// effect.
#pragma once

#include "forms/FormDesign.h"

#include <functional>
#include <string_view>
#include <vector>

namespace forms {

// The keys a window decides on; any other key belongs to the control that has the focus.
enum class Key { Tab, ShiftTab, Enter, Escape };

struct KeyEffect {
    enum class Kind {
        // A typed key of the focused control: it reaches the control's key handler (if it has
        // one), then the control itself.
        Typed,
        Press,         // `control`, a button, is pressed
        FocusAndPress, // `control`, a button, takes the focus and is pressed
        MoveFocus,     // the focus moves to `control`
        Nothing,       // Tab where no control can take the focus
    };
    Kind kind = Kind::Nothing;
    ControlId control = NoControl;

    friend bool operator==(const KeyEffect&, const KeyEffect&) = default;
};

// Whether the user can reach a control now: shown, switched on, in frames that are, and not
// covered by another. The toolkit knows; the design does not.
using Reachable = std::function<bool(ControlId)>;

// The access key a caption marks with "&", as a lower-case ASCII letter or digit; 0 for none
// ("&&" shows one "&" and marks nothing).
char accessKeyOf(std::string_view caption);

// Whether a control of the design can ever take the focus. Labels, links, frames and lines never
// do; a picture only when its design says so.
bool takesFocus(const ControlDesign& control);

class Keyboard {
public:
    explicit Keyboard(const FormDesign& design);

    // The controls Tab visits, in order: the window's tab order, or where its design gives none,
    // the controls that take the focus in the order of their definition.
    const std::vector<ControlId>& tabChain() const { return chain_; }
    // The control Tab (or Shift+Tab, `backwards`) moves to from `from`, passing by what the user
    // cannot reach; from a control outside the chain (or NoControl), the first (last) reachable
    // one. NoControl when none is reachable.
    ControlId nextInTabChain(ControlId from, bool backwards, const Reachable& reachable) const;
    // The button Enter presses, and the one Escape presses, when the window has one the user can
    // reach; NoControl otherwise.
    ControlId defaultButton(const Reachable& reachable) const;
    ControlId cancelButton(const Reachable& reachable) const;

    // What `key` does while `focused` (NoControl: none) has the focus:
    // - Tab and Shift+Tab move along the tab chain;
    // - Enter presses the button that has the focus, as the space bar does; in a memo box it is
    //   a typed line break; elsewhere it presses the default button;
    // - Escape presses the cancel button;
    // - where the window has no such button, Enter and Escape are typed keys of the focused
    //   control.
    KeyEffect decide(Key key, ControlId focused, const Reachable& reachable) const;
    // What Alt with `letter` (either case) does: the first button or push toggle of the tab
    // chain the user can reach whose caption marks that letter takes the focus and is pressed.
    // Where none does, the key is not the window's (Typed): the menu bar may answer it.
    KeyEffect decideAccessKey(char letter, const Reachable& reachable) const;

private:
    const ControlDesign& designOf(ControlId control) const;
    ControlId firstReachable(bool ControlDesign::*role, const Reachable& reachable) const;

    const FormDesign& design_;
    std::vector<ControlId> chain_;
};

} // namespace forms
