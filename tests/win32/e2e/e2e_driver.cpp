// Drives the Windows program from outside, as its user would: starts it, finds its windows, types
// into them, presses keys, clicks, chooses menu entries, and reads back texts, owners, the window
// in front and the registry. Runs under wine on an X server with a window manager.
//
//   e2e_driver PROGRAM.EXE BROWSER_LOG
//
// BROWSER_LOG is the file (as a Windows path) the stand-in browser appends every address to.
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "links/modHelp.h"
#include "platform/AppInfo.h"
#include "platform/win32/RegistrySettingsStore.h"
#include "shell/modSettings.h"
#include "shell/modUpdateReminder.h"
#include "tests/links/LongestReferral.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using forms::frmMain;
using forms::frmNagScreen2;

namespace {

std::wstring program;
std::wstring browserLog;

constexpr int FirstControlId = 1000;

std::wstring widen(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

std::string textOf(HWND window) {
    // WM_GETTEXT reaches a control of another process as well.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                              reinterpret_cast<LPARAM>(text.data()))));
    return narrow(text);
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Waits up to five seconds for `condition`.
bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition()) {
            return true;
        }
        Sleep(50);
    }
    return condition();
}

// The program as a running process, with the windows it shows.
class Program {
public:
    Program() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + program + L"\"";
        if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_)) {
            ADD_FAILURE() << "cannot start the program: " << GetLastError();
        }
        WaitForInputIdle(process_.hProcess, 10000);
    }
    ~Program() {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The visible top-level windows of the program, of class `windowClass` (any when empty).
    std::vector<HWND> windows(const std::wstring& windowClass = {}) const {
        struct Search {
            DWORD process;
            std::wstring windowClass;
            std::vector<HWND> found;
        } search{process_.dwProcessId, windowClass, {}};
        EnumWindows(
            [](HWND window, LPARAM data) {
                auto& search = *reinterpret_cast<Search*>(data);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process == search.process && IsWindowVisible(window) &&
                    (search.windowClass.empty() || className(window) == search.windowClass)) {
                    search.found.push_back(window);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The message box the program shows, once it shows one.
    HWND messageBox() const {
        HWND box = nullptr;
        waitFor([&] {
            const auto boxes = windows(L"#32770");
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
        });
        return box;
    }

    // The program's window captioned `caption` that is not a message box.
    HWND window(std::string_view caption, HWND other = nullptr) const {
        HWND found = nullptr;
        waitFor([&] {
            for (HWND window : windows()) {
                if (window != other && className(window) != L"#32770" &&
                    textOf(window) == caption) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Waits for the program to end; its exit status, or -1 while it still runs.
    int exitStatus(DWORD milliseconds = 10000) const {
        if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return static_cast<int>(status);
    }

    DWORD thread() const { return process_.dwThreadId; }

private:
    PROCESS_INFORMATION process_{};
};

// A control of a window, by the id its place in the window's table gives it; it may lie in a
// frame.
HWND control(HWND window, forms::ControlId id) {
    struct Search {
        int id;
        HWND found;
    } search{FirstControlId + id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) {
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

HWND focusOf(const Program& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(program.thread(), &info);
    return info.hwndFocus;
}

// Keys as the keyboard sends them, to the window in front.
void sendKeys(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(150);
}

INPUT key(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void press(WORD virtualKey) {
    sendKeys({key(virtualKey, false), key(virtualKey, true)});
}

void pressAlt(char letter) {
    const WORD letterKey = static_cast<WORD>(letter);
    sendKeys(
        {key(VK_MENU, false), key(letterKey, false), key(letterKey, true), key(VK_MENU, true)});
}

void type(std::string_view text) {
    std::vector<INPUT> inputs;
    for (const wchar_t c : widen(text)) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = c;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(down);
        inputs.push_back(up);
    }
    sendKeys(inputs);
}

void bringToFront(HWND window) {
    SetForegroundWindow(window);
    waitFor([&] { return GetForegroundWindow() == window; });
}

// Expects a message box saying `text`, owned by `owner`, in front of every window; then presses
// Enter on it and expects it gone.
void answerBox(const Program& program, std::string_view text, HWND owner) {
    HWND box = program.messageBox();
    ASSERT_NE(box, nullptr) << "no box saying " << text;
    EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)), text);
    EXPECT_EQ(textOf(box), platform::ApplicationTitle);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner) << text;
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == box; })) << text;
    press(VK_RETURN);
    EXPECT_TRUE(waitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); })) << text;
}

