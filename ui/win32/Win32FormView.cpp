#include "ui/win32/Win32FormView.h"

#include "forms/EventBoundary.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace ui::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlId;
using forms::ControlKind;

LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(frame, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* view = reinterpret_cast<Win32FormView*>(GetWindowLongPtrW(frame, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        // The window handles the notifications of all its controls, wherever they lie.
        return SendMessageW(GetParent(frame), message, wParam, lParam);
    case WM_CLOSE:
        // A frame goes with its window, never alone. A multi-line edit control that has been
        // through the dialog box handling asks its parent to close when Escape is pressed in it;
        // here Escape is a key typed into the memo box, which ignores it.
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(frame, GWLP_USERDATA, 0);
        view = nullptr;
        break;
    default:
        break;
    }
    // The frame's own messages draw it: one that cannot be drawn is left to the system.
    bool handled = false;
    LRESULT result = 0;
    if (view && forms::atEventBoundary([&] {
            handled = view->handleMessage(frame, message, wParam, lParam, result);
        }) &&
        handled) {
        return result;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

void registerFrameClass() {
    static const bool registered = [] {
        WNDCLASSEXW frameClass{};
        frameClass.cbSize = sizeof(frameClass);
        frameClass.lpfnWndProc = frameProc;
        frameClass.hInstance = GetModuleHandleW(nullptr);
        frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        frameClass.lpszClassName = FrameClassName;
        return RegisterClassExW(&frameClass) != 0;
    }();
    static_cast<void>(registered);
}

// The window procedure of the system's static controls, which drawnStaticProc hands on to.
WNDPROC staticProc = nullptr;

// Labels, links and pictures are drawn by the view. They carry no access key (their text shows
// an "&" as it is), and one that takes the focus shows it. The procedure replaces the control's
// own rather than going through the common controls' subclassing, which looks up a window
// property, a round trip to the window server on some systems, for every message.
LRESULT CALLBACK drawnStaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(control, nullptr, FALSE);
        break;
    default:
        break;
    }
    return CallWindowProcW(staticProc, control, message, wParam, lParam);
}

void drawByView(HWND control) {
    const auto own = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(drawnStaticProc)));
    // Every static control of the program shares the one procedure of its class.
    if (!staticProc) {
        staticProc = own;
    }
}

// The rectangle `text` takes in `font`, measured on a memory DC rather than the control's own:
// the result is the same, and a window's DC costs a trip to the window server on some systems.
RECT measureText(HFONT font, const std::wstring& text, RECT area, UINT format) {
    const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        return area;
    }
    const HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return area;
}

bool isMenuKind(ControlKind kind) {
    return kind == ControlKind::Menu || kind == ControlKind::MenuEntry ||
           kind == ControlKind::MenuSeparator;
}

// A box is named for screen readers by the label just before it, or else by its design's name:
// its text, which the user types over, names nothing. Other controls carry their name as their
// window text.
bool namedForScreenReaders(const ControlDesign& design) {
    return (design.kind == ControlKind::TextBox || design.kind == ControlKind::MemoBox) &&
           !design.accessibleName.empty();
}

bool isDrawnStatic(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::LinkLabel ||
           kind == ControlKind::Picture;
}

} // namespace

Win32FormView::Win32FormView(HWND window, const forms::FormDesign& design)
    : window_(window), design_(design), keyboard_(design), controls_(design.controls.size()),
      dpi_(windowDpi(window)), fonts_(std::make_unique<FontCache>(dpi_)),
      icons_(std::make_unique<IconCache>()) {
    registerFrameClass();
    for (ControlId id = 0; id < static_cast<ControlId>(controls_.size()); ++id) {
        if (isMenuKind(designOf(id).kind)) {
            createMenu(id);
        }
    }
    // A new child window lies behind its siblings: each container's controls, created front to
    // back, need no moving in the stacking afterwards. A frame comes before what it holds.
    std::vector<ControlId> containers{forms::TheWindow};
    for (ControlId id = 0; id < static_cast<ControlId>(controls_.size()); ++id) {
        if (designOf(id).kind == ControlKind::Frame) {
            containers.push_back(id);
        }
    }
    for (const ControlId container : containers) {
        for (const ControlId id : stackingOrder(container)) {
            create(id);
        }
    }
    if (menu_) {
        SetMenu(window_, menu_);
    }
    placeControls();
    setWindowIcons();
}

Win32FormView::~Win32FormView() = default;

