// The Win32 windows, reached as a user reaches them: opened through the Win32 window factory,
// found by their class and their controls' ids, and driven by keys and mouse clicks put into the
// system's input queue, which the program's own message handling takes from there.
#include "tests/conformance/FaceDriver.h"

#include "ui/win32/MessageLoop.h"
#include "ui/win32/Win32WindowFactory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace conformance {
namespace {

// Each control carries its place in its window's table of controls plus this as its id.
constexpr int FirstControlId = 1000;

std::string utf8(const std::wstring& text) {
    std::string result(text.size() * 3, '\0');
    result.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                            static_cast<int>(result.size()), nullptr, nullptr)));
    return result;
}

std::string textOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return utf8(text);
}

std::string classOf(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return utf8(name);
}

// The program's windows on this thread, in the system's order.
std::vector<HWND> programWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (windowNamed(classOf(window))) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND windowOf(Window which) {
    for (const HWND window : programWindows()) {
        if (IsWindowVisible(window) && windowNamed(classOf(window)) == which) {
            return window;
        }
    }
    return nullptr;
}

HWND controlOf(Ref control) {
    const HWND window = windowOf(control.window);
    if (!window) {
        return nullptr;
    }
    struct Search {
        int id;
        HWND found;
    } search{FirstControlId + control.control, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(child) == search.id) {
                search.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void sendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) |
        (key == VK_DOWN || key == VK_UP || key == VK_LEFT || key == VK_RIGHT ? KEYEVENTF_EXTENDEDKEY
                                                                             : 0);
    SendInput(1, &input, sizeof(input));
}

// A key pressed and released, with Shift or Alt held down around it.
void strike(WORD key, WORD modifier = 0) {
    if (modifier) {
        sendKey(modifier, false);
    }
    sendKey(key, false);
    sendKey(key, true);
    if (modifier) {
        sendKey(modifier, true);
    }
}

// A character as the keyboard types it: its key, with Shift where the layout needs it.
void typeCharacter(wchar_t c) {
    const SHORT key = VkKeyScanW(c);
    if (key == -1 || (HIBYTE(key) & ~1) != 0) {
        INPUT input[2]{};
        for (INPUT& part : input) {
            part.type = INPUT_KEYBOARD;
            part.ki.wScan = c;
            part.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        return;
    }
    strike(LOBYTE(key), (HIBYTE(key) & 1) ? VK_SHIFT : 0);
}

// A left click at a point of the screen, on whatever lies there.
void clickAt(POINT point) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input[3]{};
    for (INPUT& part : input) {
        part.type = INPUT_MOUSE;
    }
    input[0].mi.dx = MulDiv(point.x, 65535, width - 1);
    input[0].mi.dy = MulDiv(point.y, 65535, height - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, input, sizeof(INPUT));
}

