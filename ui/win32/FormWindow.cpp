#include "ui/win32/FormWindow.h"

#include "forms/EventBoundary.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui::win32 {
namespace {

using forms::ControlId;
using forms::ControlKind;
using forms::Event;

int dispatchDepth = 0;

std::vector<FormWindow*>& destroyedWindows() {
    static std::vector<FormWindow*> windows;
    return windows;
}

DWORD styleOf(forms::Border border) {
    // Fixed size: no sizing border, no maximise button.
    const DWORD fixed = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    switch (border) {
    case forms::Border::FixedSingle:
        return WS_OVERLAPPED | fixed | WS_MINIMIZEBOX;
    case forms::Border::FixedDialog:
        return WS_POPUP | fixed;
    case forms::Border::FixedTool:
        break;
    }
    return WS_OVERLAPPED | fixed;
}

DWORD exStyleOf(forms::Border border) {
    return WS_EX_CONTROLPARENT | (border == forms::Border::FixedDialog ? WS_EX_DLGMODALFRAME : 0);
}

// Each window's class is named after its design, so that tools find the window by it.
std::wstring registerWindowClass(std::string_view name, WNDPROC procedure) {
    static bool commonControls = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    static_cast<void>(commonControls);

    std::wstring className = toWide(name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, className.c_str(), &windowClass)) {
        return className;
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ApplicationIconResource),
                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    if (!windowClass.hIcon) {
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    }
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass)) {
        throw std::runtime_error("cannot register the window class " + std::string(name));
    }
    return className;
}

std::vector<HWND> threadWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

FormWindow::Dispatching::Dispatching() {
    ++dispatchDepth;
}

FormWindow::Dispatching::~Dispatching() {
    if (dispatchDepth > 1) {
        --dispatchDepth;
        return;
    }
    // Deleting a window runs no window procedure, but keeps the count up all the same.
    while (!destroyedWindows().empty()) {
        FormWindow* window = destroyedWindows().back();
        destroyedWindows().pop_back();
        delete window;
    }
    --dispatchDepth;
}

FormWindow::FormWindow(const forms::FormDesign& design, HWND owner, const MakeForm& makeForm) {
    const std::wstring className = registerWindowClass(design.name, windowProc);
    CreateWindowExW(exStyleOf(design.border), className.c_str(), toWide(design.caption).c_str(),
                    styleOf(design.border), CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_) {
        throw std::runtime_error("cannot create the window " + std::string(design.name));
    }
    // A failure from here on takes the window with it before it reaches the caller.
    struct AbandonUnlessMade {
        FormWindow* window;
        ~AbandonUnlessMade() {
            if (window) {
                window->abandon();
            }
        }
    } abandonUnlessMade{this};

    view_ = std::make_unique<Win32FormView>(hwnd_, design);
    sizeToDesign();
    centreOnMonitor(owner);
    form_ = makeForm(*view_);
    if (!form_) {
        throw std::logic_error("no behaviour for the window " + std::string(design.name));
    }
    view_->onToggled = [this](ControlId toggle) {
        if (form_) {
            form_->handle(toggle, Event::Click);
        }
    };
    if (design.firstFocus != forms::NoControl) {
        view_->setFocus(design.firstFocus);
    }
    watchBoxes();
    form_->Form_Load();
    abandonUnlessMade.window = nullptr;
}

FormWindow::~FormWindow() {
    abandon();
}

void FormWindow::abandon() {
    form_.reset();
    if (const HWND window = hwnd_) {
        hwnd_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        endModal();
        if (view_) {
            view_->windowDestroyed();
        }
        DestroyWindow(window);
    }
}