std::vector<std::string> browsedAddresses() {
    std::ifstream log{std::filesystem::path(browserLog)};
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool browsed(const std::string& address) {
    return waitFor([&] {
        const auto lines = browsedAddresses();
        return std::find(lines.begin(), lines.end(), address) != lines.end();
    });
}

// The reminder date in the registry, decoded; empty when there is none. Read and written through
// the registry store the program uses, whose own tests pin where and how it keeps the entry.
std::string storedReminderDate() {
    platform::RegistrySettingsStore store;
    return modSettings::DecodeSetting(
        store.read(modSettings::ApplicationName, modSettings::Section,
                   modSettings::EncodeSetting(modUpdateReminder::ReminderKey)));
}

void storeReminderDate(std::chrono::year_month_day date) {
    platform::RegistrySettingsStore store;
    store.write(modSettings::ApplicationName, modSettings::Section,
                modSettings::EncodeSetting(modUpdateReminder::ReminderKey),
                modSettings::EncodeSetting(modUpdateReminder::reminderDateText(date)));
}

std::chrono::year_month_day today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return std::chrono::year_month_day{std::chrono::year{now.wYear}, std::chrono::month{now.wMonth},
                                       std::chrono::day{now.wDay}};
}

const std::string Caption(platform::WindowCaption);

// The name of the control of `design` that has the focus in `window`.
std::string focusedName(const Program& program, const forms::FormDesign& design) {
    const HWND focus = focusOf(program);
    const int id = GetDlgCtrlID(focus) - FirstControlId;
    if (!focus || id < 0 || id >= static_cast<int>(design.controls.size())) {
        return "(none of the window's)";
    }
    return std::string(design.controls[static_cast<std::size_t>(id)].name);
}

// Presses Tab (Shift+Tab, `backwards`) once for each control of `order`, whose first has the
// focus, and expects the focus to go round them in turn and back to the first.
void expectTabCycle(const Program& program, const forms::FormDesign& design,
                    std::vector<std::string> order, bool backwards) {
    ASSERT_FALSE(order.empty());
    ASSERT_EQ(focusedName(program, design), order.front()) << design.name;
    if (backwards) {
        std::reverse(order.begin() + 1, order.end());
    }
    order.push_back(order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (backwards) {
            sendKeys(
                {key(VK_SHIFT, false), key(VK_TAB, false), key(VK_TAB, true), key(VK_SHIFT, true)});
        } else {
            press(VK_TAB);
        }
        EXPECT_TRUE(waitFor([&] { return focusedName(program, design) == order[i]; }))
            << design.name << (backwards ? ", Shift+Tab " : ", Tab ") << i << ": expected "
            << order[i] << ", the focus is on " << focusedName(program, design);
    }
}

