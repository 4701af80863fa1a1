// How a window's controls look and where its focus goes: colours, the drawn labels, links,
// pictures and frames, the pointer over links, the focus kept across activations, and the order
// in which the keyboard reaches the controls.
#include "ui/win32/Win32FormView.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>

namespace ui::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlId;
using forms::ControlKind;

// A ButtonFace colour is read from the system at each call, so after a change of system colours it
// follows the new face colour; any other colour is its own red, green and blue.
COLORREF resolve(const forms::Colour& colour) {
    if (colour.kind == forms::Colour::Kind::ButtonFace) {
        return GetSysColor(COLOR_BTNFACE);
    }
    return RGB(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

// Labels, links, pictures, lines and frames show their container's colours where they name
// none; boxes, lists and buttons show the system's.
bool takesContainerColours(ControlKind kind) {
    switch (kind) {
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::LinkLabel:
    case ControlKind::Picture:
    case ControlKind::Line:
        return true;
    default:
        return false;
    }
}

// True only while the control has the keyboard focus and its UI state does not ask to hide focus
// cues; the drawn label and picture draw their focus rectangle only then.
bool showsFocus(HWND control) {
    return GetFocus() == control &&
           !(SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

} // namespace

// Walks from the control up through its containers: the first one that names a text colour wins,
// and the first whose kind does not take container colours ends the walk with a system colour. For
// example, a label in a frame that names red text, with neither naming a background, draws red; a
// button with no colour stops at COLOR_BTNTEXT. Past the top container, the window's own design
// decides.
COLORREF Win32FormView::textColour(ControlId control) const {
    for (ControlId id = control; id != forms::TheWindow; id = designOf(id).parent) {
        const ControlDesign& design = designOf(id);
        if (!design.text.isDefault()) {
            return resolve(design.text);
        }
        if (!takesContainerColours(design.kind)) {
            return GetSysColor(design.kind == ControlKind::Button ||
                                       design.kind == ControlKind::PushToggle
                                   ? COLOR_BTNTEXT
                                   : COLOR_WINDOWTEXT);
        }
    }
    return design_.text.isDefault() ? GetSysColor(COLOR_WINDOWTEXT) : resolve(design_.text);
}

// The same walk as textColour, for the background: text and memo boxes fall back to the system's
// window colour, other kinds that keep system colours to the button face, and the window itself to
// the button face.
COLORREF Win32FormView::backColour(ControlId control) const {
    for (ControlId id = control; id != forms::TheWindow; id = designOf(id).parent) {
        const ControlDesign& design = designOf(id);
        if (!design.back.isDefault()) {
            return resolve(design.back);
        }
        if (!takesContainerColours(design.kind)) {
            return GetSysColor(design.kind == ControlKind::TextBox ||
                                       design.kind == ControlKind::MemoBox
                                   ? COLOR_WINDOW
                                   : COLOR_BTNFACE);
        }
    }
    return design_.back.isDefault() ? GetSysColor(COLOR_BTNFACE) : resolve(design_.back);
}

// Only the control's own design counts, not its containers'; text and memo boxes are left to the
// system unless this is true.
bool Win32FormView::ownsColours(ControlId control) const {
    const ControlDesign& design = designOf(control);
    return !design.text.isDefault() || !design.back.isDefault();
}

bool Win32FormView::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  LRESULT& result) {
    // Frames send their messages here too, so the window handle tells apart the window from one of
    // its frames.
    const bool isFrame = window != window_;
    const ControlId frame = isFrame ? controlOf(window) : forms::TheWindow;
    switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(window, &client);
        const COLORREF back = isFrame ? backColour(frame) : backColour(forms::TheWindow);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brushes_.get(back));
        // A printed frame gets its line and caption drawn into the given DC as well, since only
        // its WM_PAINT would draw them otherwise. A result of 1 tells Windows the background is
        // erased.
        if (message == WM_PRINTCLIENT && isFrame) {
            paintFrame(window, reinterpret_cast<HDC>(wParam), frame);
        }
        result = 1;
        return true;
    }
    case WM_PAINT: {
        // The window's own painting is left to the default handling; only frames draw their line
        // and caption here.
        if (!isFrame) {
            return false;
        }
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        paintFrame(window, dc, frame);
        EndPaint(window, &paint);
        result = 0;
        return true;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const ControlId control = controlOf(item.hwndItem);
        // Only owner-drawn statics of this view are drawn here: pictures get their icon, every
        // other one is drawn as a label.
        if (item.CtlType != ODT_STATIC || control == forms::NoControl) {
            return false;
        }
        if (designOf(control).kind == ControlKind::Picture) {
            drawPicture(item, control);
        } else {
            drawLabel(item, control);
        }
        result = TRUE;
        return true;
    }
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        const ControlId control = controlOf(header.hwndFrom);
        // Only controls that name a text colour draw their own text; the rest keep the button's
        // default drawing.
        if (header.code != NM_CUSTOMDRAW || control == forms::NoControl ||
            designOf(control).text.isDefault()) {
            return false;
        }
        result = drawButtonText(*reinterpret_cast<NMCUSTOMDRAW*>(lParam), control);
        return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return colourControl(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                             result);
    case WM_SETCURSOR: {
        const ControlId control = controlOf(reinterpret_cast<HWND>(wParam));
        // The hand shows only over the client area of a link label or a control marked
        // pointingHand; a TRUE result keeps the default handling from setting another cursor.
        if (control == forms::NoControl || LOWORD(lParam) != HTCLIENT ||
            !(designOf(control).kind == ControlKind::LinkLabel || designOf(control).pointingHand)) {
            return false;
        }
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        result = TRUE;
        return true;
    }
    case WM_ACTIVATE:
        if (isFrame) {
            return false;
        }
        // Activation gives the remembered control the focus back, and handling it with 0 keeps the
        // default handling from putting the focus on the window itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Leaving the window: its focus is kept for when the user comes back.
            if (const HWND focus = GetFocus(); focus && IsChild(window_, focus)) {
                focus_ = focus;
            }
            return false;
        }
        if (HIWORD(wParam)) {
            return false; // minimised
        }
        restoreFocus();
        result = 0;
        return true;
    case WM_SETFOCUS:
        // Focus given to the window is passed on to the remembered control, or to the first
        // reachable one.
        if (isFrame) {
            return false;
        }
        restoreFocus();
        result = 0;
        return true;
    case WM_SYSCOLORCHANGE:
        // Repaints everything with the new system colours; returning false lets the default
        // handling see the change as well.
        InvalidateRect(window, nullptr, TRUE);
        return false;
    default:
        return false;
    }
}