const ControlDesign& Win32FormView::designOf(ControlId control) const {
    if (control < 0 || control >= static_cast<ControlId>(design_.controls.size())) {
        throw std::out_of_range("not a control of the window");
    }
    return design_.controls[static_cast<std::size_t>(control)];
}

HWND Win32FormView::handle(ControlId control) const {
    designOf(control);
    return controls_[static_cast<std::size_t>(control)].window;
}

ControlId Win32FormView::controlOf(HWND control) const {
    if (!control || !window_) {
        return forms::NoControl;
    }
    const int id = GetDlgCtrlID(control) - FirstControlId;
    if (id < 0 || id >= static_cast<int>(controls_.size()) ||
        controls_[static_cast<std::size_t>(id)].window != control) {
        return forms::NoControl;
    }
    return id;
}

void Win32FormView::create(ControlId id) {
    const ControlDesign& design = designOf(id);
    Control& control = controls_[static_cast<std::size_t>(id)];
    control.caption = design.caption;
    const HWND parent = design.parent == forms::TheWindow ? window_ : handle(design.parent);
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (design.visible ? WS_VISIBLE : 0);
    DWORD exStyle = 0;
    std::wstring text;
    switch (design.kind) {
    case ControlKind::Frame:
        windowClass = FrameClassName;
        style |= WS_CLIPCHILDREN;
        exStyle = WS_EX_CONTROLPARENT;
        // A frame without a caption is named by its accessible name.
        text = toWide(design.caption.empty() ? design.accessibleName : design.caption);
        break;
    case ControlKind::Label:
        style |= SS_OWNERDRAW;
        text = toWide(forms::plainCaption(design.caption));
        break;
    case ControlKind::LinkLabel:
        style |= SS_OWNERDRAW | SS_NOTIFY;
        text = toWide(forms::plainCaption(design.caption));
        break;
    case ControlKind::Button:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | (design.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        text = toWide(design.caption);
        break;
    case ControlKind::PushToggle:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE;
        text = toWide(design.caption);
        break;
    case ControlKind::TextBox:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        text = toWide(design.caption);
        break;
    case ControlKind::MemoBox:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | WS_VSCROLL | ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        text = toWideWithWindowsLineBreaks(design.caption);
        break;
    case ControlKind::DropDown:
        windowClass = L"COMBOBOX";
        style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        break;
    case ControlKind::Picture:
        // The window text is what a screen reader says for the picture.
        style |= SS_OWNERDRAW | (design.takesFocus ? WS_TABSTOP : 0);
        text = toWide(design.accessibleName);
        break;
    case ControlKind::Line:
        style |= SS_ETCHEDHORZ;
        break;
    case ControlKind::Menu:
    case ControlKind::MenuEntry:
    case ControlKind::MenuSeparator:
        return;
    }

    // At its place from the start: the layout that follows moves only what has to.
    control.window = CreateWindowExW(
        exStyle, windowClass, text.c_str(), style, twipsToPixels(design.place.left, dpi_),
        twipsToPixels(design.place.top, dpi_), twipsToPixels(design.place.width, dpi_),
        twipsToPixels(design.place.height, dpi_), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlCommandId(id))),
        GetModuleHandleW(nullptr), design.kind == ControlKind::Frame ? this : nullptr);
    if (!control.window) {
        throw std::runtime_error("cannot create the control " + std::string(design.name));
    }
    // Typing and pasting stop at a box's maximum length (CR LF counts two in a memo box).
    if (design.kind == ControlKind::TextBox || design.kind == ControlKind::MemoBox) {
        const int limit = design.maxLength > 0                  ? design.maxLength
                          : design.kind == ControlKind::TextBox ? 32767
                                                                : 0;
        if (limit > 0) {
            SendMessageW(control.window, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
        }
    }
    if (isDrawnStatic(design.kind)) {
        drawByView(control.window);
    }
    if (namedForScreenReaders(designOf(id))) {
        AccessibleNames::current().name(control.window, toWide(design.accessibleName));
    }
}