// The first start writes today's date without asking; the user types a wrong age three ways,
// takes the quiz, opens the About box and a page, a second copy is refused; then the exit window
// refuses the untouched form, sends a referral and ends the program.
TEST(WindowsProgram, AWholeRunAsTheUserHasIt) {
    Program run;
    HWND main = run.window(Caption);
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_TRUE(run.windows(L"#32770").empty()) << "a first start asks no question";
    EXPECT_EQ(storedReminderDate(), modUpdateReminder::reminderDateText(today()));
    bringToFront(main);
    HWND age = control(main, frmMain::txtAge);
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(focusOf(run), age);

    // The age box takes digits only; each message belongs to the main window and gives the focus
    // back to the age box.
    type("4a");
    answerBox(run, "Only numbers are accepted", main);
    EXPECT_EQ(textOf(age), "4");
    EXPECT_TRUE(waitFor([&] { return focusOf(run) == age; }));
    // The window has neither a default nor a cancel button: Enter and Escape are typed keys of
    // the box, refused alike.
    for (const WORD typed : {VK_RETURN, VK_ESCAPE}) {
        press(typed);
        answerBox(run, "Only numbers are accepted", main);
        EXPECT_EQ(textOf(age), "4");
        EXPECT_TRUE(waitFor([&] { return focusOf(run) == age; }));
    }
    press(VK_BACK);
    pressAlt('Q');
    answerBox(run, "Please enter your age", main);
    EXPECT_TRUE(waitFor([&] { return focusOf(run) == age; }));
    type("29");
    pressAlt('Q');
    answerBox(run, "Your age must be between 30 and 74", main);
    EXPECT_EQ(textOf(age), "");
    EXPECT_TRUE(waitFor([&] { return focusOf(run) == age; }));

    // A man of 50 who smokes, with 130, 220 and 39: 20 points, 18 %.
    type("50");
    pressAlt('Q');
    HWND questionNo = control(main, frmMain::lblQuestionNo);
    ASSERT_TRUE(waitFor([&] { return textOf(questionNo) == "Question 1 of 6"; }))
        << textOf(questionNo);
    HWND answers = control(main, frmMain::cboAnswer_Option);
    for (const int choice : {0, 1, 5, 6, 6, 1}) {
        const std::string before = textOf(questionNo);
        SendMessageW(answers, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
        pressAlt('Q');
        waitFor([&] { return textOf(questionNo) != before; });
    }
    HWND result = control(main, frmMain::lblResult);
    EXPECT_TRUE(waitFor([&] {
        return textOf(result) ==
               "Your Risk of Suffering from A Heart Attack in the Next 10 Years is 18 %";
    })) << textOf(result);
    // The result step lies in front of the questions.
    HWND resultStep = control(main, frmMain::fraStep2);
    for (HWND sibling = GetWindow(resultStep, GW_HWNDPREV); sibling;
         sibling = GetWindow(sibling, GW_HWNDPREV)) {
        EXPECT_NE(sibling, control(main, frmMain::fraStep1)) << "questions in front of the result";
    }

    // The About box: modal, in front, closed by Escape.
    PostMessageW(main, WM_COMMAND, FirstControlId + frmMain::mnuAbout, 0);
    HWND about = run.window(Caption, main);
    ASSERT_NE(about, nullptr) << "no About box";
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == about; }));
    EXPECT_FALSE(IsWindowEnabled(main));
    press(VK_ESCAPE);
    EXPECT_TRUE(waitFor([&] { return !IsWindow(about); }));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == main; }));

    // A page of the vendor's site.
    PostMessageW(main, WM_COMMAND, FirstControlId + frmMain::mnuDonate, 0);
    EXPECT_TRUE(browsed(modHelp::pageAddress(modHelp::SitePage::Donate)));

    // A second copy says so and ends; the first goes on.
    {
        Program second;
        answerBox(second, "Application is already running", nullptr);
        EXPECT_EQ(second.exitStatus(), 0);
    }
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(run.exitStatus(0), -1);

    // Closing the main window opens the exit window, topmost, with its texts.
    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND exitWindow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        exitWindow = run.window(Caption);
        return exitWindow && !IsWindow(main);
    })) << "no exit window";
    EXPECT_TRUE(GetWindowLongW(exitWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(textOf(control(exitWindow, frmNagScreen2::lblNagScreen2Caption)), Caption);
    const std::string appeal = textOf(control(exitWindow, frmNagScreen2::Label2));
    const auto& appeals = frmNagScreen2::SupportAppeals();
    EXPECT_NE(std::find(appeals.begin(), appeals.end(), appeal), appeals.end()) << appeal;
    EXPECT_EQ(textOf(control(exitWindow, frmNagScreen2::Frame2)), "Refer A Friend");
    EXPECT_EQ(textOf(control(exitWindow, frmNagScreen2::txtName)), "Your Name");

    // The untouched form is refused with a box of the exit window's.
    bringToFront(exitWindow);
    PostMessageW(control(exitWindow, frmNagScreen2::cmdSubmit), BM_CLICK, 0, 0);
    answerBox(run, "Please Enter Proper Email Address", exitWindow);

    // A referral opens its address, every value encoded.
    const auto fill = [&](frmNagScreen2::Control box, const char* text) {
        SendMessageW(control(exitWindow, box), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(widen(text).c_str()));
    };
    fill(frmNagScreen2::txtName, "Ann Lee");
    fill(frmNagScreen2::txtEmail, "ann@x.example");
    fill(frmNagScreen2::txtFriendName, "Bob");
    fill(frmNagScreen2::txtFriendEmail, "bob@y.example");
    PostMessageW(control(exitWindow, frmNagScreen2::cmdSubmit), BM_CLICK, 0, 0);
    const std::string folder =
        std::string(modHelp::SiteBaseAddress) + "/ravoz-free-heart-attack-risk-calculator/";
    EXPECT_TRUE(browsed(folder +
                        "ssd.php?page=diroder-refer-a-friend&taf1=Ann%20Lee&taf2=ann@x.example"
                        "&taf3=Your%20Message%0D%0A&taf4=Bob&taf5=bob@y.example&taf6=" +
                        folder))
        << browsedAddresses().back();

    // Exit ends the program.
    PostMessageW(control(exitWindow, frmNagScreen2::cmdClose), BM_CLICK, 0, 0);
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_EQ(storedReminderDate(), modUpdateReminder::reminderDateText(today()));
}

// Tab and Shift+Tab go round each window's focus order, and nothing else: no label, link or
// frame, nor a control of a covered step.
TEST(WindowsProgram, TabGoesRoundEachWindowsFocusOrder) {
    storeReminderDate(today());
    Program run;
    HWND main = run.window(Caption);
    ASSERT_NE(main, nullptr) << "no main window";
    bringToFront(main);
    const forms::FormDesign& mainDesign = frmMain::Design();
    const std::vector<std::string> details{"txtAge", "cboSex", "cmdNext"};
    expectTabCycle(run, mainDesign, details, false);
    expectTabCycle(run, mainDesign, details, true);

    type("50");
    pressAlt('Q');
    HWND questionNo = control(main, frmMain::lblQuestionNo);
    ASSERT_TRUE(waitFor([&] { return textOf(questionNo) == "Question 1 of 6"; }));
    const std::vector<std::string> questions{"cboAnswer_Option", "cmdNextQuestion"};
    expectTabCycle(run, mainDesign, questions, false);
    expectTabCycle(run, mainDesign, questions, true);
    for (int question = 1; question <= 6; ++question) {
        const std::string before = textOf(questionNo);
        pressAlt('Q');
        waitFor([&] { return textOf(questionNo) != before; });
    }
    ASSERT_TRUE(waitFor([&] { return focusedName(run, mainDesign) == "cmdMain"; }))
        << focusedName(run, mainDesign);
    expectTabCycle(run, mainDesign, {"cmdMain"}, false);

    PostMessageW(main, WM_COMMAND, FirstControlId + frmMain::mnuAbout, 0);
    HWND about = run.window(Caption, main);
    ASSERT_NE(about, nullptr) << "no About box";
    ASSERT_TRUE(waitFor([&] { return GetForegroundWindow() == about; }));
    expectTabCycle(run, forms::frmAbout::Design(), {"cmdOK"}, false);
    expectTabCycle(run, forms::frmAbout::Design(), {"cmdOK"}, true);
    press(VK_ESCAPE);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(about); }));

    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND exitWindow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        exitWindow = run.window(Caption);
        return exitWindow && !IsWindow(main);
    })) << "no exit window";
    bringToFront(exitWindow);
    const std::vector<std::string> form{"cmdClose",       "Check1",        "picNagscreen2Icon",
                                        "txtName",        "cmdSubmit",     "txtEmail",
                                        "txtFriendEmail", "txtFriendName", "txtMessage"};
    expectTabCycle(run, frmNagScreen2::Design(), form, false);
    expectTabCycle(run, frmNagScreen2::Design(), form, true);

    PostMessageW(control(exitWindow, frmNagScreen2::cmdClose), BM_CLICK, 0, 0);
    EXPECT_EQ(run.exitStatus(), 0);
}