bool Win32FormView::colourControl(UINT message, HDC dc, HWND control, LRESULT& result) {
    const ControlId id = controlOf(control);
    if (id == forms::NoControl) {
        return false;
    }
    const ControlKind kind = designOf(id).kind;
    // Drop-downs always keep the system's colours, and text and memo boxes keep them unless they
    // name a colour of their own.
    if (kind == ControlKind::DropDown) {
        return false;
    }
    if ((kind == ControlKind::TextBox || kind == ControlKind::MemoBox) && !ownsColours(id)) {
        return false;
    }
    // For a button only the brush matters: the text of a coloured button is drawn in
    // drawButtonText.
    if (message == WM_CTLCOLORBTN) {
        // What shows of the container around a button.
        const ControlId container = designOf(id).parent;
        result = reinterpret_cast<LRESULT>(brushes_.get(backColour(container)));
        return true;
    }
    // The text background is set to the same colour as the returned brush, so the area behind the
    // text matches the rest of the control.
    SetTextColor(dc, textColour(id));
    SetBkColor(dc, backColour(id));
    result = reinterpret_cast<LRESULT>(brushes_.get(backColour(id)));
    return true;
}

void Win32FormView::drawLabel(const DRAWITEMSTRUCT& item, ControlId control) {
    const ControlDesign& design = designOf(control);
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    // The whole item is filled first, so the text is drawn transparently on the resolved
    // background; a disabled label draws its text grey and ignores its own colour.
    FillRect(dc, &area, brushes_.get(backColour(control)));

    const std::wstring text = windowText(item.hwndItem);
    const HGDIOBJ font = SelectObject(dc, fontOf(control));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT)
                                                     : textColour(control));
    // DT_NOPREFIX shows an ampersand as it is, with no underlined access key.
    UINT format = DT_NOPREFIX | (design.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    if (design.align == forms::Align::Centre) {
        format |= DT_CENTER;
    }
    // Any alignment other than TopLeft centres the text vertically, and Centre also centres it
    // across. For example, a label 40 pixels high with text needing 16 moves its top down by 12;
    // text needing 50 gives -5, which is clamped to 0.
    if (design.align != forms::Align::TopLeft) {
        // Centred vertically; a text taller than the label starts at its top.
        RECT needed = area;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format | DT_CALCRECT);
        area.top += std::max(0L, ((area.bottom - area.top) - (needed.bottom - needed.top)) / 2);
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    // The DC gets its previous font back before it returns to the system.
    SelectObject(dc, font);
    if (showsFocus(item.hwndItem)) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

void Win32FormView::drawPicture(const DRAWITEMSTRUCT& item, ControlId control) {
    const RECT& area = item.rcItem;
    FillRect(item.hDC, &area, brushes_.get(backColour(control)));
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The icon is a square sized by iconSizeWithin from the smaller side and centred. For example,
    // in a 48 by 32 area, if that gives 32, the icon is drawn 8 pixels in from the left and at the
    // top.
    const int side = forms::iconSizeWithin(std::min(width, height));
    DrawIconEx(item.hDC, area.left + (width - side) / 2, area.top + (height - side) / 2,
               icons_->get(side), side, side, 0, nullptr, DI_NORMAL);
    if (showsFocus(item.hwndItem)) {
        DrawFocusRect(item.hDC, &area);
    }
}

// A frame: an etched line around it, broken at the top left by its caption.
void Win32FormView::paintFrame(HWND frame, HDC dc, ControlId control) {
    RECT client{};
    GetClientRect(frame, &client);
    const std::wstring caption = toWide(controls_[static_cast<std::size_t>(control)].caption);
    const HGDIOBJ font = SelectObject(dc, fontOf(control));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);

    // With a caption, the line's top is lowered by half the text height so that it runs through
    // the middle of the caption; without one, the line runs round the whole client area and no gap
    // is cut.
    RECT edge = client;
    if (!caption.empty()) {
        edge.top += metrics.tmHeight / 2;
    }
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    if (!caption.empty()) {
        // The caption starts 8 pixels in at 96 DPI. The gap behind it reaches 2 pixels past the
        // text on each side, but never past the right end of the caption's space, and it is filled
        // with the frame's background to break the line.
        const int indent = scaled(8, dpi_);
        RECT text{client.left + indent, client.top, client.right - indent,
                  client.top + metrics.tmHeight};
        RECT needed = text;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &needed,
                  DT_SINGLELINE | DT_CALCRECT);
        RECT gap{text.left - scaled(2, dpi_), text.top,
                 std::min(text.right, needed.right + scaled(2, dpi_)), text.bottom};
        FillRect(dc, &gap, brushes_.get(backColour(control)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, textColour(control));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
    SelectObject(dc, font);
}

// A button draws its text in the system's colour: one that names its own colour gets its text
// drawn here, on the face the button has drawn. The common controls of version 6 ask for it.
LRESULT Win32FormView::drawButtonText(NMCUSTOMDRAW& draw, ControlId control) {
    // Only the pre-paint stage is handled; at every other stage the button draws as usual.
    if (draw.dwDrawStage != CDDS_PREPAINT) {
        return CDRF_DODEFAULT;
    }
    const HWND button = draw.hdr.hwndFrom;
    const std::wstring text = windowText(button);
    const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
    const LRESULT cues = SendMessageW(button, WM_QUERYUISTATE, 0, 0);

    RECT face = draw.rc;
    // The text sits on the face 3 pixels in from each edge at 96 DPI, moved one pixel right and
    // down while the button is pushed or checked. The focus rectangle uses the unmoved face.
    InflateRect(&face, -scaled(3, dpi_), -scaled(3, dpi_));
    RECT area = face;
    if (state & (BST_PUSHED | BST_CHECKED)) {
        OffsetRect(&area, 1, 1);
    }
    const HGDIOBJ font = SelectObject(draw.hdc, fontOf(control));
    SetBkMode(draw.hdc, TRANSPARENT);
    SetTextColor(draw.hdc,
                 IsWindowEnabled(button) ? textColour(control) : GetSysColor(COLOR_GRAYTEXT));
    // While access keys are hidden, DT_HIDEPREFIX leaves out the underline but still drops the
    // ampersand.
    DrawTextW(draw.hdc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE |
                  ((cues & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0));
    SelectObject(draw.hdc, font);
    if ((state & BST_FOCUS) && !(cues & UISF_HIDEFOCUS)) {
        DrawFocusRect(draw.hdc, &face);
    }
    // CDRF_SKIPDEFAULT keeps the button's own default drawing from following the text drawn here.
    return CDRF_SKIPDEFAULT;
}

forms::Reachable Win32FormView::reachableControls() const {
    // The keyboard model calls this on every decision, so it always sees the controls as they are
    // now; a control with no window, such as a menu entry, is never reachable.
    return [this](ControlId control) { return reachable(handle(control)); };
}

forms::KeyEffect Win32FormView::decideKey(forms::Key key, HWND focus) const {
    // A focus window that belongs to no control of the view is passed on as NoControl.
    return keyboard_.decide(key, controlOf(focus), reachableControls());
}

forms::KeyEffect Win32FormView::decideAccessKey(char letter) const {
    return keyboard_.decideAccessKey(letter, reachableControls());
}

HWND Win32FormView::nextInTabOrder(HWND from, bool backwards) const {
    const ControlId next =
        keyboard_.nextInTabChain(controlOf(from), backwards, reachableControls());
    return next == forms::NoControl ? nullptr : handle(next);
}

bool Win32FormView::reachable(HWND control) const {
    // Once the window is gone, nothing is reachable.
    if (!control || !window_) {
        return false;
    }
    // Each ancestor up to, but not including, the window must be visible and enabled, so a hidden
    // or switched-off frame makes all its contents unreachable.
    for (HWND window = control; window && window != window_; window = GetParent(window)) {
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) {
            return false;
        }
    }
    return !covered(control);
}

bool Win32FormView::covered(HWND control) const {
    RECT mine{};
    GetWindowRect(control, &mine);
    // Only siblings above the control in the stacking order count, only visible ones, and only
    // when they cover the control's whole rectangle. For example, a panel at 0,0 to 100,100 covers
    // a button at 10,10 to 50,30; a panel ending at 40 across does not.
    for (HWND sibling = GetWindow(control, GW_HWNDPREV); sibling;
         sibling = GetWindow(sibling, GW_HWNDPREV)) {
        if (!(GetWindowLongW(sibling, GWL_STYLE) & WS_VISIBLE)) {
            continue;
        }
        RECT theirs{};
        GetWindowRect(sibling, &theirs);
        if (theirs.left <= mine.left && theirs.top <= mine.top && theirs.right >= mine.right &&
            theirs.bottom >= mine.bottom) {
            return true;
        }
    }
    return false;
}

void Win32FormView::restoreFocus() {
    // The remembered control is used only while its window still exists and can be reached;
    // otherwise the focus goes to the first reachable control in tab order.
    const HWND target =
        focus_ && IsWindow(focus_) && reachable(focus_) ? focus_ : nextInTabOrder(nullptr, false);
    if (!target) {
        // No control can take it: the window keeps the keyboard itself.
        if (!GetFocus()) {
            SetFocus(window_);
        }
        return;
    }
    // The focus is set only when it is elsewhere, so no focus messages are sent for nothing.
    if (GetFocus() != target) {
        SetFocus(target);
    }
}

} // namespace ui::win32
