// What a window's behaviour reads from and sets in its controls: texts, lists, push toggles,
// stacking, switching on and off, and the focus.
#include "ui/win32/Win32FormView.h"

#include "ui/win32/WideText.h"

namespace ui::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlId;
using forms::ControlKind;

// The position of `popup` in `bar`, or -1.
int menuPosition(HMENU bar, HMENU popup) {
    const int count = GetMenuItemCount(bar);
    for (int position = 0; position < count; ++position) {
        // The drop-down's position in the bar is found by comparing the sub-menu handle at each
        // position.
        if (GetSubMenu(bar, position) == popup) {
            return position;
        }
    }
    return -1;
}

} // namespace

void Win32FormView::setCaption(std::string_view text) {
    // Once the window is gone, the caption is not set.
    if (window_) {
        SetWindowTextW(window_, toWide(text).c_str());
    }
}

void Win32FormView::close() {
    // The window's close handling may destroy this view: nothing of it is used afterwards.
    if (const HWND window = window_) {
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
}

bool Win32FormView::isShowing() const {
    return window_ && IsWindowVisible(window_);
}

bool Win32FormView::isActive() const {
    return window_ && GetForegroundWindow() == window_;
}

void Win32FormView::makeTopmost() {
    if (window_) {
        // SWP_SHOWWINDOW also shows a hidden window, and SWP_NOACTIVATE keeps the focus where it
        // is.
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void Win32FormView::showApplicationIcon(ControlId picture) {
    setWindowIcons();
    if (const HWND control = handle(picture)) {
        // The picture is repainted so that drawPicture draws the icon now.
        InvalidateRect(control, nullptr, TRUE);
    }
}

platform::MessageOwner Win32FormView::messageOwner() const {
    return {window_};
}

std::string Win32FormView::text(ControlId control) const {
    const ControlDesign& design = designOf(control);
    const HWND window = handle(control);
    switch (design.kind) {
    case ControlKind::Frame:
    case ControlKind::Menu:
    case ControlKind::MenuEntry:
    case ControlKind::MenuSeparator:
        // Frames and menu items report the caption kept in the view, not the window text, which
        // for a frame with an empty caption is its accessible name.
        return controls_[static_cast<std::size_t>(control)].caption;
    case ControlKind::Picture:
    case ControlKind::Line:
        return {};
    case ControlKind::DropDown: {
        // A drop-down reports its selected entry: empty when nothing is selected or it has no
        // window. The buffer has room for the terminating null, and the string is then cut back to
        // the text's length.
        const LRESULT index = window ? SendMessageW(window, CB_GETCURSEL, 0, 0) : CB_ERR;
        if (index == CB_ERR) {
            return {};
        }
        const LRESULT length = SendMessageW(window, CB_GETLBTEXTLEN, index, 0);
        if (length == CB_ERR) {
            return {};
        }
        std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(window, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(length));
        return toUtf8(entry);
    }
    default:
        return window ? toUtf8(windowText(window)) : std::string();
    }
}

void Win32FormView::setText(ControlId control, std::string_view text) {
    const ControlDesign& design = designOf(control);
    Control& shown = controls_[static_cast<std::size_t>(control)];
    switch (design.kind) {
    case ControlKind::Frame:
        // The kept caption is what paintFrame draws; the window text falls back to the accessible
        // name when the caption is empty, so the frame keeps a name while showing no caption.
        shown.caption = text;
        if (shown.window) {
            SetWindowTextW(shown.window,
                           toWide(text.empty() ? design.accessibleName : text).c_str());
            InvalidateRect(shown.window, nullptr, TRUE);
        }
        return;
    case ControlKind::MenuEntry:
        shown.caption = text;
        if (menu_) {
            // A menu entry is found by its command id, the same one it was created with.
            ModifyMenuW(menu_, static_cast<UINT>(controlCommandId(control)),
                        MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(controlCommandId(control)),
                        toWide(text).c_str());
            DrawMenuBar(window_);
        }
        return;
    case ControlKind::Menu:
        shown.caption = text;
        if (const int position = menu_ ? menuPosition(menu_, shown.menu) : -1; position >= 0) {
            // A menu is found by its place in the bar and rewritten as a popup with the same
            // drop-down, so its entries stay attached.
            ModifyMenuW(menu_, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(shown.menu), toWide(text).c_str());
            DrawMenuBar(window_);
        }
        return;
    case ControlKind::MenuSeparator:
    case ControlKind::DropDown:
    case ControlKind::Picture:
    case ControlKind::Line:
        return;
    case ControlKind::MemoBox:
        if (shown.window) {
            // A memo box gets Windows line breaks and keeps its size.
            SetWindowTextW(shown.window, toWideWithWindowsLineBreaks(text).c_str());
        }
        return;
    default:
        break;
    }
    if (!shown.window) {
        return;
    }
    SetWindowTextW(shown.window, toWide(text).c_str());
    // After a text change, the control is resized to its text (autoSize) or only widened, the
    // label before it is fitted, and owner-drawn labels are repainted, since a change of text
    // alone does not redraw them.
    if (design.autoSize) {
        fitToText(control);
    } else {
        widenToFit(control);
    }
    fitBefore(control);
    if (design.kind == ControlKind::Label || design.kind == ControlKind::LinkLabel) {
        InvalidateRect(shown.window, nullptr, TRUE);
    }
}

void Win32FormView::clearList(ControlId list) {
    if (const HWND window = handle(list)) {
        SendMessageW(window, CB_RESETCONTENT, 0, 0);
    }
}

void Win32FormView::addListItem(ControlId list, std::string_view text) {
    const HWND window = handle(list);
    if (!window) {
        return;
    }
    // The count is read before adding, so only the first entry added to an empty list gets
    // selected.
    const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
    SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(text).c_str()));
    // A list that was empty selects its first entry.
    if (count == 0) {
        SendMessageW(window, CB_SETCURSEL, 0, 0);
    }
}

int Win32FormView::listIndex(ControlId list) const {
    const HWND window = handle(list);
    // -1 when nothing is selected or there is no window.
    return window ? static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0)) : -1;
}