// Whether `upper` lies above `lower` among the top-level windows.
bool liesAbove(HWND upper, HWND lower) {
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower) {
            return true;
        }
    }
    return false;
}

// What the user sees of the exit window: where it lies, whether it is always on top, and what
// its boxes hold.
std::string exitWindowState(HWND exitWindow) {
    RECT place{};
    GetWindowRect(exitWindow, &place);
    std::ostringstream state;
    state << place.left << ',' << place.top << ',' << place.right << ',' << place.bottom
          << " visible " << IsWindowVisible(exitWindow) << " topmost "
          << ((GetWindowLongW(exitWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    for (const auto box : {frmNagScreen2::txtName, frmNagScreen2::txtEmail,
                           frmNagScreen2::txtFriendName, frmNagScreen2::txtFriendEmail}) {
        state << " [" << textOf(control(exitWindow, box)) << ']';
    }
    return state.str();
}

// With the first copy at its exit window, always on top and in front, a second copy's message
// comes up above it and has the keyboard: Enter answers it, not the exit window.
TEST(WindowsProgram, ASecondCopysMessageStandsAboveTheExitWindow) {
    Program run;
    HWND main = run.window(Caption);
    ASSERT_NE(main, nullptr) << "no main window";
    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND exitWindow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        exitWindow = run.window(Caption);
        return exitWindow && !IsWindow(main);
    })) << "no exit window";
    bringToFront(exitWindow);
    // The focus is on Exit: an Enter that reached the exit window would end the first copy.
    ASSERT_TRUE(
        waitFor([&] { return focusOf(run) == control(exitWindow, frmNagScreen2::cmdClose); }));
    const std::string before = exitWindowState(exitWindow);

    {
        Program second;
        HWND box = second.messageBox();
        ASSERT_NE(box, nullptr) << "the second copy shows no message";
        EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)), "Application is already running");
        EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == box; }));
        EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(liesAbove(box, exitWindow));
        press(VK_RETURN);
        EXPECT_TRUE(waitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
        EXPECT_EQ(second.exitStatus(), 0);
    }

    Sleep(300);
    EXPECT_EQ(run.exitStatus(0), -1) << "Enter reached the exit window and ended the first copy";
    EXPECT_EQ(exitWindowState(exitWindow), before);

    PostMessageW(control(exitWindow, frmNagScreen2::cmdClose), BM_CLICK, 0, 0);
    EXPECT_EQ(run.exitStatus(), 0);
}

