/*
 * Tests platform::Win32MessageBoxes by showing a real box on the test thread while a watcher
 * thread finds it, records what it shows into a SeenBox and then answers it. show blocks the
 * calling thread until the box closes, so the watcher has to run alongside it and is joined only
 * after show returns. findBox picks the box out of the thread's windows by its dialog class.
 * OwnerWindow supplies a top-level window with a focused edit control, to check which window owns
 * the box, that the owner is disabled while the box is up, and that focus returns afterwards.
 */
#include "platform/win32/Win32MessageBoxes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The buffer is one longer than the text for the terminator, then cut to the count GetWindowTextW
// really copied.
std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// What a box showed while it was up.
struct SeenBox {
    // Stays false when no box came up within the wait; each test asserts it before trusting the
    // other fields.
    bool found = false;
    HWND owner = nullptr;
    // Ends up false when there is no owner, since it is set from seen.owner && IsWindowEnabled.
    bool ownerEnabled = true;
    bool topmost = false;
    bool foreground = false;
    std::wstring caption;
    std::wstring text;
    HICON icon = nullptr;
    std::vector<int> buttons; // the ids of IDOK, IDYES, IDNO present, in that order
    int defaultButton = 0;    // the id of the button drawn as the default
    int focus = 0;            // the id of the control with the focus
};

// Pressing Enter on the box instead of clicking a button.
constexpr int Enter = 0;

// The visible dialog window of the thread, once there is one.
HWND findBox(DWORD thread) {
    HWND box = nullptr;
    // Lists only the thread's top-level windows; the captureless lambda reaches `box` through the
    // LPARAM and returns FALSE to stop at the first visible dialog.
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) {
            // 16 characters hold "#32770" and its terminator; a longer class name is cut and then
            // fails the comparison.
            wchar_t name[16];
            if (IsWindowVisible(window) && GetClassNameW(window, name, 16) &&
                std::wstring(name) == L"#32770") {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}

// Shows a box on this thread while a second thread looks at it once it is up and then presses
// the button `press`, or Enter.
MessageAnswer showAndAnswer(platform::MessageOwner owner, std::string_view text, MessageIcon icon,
                            MessageButtons buttons, int press, SeenBox& seen) {
    const DWORD thread = GetCurrentThreadId();
    // Captures by reference; showAndAnswer joins the thread before returning, so `seen`, `press`
    // and `thread` outlive it.
    std::thread watcher([&] {
        HWND box = nullptr;
        // Up to 200 polls 50 ms apart, about ten seconds.
        for (int i = 0; i < 200 && !box; ++i) {
            Sleep(50);
            box = findBox(thread);
        }
        if (!box) {
            return;
        }
        Sleep(100); // the box takes the focus right after it shows
        seen.found = true;
        seen.owner = GetWindow(box, GW_OWNER);
        seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
        seen.topmost = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        seen.foreground = GetForegroundWindow() == box;
        seen.caption = windowText(box);
        // The test reads the message from the child with this id and compares it with the text
        // passed to show.
        seen.text = windowText(GetDlgItem(box, 0xFFFF));
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // Only a static control with the icon style is asked for its icon; the handle is
            // compared with the shared system icon from LoadIconW.
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            }
        }
        // The fixed order here, not the layout, sets the order of seen.buttons.
        for (const int id : {IDOK, IDYES, IDNO}) {
            if (HWND button = GetDlgItem(box, id)) {
                seen.buttons.push_back(id);
                if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    seen.defaultButton = id;
                }
            }
        }
        // GetGUIThreadInfo reports the focus on the box's thread; GetFocus on the watcher would
        // report only the watcher's own.
        GUITHREADINFO input{};
        input.cbSize = sizeof input;
        if (GetGUIThreadInfo(thread, &input) && input.hwndFocus) {
            seen.focus = GetDlgCtrlID(input.hwndFocus);
        }
        // Enter is posted to the focused control, or to the box without one, so the dialog's own
        // key handling picks the button; an id with no button closes the box with WM_CLOSE.
        if (press == Enter) {
            PostMessageW(input.hwndFocus ? input.hwndFocus : box, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageW(input.hwndFocus ? input.hwndFocus : box, WM_KEYUP, VK_RETURN, 0);
        } else if (HWND button = GetDlgItem(box, press)) {
            SendMessageW(button, BM_CLICK, 0, 0);
        } else {
            PostMessageW(box, WM_CLOSE, 0, 0);
        }
    });
    // Runs the box's modal loop on this thread until the watcher's press ends it.
    const MessageAnswer answer = platform::Win32MessageBoxes().show(owner, text, icon, buttons);
    watcher.join();
    return answer;
}