void Win32FormView::setListIndex(ControlId list, int index) {
    if (const HWND window = handle(list)) {
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

// Only BST_CHECKED counts as pressed; an indeterminate state reads as not pressed.
bool Win32FormView::isPressed(ControlId toggle) const {
    const HWND window = handle(toggle);
    return window && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32FormView::setPressed(ControlId toggle, bool pressed) {
    const HWND window = handle(toggle);
    // Setting the state it already has raises nothing, so onToggled runs only on a real change.
    if (!window || isPressed(toggle) == pressed) {
        return;
    }
    SendMessageW(window, BM_SETCHECK, pressed ? BST_CHECKED : BST_UNCHECKED, 0);
    // BM_SETCHECK tells nobody: the change raises the toggle's click handler, as a click does.
    if (onToggled) {
        onToggled(toggle);
    }
}

void Win32FormView::bringToFront(ControlId control) {
    if (const HWND window = handle(control)) {
        // The control goes to the top of its siblings without moving, resizing or activating, and
        // is repainted with its children, since what it now covers is drawn above it.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void Win32FormView::setEnabled(ControlId control, bool enabled) {
    const ControlDesign& design = designOf(control);
    const UINT state = enabled ? MF_ENABLED : MF_GRAYED;
    // Menu entries are switched by command id, menus by their place in the bar; any other control
    // by its window, and nothing happens where there is none.
    if (design.kind == ControlKind::MenuEntry) {
        if (menu_) {
            EnableMenuItem(menu_, static_cast<UINT>(controlCommandId(control)),
                           MF_BYCOMMAND | state);
            DrawMenuBar(window_);
        }
        return;
    }
    if (design.kind == ControlKind::Menu) {
        const HMENU popup = controls_[static_cast<std::size_t>(control)].menu;
        if (const int position = menu_ ? menuPosition(menu_, popup) : -1; position >= 0) {
            EnableMenuItem(menu_, static_cast<UINT>(position), MF_BYPOSITION | state);
            DrawMenuBar(window_);
        }
        return;
    }
    if (const HWND window = handle(control)) {
        EnableWindow(window, enabled);
    }
}

void Win32FormView::setFocus(ControlId control) {
    const HWND target = handle(control);
    if (!target) {
        return;
    }
    // An inactive window gets it when it is activated: setting it now would activate the window.
    focus_ = target;
    if (window_ && GetActiveWindow() == window_ && reachable(target)) {
        SetFocus(target);
    }
}

} // namespace ui::win32