FormWindow* FormWindow::from(HWND window) {
    if (!window ||
        GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(windowProc)) {
        return nullptr;
    }
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void FormWindow::destroyAll() {
    Dispatching dispatching;
    for (const HWND window : threadWindows()) {
        if (IsWindow(window) && from(window)) {
            DestroyWindow(window);
        }
    }
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    Dispatching dispatching;
    LRESULT result = 0;
    forms::atEventBoundary([&] { result = self->handle(window, message, wParam, lParam); });
    return result;
}

LRESULT FormWindow::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (view_) {
        LRESULT result = 0;
        if (view_->handleMessage(window, message, wParam, lParam, result)) {
            return result;
        }
    }
    switch (message) {
    case WM_COMMAND:
        command(wParam);
        return 0;
    case WM_CLOSE:
        closeRequested();
        return 0;
    case DpiChangedMessage:
        changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        endModal();
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        if (view_) {
            view_->windowDestroyed();
        }
        destroyedWindows().push_back(this);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// BN_CLICKED, STN_CLICKED and the choice of a menu entry all come with the code 0: a click of the
// control, for its behaviour to answer or not.
void FormWindow::command(WPARAM wParam) {
    const int control = LOWORD(wParam) - FirstControlId;
    if (HIWORD(wParam) != 0 || !form_ || control < 0 ||
        control >= static_cast<int>(view_->design().controls.size())) {
        return;
    }
    form_->handle(control, Event::Click);
}

void FormWindow::closeRequested() {
    // Closed again from inside its own close handling (ending the application closes every
    // window): the close under way goes on and destroys the window once.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Nothing keeps the window open: it goes even when its close handling fails, whose failure
    // then goes on to the window procedure's boundary.
    struct DestroyAfterwards {
        FormWindow& window;
        ~DestroyAfterwards() { window.destroy(); }
    } destroyAfterwards{*this};
    if (form_) {
        form_->Form_Unload();
    }
}

void FormWindow::destroy() {
    if (const HWND window = hwnd_) {
        // The windows it kept from input take it again before it goes, so that the one it
        // belongs to becomes the active window.
        endModal();
        DestroyWindow(window);
    }
}

void FormWindow::changeDpi(int dpi, const RECT& suggested) {
    view_->layout(dpi);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    sizeToDesign();
}

void FormWindow::sizeToDesign() {
    const SIZE client = view_->clientSize();
    RECT frame{0, 0, client.cx, client.cy};
    adjustWindowRect(frame, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), view_->hasMenu(),
                     static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)), view_->dpi());
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, flags);
    // A menu bar that takes more than one line leaves less room: the window grows by that much.
    RECT got{};
    GetClientRect(hwnd_, &got);
    if (got.right != client.cx || got.bottom != client.cy) {
        width += client.cx - got.right;
        height += client.cy - got.bottom;
        SetWindowPos(hwnd_, nullptr, 0, 0, width, height, flags);
    }
}

void FormWindow::centreOnMonitor(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd_, MONITOR_DEFAULTTOPRIMARY),
                         &monitor)) {
        return;
    }
    RECT window{};
    GetWindowRect(hwnd_, &window);
    const RECT& work = monitor.rcWork;
    const int left =
        work.left + std::max(0L, (work.right - work.left - (window.right - window.left)) / 2);
    const int top =
        work.top + std::max(0L, (work.bottom - work.top - (window.bottom - window.top)) / 2);
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::show(bool activate) {
    if (!hwnd_) {
        return;
    }
    ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (activate) {
        // Shown already (the exit window shows itself as it loads), it is activated all the same.
        SetForegroundWindow(hwnd_);
    }
}

void FormWindow::showModal() {
    const HWND window = hwnd_;
    for (const HWND other : threadWindows()) {
        if (other != window && IsWindowVisible(other) && IsWindowEnabled(other)) {
            disabledWhileModal_.push_back(other);
            EnableWindow(other, FALSE);
        }
    }
    show(true);
    runUntilDestroyed(window);
}

void FormWindow::endModal() {
    for (const HWND other : disabledWhileModal_) {
        if (IsWindow(other)) {
            EnableWindow(other, TRUE);
        }
    }
    disabledWhileModal_.clear();
}

FormWindow::KeyResult FormWindow::translateKey(const MSG& message) {
    if (message.message == WM_SYSKEYDOWN && hwnd_ && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0) {
        return accessKey(message.wParam);
    }
    if (message.message != WM_KEYDOWN || !hwnd_ || GetKeyState(VK_CONTROL) < 0 ||
        GetKeyState(VK_MENU) < 0) {
        return KeyResult::NotMine;
    }
    forms::Key key{};
    switch (message.wParam) {
    case VK_TAB:
        key = GetKeyState(VK_SHIFT) < 0 ? forms::Key::ShiftTab : forms::Key::Tab;
        break;
    case VK_RETURN:
        key = forms::Key::Enter;
        break;
    case VK_ESCAPE:
        key = forms::Key::Escape;
        break;
    default:
        return KeyResult::NotMine;
    }
    const HWND focus = GetFocus();
    // An open drop-down list takes its keys itself.
    if (key != forms::Key::Tab && key != forms::Key::ShiftTab &&
        view_->controlOf(focus) != forms::NoControl &&
        view_->designOf(view_->controlOf(focus)).kind == ControlKind::DropDown &&
        SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0)) {
        return KeyResult::NotMine;
    }
    return carryOut(view_->decideKey(key, focus));
}