void Win32FormView::createMenu(ControlId id) {
    const ControlDesign& design = designOf(id);
    controls_[static_cast<std::size_t>(id)].caption = design.caption;
    if (!menu_) {
        menu_ = CreateMenu();
    }
    const HMENU into =
        design.parent == forms::TheWindow ? menu_ : controls_[std::size_t(design.parent)].menu;
    // An entry switched off for good is left out of the menu.
    if (!into || !design.visible) {
        return;
    }
    const std::wstring caption = toWide(design.caption);
    switch (design.kind) {
    case ControlKind::Menu: {
        const HMENU popup = CreatePopupMenu();
        AppendMenuW(into, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
        controls_[static_cast<std::size_t>(id)].menu = popup;
        break;
    }
    case ControlKind::MenuEntry:
        AppendMenuW(into, MF_STRING, static_cast<UINT_PTR>(controlCommandId(id)), caption.c_str());
        break;
    case ControlKind::MenuSeparator:
        AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
        break;
    default:
        break;
    }
}

// A control defined later lies in front of one defined earlier; a label that names a box lies
// just before it, where screen readers look for a box's name; a control that stacks under a
// sibling lies just behind that sibling.
std::vector<ControlId> Win32FormView::stackingOrder(ControlId container) const {
    std::vector<ControlId> order; // front to back
    for (auto id = static_cast<ControlId>(controls_.size()) - 1; id >= 0; --id) {
        if (designOf(id).parent == container && !isMenuKind(designOf(id).kind)) {
            order.push_back(id);
        }
    }
    for (const ControlId label : std::vector<ControlId>(order)) {
        const ControlId box = designOf(label).labelFor;
        if (box == forms::NoControl || designOf(box).parent != container) {
            continue;
        }
        order.erase(std::find(order.begin(), order.end(), label));
        order.insert(std::find(order.begin(), order.end(), box), label);
    }
    for (const ControlId control : std::vector<ControlId>(order)) {
        const ControlId upper = designOf(control).stacksUnder;
        if (upper == forms::NoControl || designOf(upper).parent != container) {
            continue;
        }
        order.erase(std::find(order.begin(), order.end(), control));
        order.insert(std::next(std::find(order.begin(), order.end(), upper)), control);
    }
    return order;
}

void Win32FormView::placeControls() {
    // Every control takes its font of the new size before the old fonts are deleted.
    auto fonts = std::make_unique<FontCache>(dpi_);
    for (ControlId id = 0; id < static_cast<ControlId>(controls_.size()); ++id) {
        const ControlDesign& design = designOf(id);
        if (const HWND control = handle(id);
            control && design.kind != ControlKind::Picture && design.kind != ControlKind::Line) {
            const HFONT font = fonts->get(fontDesignOf(id), controls_[std::size_t(id)].points);
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    fonts_ = std::move(fonts);

    for (ControlId id = 0; id < static_cast<ControlId>(controls_.size()); ++id) {
        const HWND control = handle(id);
        if (!control) {
            continue;
        }
        const ControlDesign& design = designOf(id);
        const int left = twipsToPixels(design.place.left, dpi_);
        const int top = twipsToPixels(design.place.top, dpi_);
        const int width = twipsToPixels(design.place.width, dpi_);
        const int height = twipsToPixels(design.place.height, dpi_);
        if (design.kind == ControlKind::DropDown) {
            // A combo box's height includes its list when dropped down: room for a dozen
            // entries.
            const auto entry = static_cast<int>(SendMessageW(control, CB_GETITEMHEIGHT, 0, 0));
            SetWindowPos(control, nullptr, left, top, width, height + 12 * std::max(entry, 1) + 2,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            fitDropDown(id, height);
        } else if (const RECT now = placeOf(id); now.left != left || now.top != top ||
                                                 now.right - now.left != width ||
                                                 now.bottom - now.top != height) {
            SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (design.autoSize) {
            fitToText(id);
        } else {
            widenToFit(id);
        }
    }
    for (ControlId id = 0; id < static_cast<ControlId>(controls_.size()); ++id) {
        fitBefore(id);
    }
}

// A closed drop-down list is as high as its font makes it: its selection field grows or shrinks
// until the whole is as high as the design says. The field's height is asked for again with what
// is still missing, since some systems add a margin to the height they are given.
void Win32FormView::fitDropDown(ControlId control, int height) {
    const HWND list = handle(control);
    const LRESULT field = SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (field == CB_ERR) {
        return;
    }
    auto asked = static_cast<int>(field);
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT closed{};
        GetWindowRect(list, &closed);
        const int missing = height - (closed.bottom - closed.top);
        if (missing == 0 || asked + missing <= 0) {
            return;
        }
        asked += missing;
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
    }
}

void Win32FormView::fitToText(ControlId control) {
    const HWND label = handle(control);
    if (!label) {
        return;
    }
    const bool wrap = designOf(control).wordWrap;
    const std::wstring text = windowText(label);
    const RECT size = measureText(
        fontOf(control), text, {0, 0, wrap ? placeOf(control).right - placeOf(control).left : 0, 0},
        DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SetWindowPos(label, nullptr, 0, 0, size.right - size.left, size.bottom - size.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

// Where the face that stands in for a label's font runs wider than the one it was laid out for,
// a wrapped text may no longer fit the label's height: the label then widens to hold it on one
// line, as far as its frame or window leaves room.
void Win32FormView::widenToFit(ControlId control) {
    const HWND label = handle(control);
    const ControlDesign& design = designOf(control);
    if (!label || !design.wordWrap ||
        (design.kind != ControlKind::Label && design.kind != ControlKind::LinkLabel)) {
        return;
    }
    const RECT place = placeOf(control);
    const int height = place.bottom - place.top;
    const int designed = twipsToPixels(design.place.width, dpi_);
    const std::wstring text = windowText(label);
    const HFONT font = fontOf(control);
    const RECT wrapped = measureText(font, text, {0, 0, designed, 0}, DT_NOPREFIX | DT_WORDBREAK);
    const RECT line = measureText(font, text, {}, DT_NOPREFIX | DT_SINGLELINE);
    // The container as the design has it: the window may not have its size yet.
    const int room = twipsToPixels(
        design.parent == forms::TheWindow ? design_.width : designOf(design.parent).place.width,
        dpi_);
    const bool widen =
        wrapped.bottom > height && line.bottom < wrapped.bottom && place.left + line.right <= room;
    const int width = widen ? line.right : designed;
    if (width != place.right - place.left) {
        SetWindowPos(label, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Where the installed stand-in for a label's font runs wider than the original, a label that must
// end before a sibling is set a point smaller at a time, down to the smallest fitted size, until it
// ends the fitted gap before that sibling.
void Win32FormView::fitBefore(ControlId label) {
    const ControlDesign& design = designOf(label);
    if (design.endsBefore == forms::NoControl || !handle(label)) {
        return;
    }
    const LONG siblingLeft = placeOf(design.endsBefore).left;
    const LONG gap = scaled(forms::FittedGapPixels, dpi_);
    double points = design.font.points;
    setFontSize(label, points);
    while (placeOf(label).right > siblingLeft - gap && points > forms::SmallestFittedPoints) {
        points -= 1;
        setFontSize(label, points);
    }
}

void Win32FormView::setWindowIcons() {
    if (!window_) {
        return;
    }
    // The window holds on to the icons it is given: the old ones go once it has the new ones.
    auto icons = std::make_unique<IconCache>();
    SendMessageW(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(icons->get(systemMetric(SM_CXICON, dpi_))));
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(icons->get(systemMetric(SM_CXSMICON, dpi_))));
    icons_ = std::move(icons);
}

// A link's text is underlined, whatever its design says.
forms::Font Win32FormView::fontDesignOf(ControlId control) const {
    forms::Font font = designOf(control).font;
    font.underline = font.underline || designOf(control).kind == ControlKind::LinkLabel;
    return font;
}

HFONT Win32FormView::fontOf(ControlId control) {
    return fonts_->get(fontDesignOf(control), controls_[static_cast<std::size_t>(control)].points);
}

SIZE Win32FormView::clientSize() const {
    return {twipsToPixels(design_.width, dpi_), twipsToPixels(design_.height, dpi_)};
}

void Win32FormView::layout(int dpi) {
    dpi_ = dpi;
    placeControls();
    setWindowIcons();
    if (window_) {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

RECT Win32FormView::placeOf(ControlId control) const {
    RECT place{};
    if (const HWND window = handle(control)) {
        GetWindowRect(window, &place);
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    }
    return place;
}

void Win32FormView::setFontSize(ControlId control, double points) {
    controls_[static_cast<std::size_t>(control)].points = points;
    if (const HWND window = handle(control)) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control)), TRUE);
        if (designOf(control).autoSize) {
            fitToText(control);
        }
    }
}

forms::ControlKind Win32FormView::kindOf(HWND control) const {
    const ControlId id = controlOf(control);
    // What is not a control of the window counts as a frame: nothing the keyboard acts on.
    return id == forms::NoControl ? ControlKind::Frame : designOf(id).kind;
}

void Win32FormView::windowDestroyed() {
    for (ControlId id = 0; id < static_cast<ControlId>(controls_.size()); ++id) {
        if (namedForScreenReaders(designOf(id)) && controls_[static_cast<std::size_t>(id)].window) {
            AccessibleNames::current().forget(controls_[static_cast<std::size_t>(id)].window);
        }
    }
    window_ = nullptr;
    menu_ = nullptr;
    focus_ = nullptr;
    for (Control& control : controls_) {
        control.window = nullptr;
        control.menu = nullptr;
    }
}

} // namespace ui::win32
