/*
 * Turns a window's design into keyboard decisions. The constructor builds the tab chain once.
 * After that, the tab moves, the default and cancel button lookups and the access-key search only
 * read that chain and the design, together with a Reachable test the toolkit passes on each call.
 * decide and decideAccessKey return a KeyEffect for the toolkit to carry out and change nothing
 * themselves. The Keyboard holds a reference to the design, so the design must outlive it.
 */
#include "forms/Keyboard.h"

#include <algorithm>
#include <stdexcept>

namespace forms {

// Only a picture consults its design flag; every kind not listed here, such as labels, link
// labels, frames and lines, never takes the focus.
bool takesFocus(const ControlDesign& control) {
    switch (control.kind) {
    case ControlKind::Button:
    case ControlKind::PushToggle:
    case ControlKind::TextBox:
    case ControlKind::MemoBox:
    case ControlKind::DropDown:
        return true;
    case ControlKind::Picture:
        return control.takesFocus;
    default:
        return false;
    }
}

char accessKeyOf(std::string_view caption) {
    // The loop stops one character short of the end, so a trailing "&" marks nothing: "OK&" gives
    // 0.
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') {
            continue;
        }
        // Stepping past the marked character makes "&&" a literal ampersand: in "A&&B" the second
        // "&" is skipped, and no key is marked.
        const char marked = caption[++at];
        if (marked == '&') {
            continue;
        }
        const bool letter = (marked >= 'a' && marked <= 'z') || (marked >= 'A' && marked <= 'Z');
        const bool digit = marked >= '0' && marked <= '9';
        // A mark on anything but a letter or digit ends the search with 0 rather than looking for
        // a later "&".
        if (!letter && !digit) {
            return 0;
        }
        // Setting bit 0x20 lowers an ASCII capital, so "&Save" gives 's'; digits and lower-case
        // letters come back unchanged.
        return letter ? static_cast<char>(marked | 0x20) : marked;
    }
    return 0;
}

Keyboard::Keyboard(const FormDesign& design)
    : design_(design), chain_(design.tabOrder.begin(), design.tabOrder.end()) {
    // A tab order given by the design is used exactly as written, without checking takesFocus;
    // only an empty one falls back to the controls that take the focus.
    if (!chain_.empty()) {
        return;
    }
    for (ControlId id = 0; id < static_cast<ControlId>(design.controls.size()); ++id) {
        if (takesFocus(designOf(id))) {
            chain_.push_back(id);
        }
    }
}

const ControlDesign& Keyboard::designOf(ControlId control) const {
    // Any id outside the design's controls throws std::out_of_range.
    if (control < 0 || control >= static_cast<ControlId>(design_.controls.size())) {
        throw std::out_of_range("not a control of the window");
    }
    return design_.controls[static_cast<std::size_t>(control)];
}

ControlId Keyboard::nextInTabChain(ControlId from, bool backwards,
                                   const Reachable& reachable) const {
    const auto count = static_cast<int>(chain_.size());
    const auto at = std::find(chain_.begin(), chain_.end(), from);
    // Starting at -1 forwards, or at count backwards, makes the first step land on the first or
    // last entry. Adding count - 1 instead of subtracting 1 keeps the remainder non-negative: with
    // 4 entries, backwards from 0 gives (0 + 3) % 4 = 3.
    int position =
        at == chain_.end() ? (backwards ? count : -1) : static_cast<int>(at - chain_.begin());
    // Each entry is tried at most once, and `from` itself comes last, so it is returned when it is
    // the only reachable one. An empty chain skips the loop, which also avoids a remainder by
    // zero.
    for (int step = 0; step < count; ++step) {
        position = (position + (backwards ? count - 1 : 1)) % count;
        const ControlId next = chain_[static_cast<std::size_t>(position)];
        if (reachable(next)) {
            return next;
        }
    }
    return NoControl;
}

ControlId Keyboard::firstReachable(bool ControlDesign::*role, const Reachable& reachable) const {
    for (ControlId id = 0; id < static_cast<ControlId>(design_.controls.size()); ++id) {
        // Searches in definition order, not tab order, so the first flagged control the user can
        // reach wins.
        if (designOf(id).*role && reachable(id)) {
            return id;
        }
    }
    return NoControl;
}

ControlId Keyboard::defaultButton(const Reachable& reachable) const {
    return firstReachable(&ControlDesign::defaultButton, reachable);
}

ControlId Keyboard::cancelButton(const Reachable& reachable) const {
    return firstReachable(&ControlDesign::cancelButton, reachable);
}

KeyEffect Keyboard::decide(Key key, ControlId focused, const Reachable& reachable) const {
    const auto moveOrNothing = [](ControlId next) {
        return next == NoControl ? KeyEffect{} : KeyEffect{KeyEffect::Kind::MoveFocus, next};
    };
    const auto pressOrTyped = [focused](ControlId button) {
        return button == NoControl ? KeyEffect{KeyEffect::Kind::Typed, focused}
                                   : KeyEffect{KeyEffect::Kind::Press, button};
    };
    // With nothing focused, the kind is taken as Frame, so Enter falls through to the default
    // button.
    const ControlKind kind = focused == NoControl ? ControlKind::Frame : designOf(focused).kind;
    switch (key) {
    case Key::Tab:
        return moveOrNothing(nextInTabChain(focused, false, reachable));
    case Key::ShiftTab:
        return moveOrNothing(nextInTabChain(focused, true, reachable));
    case Key::Enter:
        if (kind == ControlKind::Button) {
            return {KeyEffect::Kind::Press, focused};
        }
        if (kind == ControlKind::MemoBox) {
            return {KeyEffect::Kind::Typed, focused};
        }
        // With no reachable default button, Enter is a typed key of the focused control, which may
        // be NoControl.
        return pressOrTyped(defaultButton(reachable));
    case Key::Escape:
        return pressOrTyped(cancelButton(reachable));
    }
    // Reached only by a Key outside the four enumerators; the effect is Nothing.
    return {};
}

KeyEffect Keyboard::decideAccessKey(char letter, const Reachable& reachable) const {
    // Only ASCII capitals are lowered; a letter of 0 skips the search and is Typed.
    const char wanted =
        (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter | 0x20) : letter;
    if (wanted != 0) {
        // Walks the tab chain, so a button outside the chain is never pressed by its access key,
        // and of two buttons marking the same key the earlier one in the chain wins.
        for (const ControlId id : chain_) {
            const ControlDesign& control = designOf(id);
            const bool button =
                control.kind == ControlKind::Button || control.kind == ControlKind::PushToggle;
            if (button && accessKeyOf(control.caption) == wanted && reachable(id)) {
                return {KeyEffect::Kind::FocusAndPress, id};
            }
        }
    }
    return {KeyEffect::Kind::Typed, NoControl};
}

} // namespace forms