// Wine's shell opens an address of at most 984 characters whole: it starts the browser with a
// command line of at most 1,022 characters, of which `"C:\windows\system32\winebrowser.exe" "%1"`
// takes 38. Beyond that the browser gets a cut address, and from about 988 characters on the
// program calling the shell may crash. Windows itself opens the 2,048 characters the form can
// build at most (what reaches ShellExecute is tested in shell_browser_test).
constexpr std::size_t WineLongestAddress = 984;

// A referral as long as wine opens, of the characters that grow most when encoded, reaches the
// browser whole.
TEST(WindowsProgram, AReferralAsLongAsWineOpensReachesTheBrowserWhole) {
    modTellAFriend::ReferralFields fields{fakes::fullOf(3, modTellAFriend::BoxMaxLength),
                                          "ann@x.example", fakes::fullOf(4, 20), "",
                                          "bob@y.example"};
    // The friend's name makes up the rest: nine characters for each three-byte character, one
    // for each letter.
    const std::size_t rest =
        WineLongestAddress - modTellAFriend::BuildReferralAddress(fields).size();
    fields.FriendName = fakes::fullOf(3, static_cast<int>(rest / 9)) + std::string(rest % 9, 'B');
    const std::string address = modTellAFriend::BuildReferralAddress(fields);
    ASSERT_EQ(address.size(), WineLongestAddress);

    Program run;
    HWND main = run.window(Caption);
    ASSERT_NE(main, nullptr) << "no main window";
    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND exitWindow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        exitWindow = run.window(Caption);
        return exitWindow && !IsWindow(main);
    })) << "no exit window";
    const auto fill = [&](frmNagScreen2::Control box, const std::string& text) {
        SendMessageW(control(exitWindow, box), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(widen(text).c_str()));
    };
    fill(frmNagScreen2::txtName, fields.YourName);
    fill(frmNagScreen2::txtEmail, fields.YourEmail);
    fill(frmNagScreen2::txtMessage, fields.YourMessage);
    fill(frmNagScreen2::txtFriendName, fields.FriendName);
    fill(frmNagScreen2::txtFriendEmail, fields.FriendEmail);
    PostMessageW(control(exitWindow, frmNagScreen2::cmdSubmit), BM_CLICK, 0, 0);
    EXPECT_TRUE(browsed(address)) << [] {
        const auto lines = browsedAddresses();
        return lines.empty() ? std::string("nothing arrived")
                             : std::to_string(lines.back().size()) + " characters arrived";
    }();

    PostMessageW(control(exitWindow, frmNagScreen2::cmdClose), BM_CLICK, 0, 0);
    EXPECT_EQ(run.exitStatus(), 0);
}

// Fifteen days after the stored date, the program asks before its main window opens; either
// answer stores today's date.
TEST(WindowsProgram, AsksAboutAnUpdateFifteenDaysOn) {
    storeReminderDate(std::chrono::sys_days{today()} - std::chrono::days{15});
    Program run;
    HWND box = run.messageBox();
    ASSERT_NE(box, nullptr) << "no update question";
    const std::string question = textOf(GetDlgItem(box, 0xFFFF));
    EXPECT_TRUE(question.starts_with("There maybe an update to this software available"))
        << question;
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == box; }));
    EXPECT_TRUE(run.window(Caption) == nullptr || !IsWindowVisible(run.window(Caption)));
    PostMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);

    HWND main = run.window(Caption);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(storedReminderDate(), modUpdateReminder::reminderDateText(today()));

    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND exitWindow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        exitWindow = run.window(Caption);
        return exitWindow && !IsWindow(main);
    }));
    // Closing the exit window by its close box ends the program as well.
    PostMessageW(exitWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitStatus(), 0);
}

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: e2e_driver PROGRAM.EXE BROWSER_LOG\n", stderr);
        return 2;
    }
    program = widen(argv[1]);
    browserLog = widen(argv[2]);
    return RUN_ALL_TESTS();
}