class Win32Face final : public FaceDriver {
public:
    Win32Face() {
        useFactory(factory_);
        current_ = this;
        // A modal window no row expects must not wait for a user that never comes.
        strayModalGuard_ = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
            if (!current_ || current_->inModal_) {
                return;
            }
            if (const HWND box = windowOf(Window::About)) {
                ADD_FAILURE() << "a modal window opened that no step expected";
                SendMessageW(box, WM_CLOSE, 0, 0);
            }
        });
    }

    ~Win32Face() override {
        KillTimer(nullptr, strayModalGuard_);
        disarm();
        // The windows go before the services they use, without their close handling.
        for (const HWND window : programWindows()) {
            if (IsWindow(window)) {
                DestroyWindow(window);
            }
        }
        pump();
        current_ = nullptr;
    }

    void open(Window window) override {
        openThroughFactory(window);
        pump();
    }

    void whenModalOpens(std::function<void()> whileOpen) override {
        disarm();
        whileModal_ = std::move(whileOpen);
        if (whileModal_) {
            modalPoll_ = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
                if (current_) {
                    current_->runInModal();
                }
            });
        }
    }

    void click(Ref control) override {
        const HWND window = windowOf(control.window);
        if (!window) {
            return pump();
        }
        if (control.design().kind == forms::ControlKind::MenuEntry) {
            // Chosen from its menu: only an entry the menu bar holds, switched on, of a window
            // that takes input.
            const auto id = static_cast<UINT>(FirstControlId + control.control);
            const UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
            if (IsWindowEnabled(window) && state != static_cast<UINT>(-1) &&
                !(state & (MF_DISABLED | MF_GRAYED))) {
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            }
            return pump();
        }
        if (const HWND target = controlOf(control)) {
            RECT place{};
            GetWindowRect(target, &place);
            POINT point{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            // Two clicks in a row at one place make a double click, which the table does not
            // mean: the second goes a little beside the first.
            if (std::abs(point.x - lastClick_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                std::abs(point.y - lastClick_.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
                point.x += GetSystemMetrics(SM_CXDOUBLECLK) + 1;
            }
            clickAt(point);
            lastClick_ = point;
        }
        pump();
    }

    void type(std::string_view text) override {
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            length);
        for (const wchar_t c : wide) {
            typeCharacter(c);
            pump();
        }
    }

    void press(Key key) override {
        switch (key) {
        case Key::Tab:
            strike(VK_TAB);
            break;
        case Key::ShiftTab:
            strike(VK_TAB, VK_SHIFT);
            break;
        case Key::Enter:
            strike(VK_RETURN);
            break;
        case Key::Escape:
            strike(VK_ESCAPE);
            break;
        case Key::Space:
            strike(VK_SPACE);
            break;
        case Key::Backspace:
            strike(VK_BACK);
            break;
        case Key::Down:
            strike(VK_DOWN);
            break;
        }
        pump();
    }

    void pressAlt(char letter) override {
        strike(static_cast<WORD>(std::toupper(static_cast<unsigned char>(letter))), VK_MENU);
        pump();
    }

    void choose(Ref list, int index) override {
        const HWND window = windowOf(list.window);
        const HWND box = controlOf(list);
        if (window && box && IsWindowEnabled(window) && IsWindowEnabled(box)) {
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
        pump();
    }

    void closeBox(Window which) override {
        if (const HWND window = windowOf(which); window && IsWindowEnabled(window)) {
            PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        pump();
    }

    std::optional<Ref> focus() override {
        const HWND focused = GetFocus();
        if (!focused) {
            return std::nullopt;
        }
        const auto window = windowNamed(classOf(GetAncestor(focused, GA_ROOT)));
        const int id = GetDlgCtrlID(focused) - FirstControlId;
        if (!window || id < 0 || id >= static_cast<int>(designOf(*window).controls.size())) {
            return std::nullopt;
        }
        const Ref control(*window, id);
        return controlOf(control) == focused ? std::optional<Ref>(control) : std::nullopt;
    }

    std::string text(Ref control) override {
        const HWND window = controlOf(control);
        return window ? textOf(window) : "(no such control on screen)";
    }

    std::optional<forms::frmMain::Step> stepInFront() override {
        const HWND first = controlOf(forms::frmMain::fraStep(forms::frmMain::PersonalDetails));
        if (!first) {
            return std::nullopt;
        }
        // Siblings from front to back: the first step met lies in front.
        for (HWND sibling = GetWindow(GetParent(first), GW_CHILD); sibling;
             sibling = GetWindow(sibling, GW_HWNDNEXT)) {
            for (const auto step : {forms::frmMain::PersonalDetails, forms::frmMain::Questions,
                                    forms::frmMain::Result}) {
                if (sibling == controlOf(forms::frmMain::fraStep(step))) {
                    return step;
                }
            }
        }
        return std::nullopt;
    }

    std::vector<Window> showing() override {
        std::vector<Window> shown;
        for (const HWND window : programWindows()) {
            if (IsWindowVisible(window)) {
                shown.push_back(*windowNamed(classOf(window)));
            }
        }
        return shown;
    }

protected:
    std::optional<Window> ownerOf(void* owner) const override {
        const auto window = static_cast<HWND>(owner);
        return window && IsWindow(window) ? windowNamed(classOf(window)) : std::nullopt;
    }

private:
    // Hands every waiting message to the program's message handling, as its loop does, until
    // the queue has stayed empty for a moment: what the keys and clicks started is done then.
    static void pump() {
        for (int quiet = 0; quiet < 2;) {
            MSG message{};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (!ui::win32::handleFormMessage(message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            quiet = MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT) == WAIT_TIMEOUT
                        ? quiet + 1
                        : 0;
        }
    }

    void disarm() {
        if (modalPoll_) {
            KillTimer(nullptr, modalPoll_);
            modalPoll_ = 0;
        }
        whileModal_ = nullptr;
    }

    // Inside the modal window's message loop: once the window is there and active, the steps
    // meant for it run; the window is closed after them if they left it open.
    void runInModal() {
        const HWND box = windowOf(Window::About);
        if (!whileModal_ || !box || GetActiveWindow() != box) {
            return;
        }
        const auto whileOpen = std::exchange(whileModal_, nullptr);
        disarm();
        pump();
        inModal_ = true;
        whileOpen();
        inModal_ = false;
        if (IsWindow(box)) {
            SendMessageW(box, WM_CLOSE, 0, 0);
        }
    }

    static inline Win32Face* current_ = nullptr;
    ui::win32::Win32WindowFactory factory_;
    std::function<void()> whileModal_;
    UINT_PTR modalPoll_ = 0;
    UINT_PTR strayModalGuard_ = 0;
    bool inModal_ = false;
    POINT lastClick_{-100, -100};
};

} // namespace

std::unique_ptr<FaceDriver> makeFaceDriver() {
    return std::make_unique<Win32Face>();
}

} // namespace conformance