TEST(Win32MessageBoxes, AnErrorHasTheStopIconOneOkAndTheTitle) {
    SeenBox seen;
    const auto answer = showAndAnswer(platform::NoOwner, "Only numbers are <b>accepted</b>",
                                      MessageIcon::Stop, MessageButtons::Ok, IDOK, seen);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.caption, L"Ravoz Heart Attack Risk Calculator");
    // Markup is shown as it stands, not interpreted.
    EXPECT_EQ(seen.text, L"Only numbers are <b>accepted</b>");
    EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_HAND));
    EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(answer, MessageAnswer::Ok);
}

// Enter answers Yes because Yes is both the default and the focused button.
TEST(Win32MessageBoxes, AQuestionHasYesAsDefaultAndReportsTheAnswer) {
    for (const auto& [press, expected] :
         {std::pair{IDYES, MessageAnswer::Yes}, std::pair{IDNO, MessageAnswer::No},
          std::pair{Enter, MessageAnswer::Yes}}) {
        SeenBox seen;
        const auto answer = showAndAnswer(platform::NoOwner, "Question?", MessageIcon::Information,
                                          MessageButtons::YesNo, press, seen);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_ASTERISK));
        EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(seen.defaultButton, IDYES);
        EXPECT_EQ(seen.focus, IDYES);
        EXPECT_EQ(answer, expected) << "pressed " << press;
    }
}

// A lone \r and a lone \n each become \r\n while an existing \r\n stays one pair; the UTF-8 bytes
// arrive as ë and €.
TEST(Win32MessageBoxes, EveryLineBreakBecomesCarriageReturnLineFeedAndTextIsUtf8) {
    SeenBox seen;
    showAndAnswer(platform::NoOwner,
                  "There maybe an update\rDo you want to check?\r\nThird\nZo\xc3\xab \xe2\x82\xac",
                  MessageIcon::Information, MessageButtons::YesNo, IDNO, seen);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text,
              L"There maybe an update\r\nDo you want to check?\r\nThird\r\nZo\x00eb \x20ac");
}

// The two boxes shown before any window exists, the single-instance message and the update
// question, must not come up behind another program's windows, always-on-top ones included.
TEST(Win32MessageBoxes, ABoxWithoutOwnerComesUpInFrontOnTop) {
    SeenBox seen;
    showAndAnswer(platform::NoOwner, "Application is already running", MessageIcon::Information,
                  MessageButtons::Ok, IDOK, seen);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_TRUE(seen.foreground);
    EXPECT_TRUE(seen.topmost);
}

// A top-level window with two edit controls, the second of which has the focus.
class OwnerWindow {
public:
    explicit OwnerWindow(bool onTop) {
        // The STATIC class serves as a plain top-level window; onTop adds WS_EX_TOPMOST so the
        // box's topmost state can be compared with its owner's.
        window = CreateWindowExW(onTop ? WS_EX_TOPMOST : 0, L"STATIC", L"Owner",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        first = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200,
                                24, window, nullptr, nullptr, nullptr);
        second = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 50, 200,
                                 24, window, nullptr, nullptr, nullptr);
        SetForegroundWindow(window);
        SetFocus(second);
        // Handles the activation and focus messages before the test reads GetFocus.
        pumpMessages();
    }
    ~OwnerWindow() { DestroyWindow(window); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    static void pumpMessages() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HWND window = nullptr;
    HWND first = nullptr;
    HWND second = nullptr;
};

TEST(Win32MessageBoxes, ABoxBelongsToTheWindowOfItsControlAndGivesTheFocusBack) {
    for (const bool onTop : {false, true}) {
        OwnerWindow owner(onTop);
        ASSERT_NE(owner.second, nullptr);
        ASSERT_EQ(GetFocus(), owner.second);

        SeenBox seen;
        // The edit control is passed as owner; the box is expected to belong to its top-level
        // window.
        showAndAnswer({owner.second}, "Please Enter Your Name", MessageIcon::Stop,
                      MessageButtons::Ok, IDOK, seen);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.owner, owner.window) << "on top: " << onTop;
        EXPECT_FALSE(seen.ownerEnabled) << "on top: " << onTop;
        EXPECT_EQ(seen.topmost, onTop);
        // Lets the owner's re-enabling and the focus handback be processed before they are
        // checked.
        OwnerWindow::pumpMessages();
        EXPECT_TRUE(IsWindowEnabled(owner.window));
        EXPECT_EQ(GetFocus(), owner.second) << "on top: " << onTop;
    }
}

} // namespace
