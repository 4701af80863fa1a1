// A window's controls on Win32, built from the window's table of controls, and the view that its
// behaviour drives them through.
#pragma once

#include "forms/FormView.h"
#include "forms/Keyboard.h"
#include "ui/win32/GdiCache.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::win32 {

// Every control's id is its place in the window's table of controls plus this, so that tests and
// tools find it by id; menu entries take theirs from the same table.
inline constexpr int FirstControlId = 1000;
constexpr int controlCommandId(forms::ControlId control) {
    return FirstControlId + control;
}

// The class of the frames' windows: a panel with a caption on a line around it, holding the
// frame's controls.
inline constexpr wchar_t FrameClassName[] = L"FormFrame";

class Win32FormView final : public forms::FormView {
public:
    // Creates every control of `design` in `window`, in the order of its definition, each at its
    // place at the window's DPI, and the menu bar from the menus of the design.
    Win32FormView(HWND window, const forms::FormDesign& design);
    ~Win32FormView() override;
    Win32FormView(const Win32FormView&) = delete;
    Win32FormView& operator=(const Win32FormView&) = delete;

    const forms::FormDesign& design() const { return design_; }
    const forms::ControlDesign& designOf(forms::ControlId control) const;
    HWND window() const { return window_; }
    // The control's window; nullptr for a menu entry, and once the window is destroyed.
    HWND handle(forms::ControlId control) const;
    // The control whose window `control` is, or NoControl.
    forms::ControlId controlOf(HWND control) const;
    bool hasMenu() const { return menu_ != nullptr; }

    int dpi() const { return dpi_; }
    // The client area of the design at the view's DPI.
    SIZE clientSize() const;
    // Places, fonts and icons at `dpi`, after the window has moved to a monitor of that DPI.
    void layout(int dpi);
    // The control's rectangle in its frame's or window's client area.
    RECT placeOf(forms::ControlId control) const;

    // Keyboard: what Tab, Enter and Escape do in the window, decided by its keyboard model on
    // what the user can reach now.
    forms::KeyEffect decideKey(forms::Key key, HWND focus) const;
    // What Alt with `letter` does in the window.
    forms::KeyEffect decideAccessKey(char letter) const;
    // Where Tab goes from `from` (nullptr: from no control), backwards with Shift; nullptr when
    // no control can take the focus.
    HWND nextInTabOrder(HWND from, bool backwards) const;
    // Whether the user can reach the control: shown, switched on, in frames that are, and not
    // covered by a sibling in front of it.
    bool reachable(HWND control) const;

    // The messages about the look and the focus of the window (`window` is the window itself or
    // one of its frames). True when handled, with the result in `result`.
    bool handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The window is gone: from now on the view shows nothing and reports nothing.
    void windowDestroyed();

    // What a change of a push toggle raises, as a click does; set by the window.
    std::function<void(forms::ControlId)> onToggled;

    void setCaption(std::string_view text) override;
    void close() override;
    bool isShowing() const override;
    bool isActive() const override;
    void makeTopmost() override;
    void showApplicationIcon(forms::ControlId picture) override;
    platform::MessageOwner messageOwner() const override;

    std::string text(forms::ControlId control) const override;
    void setText(forms::ControlId control, std::string_view text) override;
    void clearList(forms::ControlId list) override;
    void addListItem(forms::ControlId list, std::string_view text) override;
    int listIndex(forms::ControlId list) const override;
    void setListIndex(forms::ControlId list, int index) override;
    bool isPressed(forms::ControlId toggle) const override;
    void setPressed(forms::ControlId toggle, bool pressed) override;
    void bringToFront(forms::ControlId control) override;
    void setEnabled(forms::ControlId control, bool enabled) override;
    void setFocus(forms::ControlId control) override;

private:
    struct Control {
        HWND window = nullptr;
        HMENU menu = nullptr; // a menu's drop-down menu
        std::string caption;  // a frame's or menu entry's caption as shown
        double points = 0;    // the font size, where it differs from the design's
    };

    void create(forms::ControlId id);
    void createMenu(forms::ControlId id);
    std::vector<forms::ControlId> stackingOrder(forms::ControlId container) const;
    void placeControls();
    void fitToText(forms::ControlId control);
    void widenToFit(forms::ControlId control);
    // Draws the control's text at `points` instead of its design's size.
    void setFontSize(forms::ControlId control, double points);
    void fitBefore(forms::ControlId label);
    void fitDropDown(forms::ControlId control, int height);
    void setWindowIcons();
    forms::Font fontDesignOf(forms::ControlId control) const;
    HFONT fontOf(forms::ControlId control);
    forms::ControlKind kindOf(HWND control) const;
    forms::Reachable reachableControls() const;
    bool covered(HWND control) const;
    void restoreFocus();

    // Colours: what a control's text and background are, the container's where it has none.
    COLORREF textColour(forms::ControlId control) const;
    COLORREF backColour(forms::ControlId control) const;
    bool ownsColours(forms::ControlId control) const;
    void drawLabel(const DRAWITEMSTRUCT& item, forms::ControlId control);
    void drawPicture(const DRAWITEMSTRUCT& item, forms::ControlId control);
    void paintFrame(HWND frame, HDC dc, forms::ControlId control);
    LRESULT drawButtonText(NMCUSTOMDRAW& draw, forms::ControlId control);
    bool colourControl(UINT message, HDC dc, HWND control, LRESULT& result);

    HWND window_;
    const forms::FormDesign& design_;
    forms::Keyboard keyboard_;
    std::vector<Control> controls_;
    HMENU menu_ = nullptr;
    int dpi_;
    // The control that has the focus while the window is active, and gets it back when the
    // window is activated again.
    HWND focus_ = nullptr;
    std::unique_ptr<FontCache> fonts_;
    BrushCache brushes_;
    std::unique_ptr<IconCache> icons_;
};

} // namespace ui::win32
