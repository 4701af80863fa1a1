// A window's controls as data: what each control is, where it lies, how it looks and what it says
// when the window is created. Every toolkit builds its windows from these tables, so a window
// looks and reads the same on each.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace forms {

// Each window lists its controls once, as X(identifier, "name"), and makes its enum of controls
// and their names from that list with these.
#define FORMS_CONTROL_ID(id, name) id,
#define FORMS_CONTROL_NAME(id, name) std::string_view{name},

// A control of a window, as its index in the window's table of controls.
using ControlId = int;
inline constexpr ControlId TheWindow = -1;
inline constexpr ControlId NoControl = -2;

enum class ControlKind {
    Frame,      // a panel with a caption, holding other controls
    Label,      // text; never takes the focus
    LinkLabel,  // text that acts on a single click, with a pointing-hand pointer
    Button,     // a push button
    PushToggle, // a check box drawn as a push button: pressed or released
    TextBox,    // one line of text
    MemoBox,    // several lines of text, with a vertical scroll bar
    DropDown,   // a drop-down list without typing
    Picture,    // shows the application's icon
    Line,       // a separator line
    Menu,       // a menu of the menu bar, holding entries
    MenuEntry,  // an entry of a menu, or of the menu bar itself when its parent is the window
    MenuSeparator,
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour: the one of the control's container (Default), a fixed RGB value, or the system's
// button face.
struct Colour {
    enum class Kind { Default, Fixed, ButtonFace };
    Kind kind = Kind::Default;
    Rgb rgb{};

    static constexpr Colour fixed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return {Kind::Fixed, {red, green, blue}};
    }
    static constexpr Colour buttonFace() { return {Kind::ButtonFace, {}}; }
    constexpr bool isDefault() const { return kind == Kind::Default; }
};

// The colours the windows share: the purple of the main window and the About box, and the yellow
// and white of their texts.
inline constexpr Colour Purple = Colour::fixed(173, 118, 235);
inline constexpr Colour Yellow = Colour::fixed(255, 255, 0);
inline constexpr Colour White = Colour::fixed(255, 255, 255);

// A font. An empty face is the system's default font for dialogs.
struct Font {
    std::string_view face;
    double points = 0;
    bool bold = false;
    bool underline = false;
};

inline constexpr Font verdana(double points, bool bold = false, bool underline = false) {
    return {"Verdana", points, bold, underline};
}

// Left, top, width and height in twips (1/1440 inch), relative to the frame or window the
// control lies in.
struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

// 15 twips make one pixel at 96 dots per inch; a part of a pixel is dropped.
constexpr int pixels(int twips) {
    return twips / 15;
}

// Where a label's text lies: at the left, centred vertically; at the top left; or centred.
enum class Align { Left, TopLeft, Centre };

struct ControlDesign {
    std::string_view name; // as the window's definition names it: "txtAge", "fraStep(1)"
    ControlKind kind;
    ControlId parent = TheWindow;
    Twips place{};
    Font font{};
    Colour text{};
    Colour back{};
    std::string caption{}; // "&" marks the access key of the next letter, "&&" shows one "&"
    bool wordWrap = false;
    bool autoSize = false; // the control sizes itself to its text
    bool visible = true;
    bool defaultButton = false; // pressed by Enter anywhere in the window
    bool cancelButton = false;  // pressed by Escape anywhere in the window
    bool takesFocus = false;    // a picture that the Tab key stops at
    bool pointingHand = false;  // the mouse pointer over it is a pointing hand, as over a link
    Align align = Align::Left;
    std::string accessibleName{};        // for a control whose text does not name it
    std::string accessibleDescription{}; // what it is for, where its text does not say
    ControlId labelFor = NoControl;      // the box this label names for assistive tools
    // The most a text or memo box takes, in UTF-16 units as the toolkits count; typing and pasting
    // stop there. 0: as much as a text box takes anyway (32,767), a memo box without limit.
    int maxLength = 0;
    // Lies below this sibling in the stacking order, whatever their order of definition.
    ControlId stacksUnder = NoControl;
    // A label that sizes itself to its text and must end before this sibling: where the system's
    // stand-in for its font runs wider than the designed one, the font is made smaller, a point
    // at a time down to SmallestFittedPoints, until the label ends FittedGapPixels before it.
    ControlId endsBefore = NoControl;
};

inline constexpr double SmallestFittedPoints = 10;
inline constexpr int FittedGapPixels = 4;

enum class Border {
    FixedSingle, // fixed size, minimise button, close box
    FixedDialog, // fixed size, close box only; a dialog
    FixedTool,   // fixed size, close box only; an ordinary window
};

struct FormDesign {
    std::string_view name;
    Border border;
    int width = 0, height = 0; // the client area, in twips
    std::string caption;
    Font font{};
    Colour text{};
    Colour back{};
    std::span<const ControlDesign> controls;
    // The order in which Tab moves the focus.
    std::span<const ControlId> tabOrder;
    // The control that has the focus when the window opens; NoControl for the first of the tab
    // order.
    ControlId firstFocus = NoControl;
};

// The largest size of the application's icon that fits into a square of `side` pixels (`side`
// itself when none fits), for a picture that shows the icon.
int iconSizeWithin(int side);

// A caption as a label shows it: "&&" becomes one "&", a single "&" (an access-key mark) is
// dropped.
std::string plainCaption(std::string_view caption);

} // namespace forms