// Carries out what the keyboard model decided.
FormWindow::KeyResult FormWindow::carryOut(const forms::KeyEffect& effect) {
    switch (effect.kind) {
    case forms::KeyEffect::Kind::MoveFocus: {
        const HWND next = view_->handle(effect.control);
        SetFocus(next);
        const ControlKind nextKind = view_->designOf(effect.control).kind;
        if (nextKind == ControlKind::TextBox || nextKind == ControlKind::MemoBox) {
            SendMessageW(next, EM_SETSEL, 0, -1);
        }
        return KeyResult::Handled;
    }
    case forms::KeyEffect::Kind::FocusAndPress:
        SetFocus(view_->handle(effect.control));
        [[fallthrough]];
    case forms::KeyEffect::Kind::Press:
        SendMessageW(view_->handle(effect.control), BM_CLICK, 0, 0);
        return KeyResult::Handled;
    case forms::KeyEffect::Kind::Typed:
        return KeyResult::Typed;
    case forms::KeyEffect::Kind::Nothing:
        break;
    }
    return KeyResult::Handled;
}

// Alt with a letter or digit: the button whose access key it is, as the keyboard model decides,
// takes the focus and is pressed. Any other, the menu bar's.
FormWindow::KeyResult FormWindow::accessKey(WPARAM virtualKey) {
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    const bool digit = virtualKey >= '0' && virtualKey <= '9';
    if (!letter && !digit) {
        return KeyResult::NotMine;
    }
    const forms::KeyEffect effect = view_->decideAccessKey(static_cast<char>(virtualKey));
    return effect.kind == forms::KeyEffect::Kind::Typed ? KeyResult::NotMine : carryOut(effect);
}

// Each box whose typed characters or focus changes the window's behaviour handles reports them.
void FormWindow::watchBoxes() {
    for (ControlId control = 0; control < static_cast<ControlId>(view_->design().controls.size());
         ++control) {
        const HWND box = view_->handle(control);
        if (box &&
            (form_->handles(control, Event::KeyPress) || form_->handles(control, Event::GotFocus) ||
             form_->handles(control, Event::LostFocus))) {
            SetWindowSubclass(box, watchedBoxProc, static_cast<UINT_PTR>(control),
                              reinterpret_cast<DWORD_PTR>(this));
        }
    }
}

LRESULT CALLBACK FormWindow::watchedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR selfData) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(box, watchedBoxProc, id);
        return DefSubclassProc(box, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<FormWindow*>(selfData);
    // Only while the window is there with this object behind it.
    if (from(GetAncestor(box, GA_ROOT)) != self) {
        return DefSubclassProc(box, message, wParam, lParam);
    }
    Dispatching dispatching;
    LRESULT result = 0;
    forms::atEventBoundary([&] {
        result = self->handleBox(box, static_cast<ControlId>(id), message, wParam, lParam);
    });
    return result;
}

LRESULT FormWindow::handleBox(HWND box, ControlId control, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        // The character goes in as the handler leaves it; one it sets to 0 is dropped.
        if (form_ && form_->handles(control, Event::KeyPress)) {
            auto key = static_cast<std::int16_t>(wParam);
            form_->handle(control, Event::KeyPress, key);
            if (key == 0) {
                return 0;
            }
            wParam = static_cast<WPARAM>(static_cast<std::uint16_t>(key));
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const Event event = message == WM_SETFOCUS ? Event::GotFocus : Event::LostFocus;
        if (!form_ || !form_->handles(control, event)) {
            break;
        }
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        // The window the focus comes from or goes to: one of this window's controls when the
        // user moves within the window; the window itself, another window or none when the user
        // switches windows or a message box comes and goes.
        const auto other = reinterpret_cast<HWND>(wParam);
        if (form_ && other && other != hwnd_ && IsChild(hwnd_, other)) {
            form_->handle(control, event);
        }
        return result;
    }
    default:
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

} // namespace ui::win32
