// The Win32 windows under wine: each built from its design, and its controls' events reaching the
// handlers of its behaviour. What the handlers decide is tested in tests/forms/.
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "links/modHelp.h"
#include "platform/AppInfo.h"
#include "tests/fakes/FakeFormView.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/Win32WindowFactory.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using forms::ControlId;
using forms::ControlKind;
using forms::frmAbout;
using forms::frmMain;
using forms::frmNagScreen2;
using ui::win32::FormWindow;

namespace {

const std::string HomePage = std::string(modHelp::SiteBaseAddress) +
                             "/ravoz-free-heart-attack-risk-calculator/" + "ssd.php?page=home-page";

std::string textOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    std::string utf8(static_cast<std::size_t>(text.size()) * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

std::string classOf(HWND window) {
    char name[64]{};
    GetClassNameA(window, name, sizeof(name));
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// The size a label's text takes in the label's font, laid out as the label draws it: wrapped at
// its words within `width`, or on one line.
SIZE textSize(HWND label, int width, bool wordWrap) {
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), length + 1)));
    RECT needed{0, 0, width, 0};
    const HDC dc = GetDC(label);
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, font);
    ReleaseDC(label, dc);
    return {needed.right, needed.bottom};
}

// Hands the waiting messages to the program's message handling, as its loop does.
void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!ui::win32::handleFormMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// A key as the message loop gets it: for the control with the focus.
void press(UINT message, WPARAM code) {
    MSG key{GetFocus(), message, code, 0, 0, {}};
    if (!ui::win32::handleFormMessage(key)) {
        TranslateMessage(&key);
        DispatchMessageW(&key);
    }
    pump();
}

// Whether `upper` lies above `lower` among their siblings.
bool above(HWND upper, HWND lower) {
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower) {
            return true;
        }
    }
    return false;
}

// The test prefix has the fonts the windows' texts are measured in, as a Windows system has them
// (wine_fonts.sh): wine's own Tahoma and MS Sans Serif, and Verdana as DejaVu Sans, which runs at
// least as wide as Verdana. Without them wine stands in whatever face it finds, often a narrower
// one, and a label that fits in these tests could be cut on Windows.
TEST(TestPrefix, HasTheFontsTheWindowsAreMeasuredIn) {
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // The face a font of that name gets, and the width of a line of text in it.
    const auto measure = [dc](const wchar_t* name) {
        const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, 0, 0, 0, 0, name);
        const HGDIOBJ old = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE]{};
        GetTextFaceW(dc, LF_FACESIZE, face);
        const std::wstring line = L"Calculate your risk of a heart attack in ten years";
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        SelectObject(dc, old);
        DeleteObject(font);
        return std::pair<std::wstring, LONG>(face, size.cx);
    };
    EXPECT_EQ(measure(L"Tahoma").first, L"Tahoma");
    EXPECT_EQ(measure(L"MS Sans Serif").first, L"MS Sans Serif");
    const auto dejaVu = measure(L"DejaVu Sans");
    ASSERT_EQ(dejaVu.first, L"DejaVu Sans");
    EXPECT_EQ(measure(L"Verdana"), std::pair(std::wstring(L"Verdana"), dejaVu.second));
    DeleteDC(dc);
}

class Win32Views : public testing::Test, protected fakes::FormServices {
protected:
    Win32Views() { random.values = {0.3f, 0.3f}; }
    // The windows a test leaves go before the services they use.
    ~Win32Views() override {
        FormWindow::destroyAll();
        pump();
    }

    // Each window deletes itself once it is destroyed.
    FormWindow& openMain() {
        auto* window = new FormWindow(frmMain::Design(), nullptr, [&](forms::FormView& view) {
            return std::make_unique<frmMain>(view, services, session);
        });
        window->show(true);
        pump();
        return *window;
    }
    FormWindow& openExitWindow(bool takeFocus) {
        auto* window = new FormWindow(frmNagScreen2::Design(), nullptr, [&](forms::FormView& view) {
            return std::make_unique<frmNagScreen2>(view, services);
        });
        window->show(takeFocus);
        pump();
        return *window;
    }
    // Created hidden.
    FormWindow* makeAbout(HWND owner) {
        return new FormWindow(frmAbout::Design(), owner, [&](forms::FormView& view) {
            return std::make_unique<frmAbout>(view, services);
        });
    }
    static HWND at(FormWindow& window, ControlId control) { return window.view().handle(control); }

    modHeartAttack::RiskSession session;
};

// Every control of each window: its id, class, container, place in pixels and text.
TEST_F(Win32Views, ControlsFollowTheirWindowsDesign) {
    auto& main = openMain();
    auto* about = makeAbout(main.hwnd());
    auto& exitWindow = openExitWindow(false);
    // What the windows' loading writes over the design.
    struct Loaded {
        std::string_view window, control;
        std::string text;
    };
    const std::vector<Loaded> loaded{
        {"frmNagScreen2", "Label2", frmNagScreen2::SupportAppeals()[1]},
        {"frmNagScreen2", "lblNagScreen2Caption", std::string(platform::WindowCaption)}};

    for (FormWindow* window : std::initializer_list<FormWindow*>{&main, about, &exitWindow}) {
        const forms::FormDesign& design = window->view().design();
        SCOPED_TRACE(design.name);
        ASSERT_EQ(window->view().dpi(), 96);
        RECT client{};
        GetClientRect(window->hwnd(), &client);
        EXPECT_EQ(client.right, design.width / 15);
        EXPECT_EQ(client.bottom, design.height / 15);
        EXPECT_EQ(textOf(window->hwnd()), std::string(platform::WindowCaption));

        for (ControlId id = 0; id < static_cast<ControlId>(design.controls.size()); ++id) {
            const forms::ControlDesign& control = design.controls[static_cast<std::size_t>(id)];
            SCOPED_TRACE(control.name);
            const HWND handle = at(*window, id);
            if (control.kind == ControlKind::Menu || control.kind == ControlKind::MenuEntry ||
                control.kind == ControlKind::MenuSeparator) {
                EXPECT_EQ(handle, nullptr);
                continue;
            }
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(GetDlgCtrlID(handle), 1000 + id);
            EXPECT_EQ(GetParent(handle), control.parent == forms::TheWindow
                                             ? window->hwnd()
                                             : at(*window, control.parent));

            const char* expectedClass = "static";
            std::string expectedText = forms::plainCaption(control.caption);
            switch (control.kind) {
            case ControlKind::Frame:
                expectedClass = "formframe";
                expectedText = control.caption.empty() ? control.accessibleName : control.caption;
                break;
            case ControlKind::Button:
            case ControlKind::PushToggle:
                expectedClass = "button";
                expectedText = control.caption;
                break;
            case ControlKind::TextBox:
            case ControlKind::MemoBox:
                expectedClass = "edit";
                expectedText = control.caption;
                break;
            case ControlKind::DropDown:
                expectedClass = "combobox";
                expectedText = "";
                break;
            case ControlKind::Picture:
                expectedText = control.accessibleName;
                break;
            default:
                break;
            }
            for (const Loaded& load : loaded) {
                if (load.window == design.name && load.control == control.name) {
                    expectedText = load.text;
                }
            }
            EXPECT_EQ(classOf(handle), expectedClass);
            if (control.kind != ControlKind::DropDown) {
                EXPECT_EQ(textOf(handle), expectedText);
            }

            const RECT place = window->view().placeOf(id);
            EXPECT_EQ(place.left, control.place.left / 15);
            EXPECT_EQ(place.top, control.place.top / 15);
            if (!control.autoSize) {
                // A wrapped label may widen where the stand-in font runs wider than its design.
                const bool mayWiden = control.wordWrap && (control.kind == ControlKind::Label ||
                                                           control.kind == ControlKind::LinkLabel);
                if (mayWiden) {
                    EXPECT_GE(place.right - place.left, control.place.width / 15);
                } else {
                    EXPECT_EQ(place.right - place.left, control.place.width / 15);
                }
                EXPECT_EQ(place.bottom - place.top, control.place.height / 15);
            }
            if (control.kind == ControlKind::Label || control.kind == ControlKind::LinkLabel) {
                // The text fits, whole, in the fonts the test prefix has as a Windows system
                // has them (Verdana as the wider DejaVu Sans: see wine_fonts.sh).
                const SIZE needed = textSize(handle, place.right - place.left, control.wordWrap);
                EXPECT_LE(needed.cx, place.right - place.left);
                EXPECT_LE(needed.cy, place.bottom - place.top);
            }
        }
    }
}

// Within each window and frame a control defined later lies in front of one defined earlier, a
// label that names a box lies just in front of the box, where screen readers look for its name,
// and a control that stacks under a sibling lies just behind it (the exit window's title under
// the promotion panel). Left out is what the main window rearranges as it loads: its own controls
// and its branding strip (a step and an offer come to the front).
TEST_F(Win32Views, ControlsStackInTheOrderOfTheirDefinition) {
    auto& main = openMain();
    auto* about = makeAbout(main.hwnd());
    auto& exitWindow = openExitWindow(false);
    for (FormWindow* window : std::initializer_list<FormWindow*>{&main, about, &exitWindow}) {
        const forms::FormDesign& design = window->view().design();
        const auto designOf = [&](ControlId id) -> const forms::ControlDesign& {
            return design.controls[static_cast<std::size_t>(id)];
        };
        std::vector<ControlId> containers;
        if (window != &main) {
            containers.push_back(forms::TheWindow);
        }
        for (ControlId id = 0; id < static_cast<ControlId>(design.controls.size()); ++id) {
            if (designOf(id).kind == ControlKind::Frame &&
                !(window == &main && id == frmMain::fraFullBrand)) {
                containers.push_back(id);
            }
        }
        for (const ControlId container : containers) {
            SCOPED_TRACE(
                std::string(design.name) + " " +
                (container == forms::TheWindow ? "window" : std::string(designOf(container).name)));
            const HWND parent =
                container == forms::TheWindow ? window->hwnd() : at(*window, container);
            std::vector<ControlId> stacked; // front to back
            for (HWND child = GetWindow(parent, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                stacked.push_back(GetDlgCtrlID(child) - 1000);
            }
            std::vector<ControlId> expected;
            for (ControlId id = static_cast<ControlId>(design.controls.size()) - 1; id >= 0; --id) {
                if (designOf(id).parent == container && at(*window, id)) {
                    expected.push_back(id);
                }
            }
            for (const ControlId label : std::vector<ControlId>(expected)) {
                if (const ControlId box = designOf(label).labelFor;
                    box != forms::NoControl && designOf(box).parent == container) {
                    expected.erase(std::find(expected.begin(), expected.end(), label));
                    expected.insert(std::find(expected.begin(), expected.end(), box), label);
                }
            }
            for (const ControlId control : std::vector<ControlId>(expected)) {
                if (const ControlId upper = designOf(control).stacksUnder;
                    upper != forms::NoControl && designOf(upper).parent == container) {
                    expected.erase(std::find(expected.begin(), expected.end(), control));
                    expected.insert(std::find(expected.begin(), expected.end(), upper) + 1,
                                    control);
                }
            }
            EXPECT_EQ(stacked, expected);
        }
    }
}

TEST_F(Win32Views, WindowsHaveTheirBordersAndTheMainWindowItsMenus) {
    auto& main = openMain();
    auto* about = makeAbout(main.hwnd());
    auto& exitWindow = openExitWindow(false);
    const auto style = [](FormWindow& window) { return GetWindowLongW(window.hwnd(), GWL_STYLE); };

    EXPECT_TRUE(style(main) & WS_MINIMIZEBOX);
    for (FormWindow* window : std::initializer_list<FormWindow*>{&main, about, &exitWindow}) {
        EXPECT_TRUE(style(*window) & WS_SYSMENU);
        EXPECT_FALSE(style(*window) & (WS_MAXIMIZEBOX | WS_THICKFRAME));
    }
    EXPECT_FALSE(style(*about) & WS_MINIMIZEBOX);
    EXPECT_FALSE(style(exitWindow) & WS_MINIMIZEBOX);
    // The About box is a dialog box of the main window: above it, and out of the taskbar.
    EXPECT_TRUE(GetWindowLongW(about->hwnd(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(GetWindow(about->hwnd(), GW_OWNER), main.hwnd());
    EXPECT_EQ(GetWindow(exitWindow.hwnd(), GW_OWNER), nullptr);

    const HMENU bar = GetMenu(main.hwnd());
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> entries;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char text[64]{};
        GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        entries.emplace_back(text);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"&File", "&Help", "&Donate"}));
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 1)), 6);
    EXPECT_EQ(GetMenuState(bar, 1000 + frmMain::mnuMakeMoney, MF_BYCOMMAND), UINT(-1));

    // Each entry reaches its handler.
    SendMessageW(main.hwnd(), WM_COMMAND, 1000 + frmMain::mnuVisit, 0);
    EXPECT_EQ(browser.opened, std::vector<std::string>{HomePage});
}

TEST_F(Win32Views, AgeBoxDropsTheCharactersItsHandlerRefuses) {
    auto& main = openMain();
    const HWND age = at(main, frmMain::txtAge);
    for (const wchar_t typed : {L'4', L'x', L'5'}) {
        SendMessageW(age, WM_CHAR, typed, 1);
    }
    EXPECT_EQ(textOf(age), "45");
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"});
    EXPECT_EQ(messages.shown[0].owner, main.hwnd());
}

TEST_F(Win32Views, AQuizPassBringsEachStepToTheFrontAndSwitchesTheOthersOff) {
    auto& main = openMain();
    const auto inFront = [&](frmMain::Step step) {
        for (int other = 0; other < 3; ++other) {
            const HWND frame = at(main, frmMain::fraStep(other));
            EXPECT_EQ(IsWindowEnabled(frame) != FALSE, other == step) << other;
            if (other != step) {
                EXPECT_TRUE(above(at(main, frmMain::fraStep(step)), frame)) << other;
            }
        }
    };
    inFront(frmMain::PersonalDetails);

    SetWindowTextW(at(main, frmMain::txtAge), L"50");
    SendMessageW(at(main, frmMain::cmdNext), BM_CLICK, 0, 0);
    inFront(frmMain::Questions);
    EXPECT_EQ(textOf(at(main, frmMain::lblQuestionNo)), "Question 1 of 6");
    EXPECT_EQ(GetFocus(), at(main, frmMain::cboAnswer_Option));

    for (int question = 0; question < 6; ++question) {
        SendMessageW(at(main, frmMain::cboAnswer_Option), CB_SETCURSEL, 1, 0);
        SendMessageW(at(main, frmMain::cmdNextQuestion), BM_CLICK, 0, 0);
    }
    inFront(frmMain::Result);
    EXPECT_EQ(textOf(at(main, frmMain::lblResult)).rfind("Your Risk of Suffering", 0), 0u);
    EXPECT_EQ(GetFocus(), at(main, frmMain::cmdMain));
    EXPECT_TRUE(messages.shown.empty());
}

// The name of the control with the focus in `window`, as its design names it.
std::string focusedIn(FormWindow& window) {
    const ControlId focused = window.view().controlOf(GetFocus());
    return focused == forms::NoControl ? "(none of the window's)"
                                       : std::string(window.view().designOf(focused).name);
}

// The controls Tab (Shift+Tab with `backwards`) visits from the one with the focus until it comes
// back there, that one first.
std::vector<std::string> tabCycle(FormWindow& window, bool backwards) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = backwards ? 0x80 : 0;
    SetKeyboardState(keys);
    const HWND start = GetFocus();
    std::vector<std::string> visited{focusedIn(window)};
    for (std::size_t i = 0; i < window.view().design().controls.size(); ++i) {
        press(WM_KEYDOWN, VK_TAB);
        if (GetFocus() == start) {
            break;
        }
        visited.push_back(focusedIn(window));
    }
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    return visited;
}

std::vector<std::string> reversed(std::vector<std::string> names) {
    std::reverse(names.begin() + 1, names.end());
    return names;
}

// The controls of the window that are Tab stops, as tools read them.
std::set<std::string> tabStops(FormWindow& window) {
    std::set<std::string> stops;
    const forms::FormDesign& design = window.view().design();
    for (ControlId id = 0; id < static_cast<ControlId>(design.controls.size()); ++id) {
        const HWND control = window.view().handle(id);
        if (control && (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP)) {
            stops.emplace(design.controls[static_cast<std::size_t>(id)].name);
        }
    }
    return stops;
}

// Tab and Shift+Tab go round each window's focus order, whole and nothing else: no label, link,
// frame or line takes the focus, the main window's covered steps are passed by, and the exit
// window's form is reached down to the message box below its frame. The controls' Tab stops,
// which tools read, are the same.
TEST_F(Win32Views, TabGoesRoundEachWindowsFocusOrderOnly) {
    auto& main = openMain();
    const std::vector<std::string> details{"txtAge", "cboSex", "cmdNext"};
    const std::vector<std::string> questions{"cboAnswer_Option", "cmdNextQuestion"};
    EXPECT_EQ(tabCycle(main, false), details);
    EXPECT_EQ(tabCycle(main, true), reversed(details));
    SetWindowTextW(at(main, frmMain::txtAge), L"50");
    SendMessageW(at(main, frmMain::cmdNext), BM_CLICK, 0, 0);
    EXPECT_EQ(tabCycle(main, false), questions);
    EXPECT_EQ(tabCycle(main, true), reversed(questions));
    for (int question = 0; question < 6; ++question) {
        SendMessageW(at(main, frmMain::cmdNextQuestion), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(tabCycle(main, false), std::vector<std::string>{"cmdMain"});
    EXPECT_EQ(tabStops(main),
              (std::set<std::string>{"txtAge", "cboSex", "cmdNext", "cboAnswer_Option",
                                     "cmdNextQuestion", "cmdMain"}));

    auto* about = makeAbout(main.hwnd());
    about->show(true);
    pump();
    ASSERT_EQ(focusedIn(*about), "cmdOK");
    EXPECT_EQ(tabCycle(*about, false), std::vector<std::string>{"cmdOK"});
    EXPECT_EQ(tabCycle(*about, true), std::vector<std::string>{"cmdOK"});
    EXPECT_EQ(tabStops(*about), std::set<std::string>{"cmdOK"});
    DestroyWindow(about->hwnd());
    pump();

    auto& exitWindow = openExitWindow(true);
    const std::vector<std::string> form{"cmdClose",       "Check1",        "picNagscreen2Icon",
                                        "txtName",        "cmdSubmit",     "txtEmail",
                                        "txtFriendEmail", "txtFriendName", "txtMessage"};
    ASSERT_EQ(focusedIn(exitWindow), "cmdClose");
    EXPECT_EQ(tabCycle(exitWindow, false), form);
    EXPECT_EQ(tabCycle(exitWindow, true), reversed(form));
    EXPECT_EQ(tabStops(exitWindow), std::set<std::string>(form.begin(), form.end()));
}

// An access key presses only the button of the step in front, though two share it.
TEST_F(Win32Views, AccessKeysReachOnlyTheStepInFront) {
    auto& main = openMain();
    SetWindowTextW(at(main, frmMain::txtAge), L"50");
    press(WM_SYSCHAR, 'q');
    EXPECT_EQ(textOf(at(main, frmMain::lblQuestionNo)), "Question 1 of 6");
    press(WM_SYSCHAR, 'q');
    EXPECT_EQ(textOf(at(main, frmMain::lblQuestionNo)), "Question 2 of 6");
}

// The main window has neither a default nor a cancel button: Enter and Escape typed into the age
// box are its typed keys, which its handler refuses.
TEST_F(Win32Views, EnterAndEscapeInTheAgeBoxReachItsKeyHandler) {
    auto& main = openMain();
    const HWND age = at(main, frmMain::txtAge);
    ASSERT_EQ(GetFocus(), age);
    SetWindowTextW(age, L"4");
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        messages.shown.clear();
        press(WM_KEYDOWN, key);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Only numbers are accepted"}) << key;
        EXPECT_EQ(textOf(age), "4") << key;
    }
}

TEST_F(Win32Views, LinksActOnOneClick) {
    auto& main = openMain();
    const HWND link = at(main, frmMain::Label14);
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(browser.opened, std::vector<std::string>{HomePage});
}

TEST_F(Win32Views, ClosingTheMainWindowHandsOverToTheExitWindowAndDeletesIt) {
    auto& main = openMain();
    const HWND window = main.hwnd();
    ASSERT_EQ(windows.live().size(), 1u);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(factory.exitWindows, std::vector<bool>{true});
    EXPECT_TRUE(windows.live().empty());
}

struct AboutKey {
    const char* name;
    WPARAM key;
};

class AboutBoxKeys : public Win32Views, public testing::WithParamInterface<AboutKey> {};

// Shown modally through the factory, the box keeps the main window from input until the key
// closes it; then the main window takes input again.
TEST_P(AboutBoxKeys, CloseTheModalBox) {
    auto& main = openMain();
    ui::win32::Win32WindowFactory realFactory;
    forms::Services aboutServices{messages, browser, random, clock, windows, realFactory, {}};
    realFactory.setServices(aboutServices);

    static HWND mainWindow;
    static bool mainTookInput;
    static HWND box;
    static WPARAM key;
    mainWindow = main.hwnd();
    mainTookInput = true;
    box = nullptr;
    key = GetParam().key;
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        box = FindWindowW(L"frmAbout", nullptr);
        mainTookInput = IsWindowEnabled(mainWindow) != FALSE;
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    });
    realFactory.showAbout();

    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(mainTookInput);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
    EXPECT_EQ(windows.live().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EscapeAndEnter, AboutBoxKeys,
                         testing::Values(AboutKey{"Escape", VK_ESCAPE},
                                         AboutKey{"Enter", VK_RETURN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32Views, ExitWindowIsTopmostWithoutTakingTheFocus) {
    auto& main = openMain();
    auto& exitWindow = openExitWindow(false);
    EXPECT_TRUE(GetWindowLongW(exitWindow.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(exitWindow.hwnd()));
    EXPECT_EQ(GetForegroundWindow(), main.hwnd());
}

// Where the stand-in for the title's font runs wider than the design's (as wine's does), the
// exit window's title is set smaller, in whole points, until it ends before the promotion panel:
// at the largest size that does, at every DPI the window moves to.
TEST_F(Win32Views, ExitWindowsTitleEndsBeforeThePromotionPanelAtTheLargestSizeThatDoes) {
    auto& exitWindow = openExitWindow(false);
    const HWND title = at(exitWindow, frmNagScreen2::lblNagScreen2Caption);
    const forms::Font designed =
        frmNagScreen2::Design().controls[frmNagScreen2::lblNagScreen2Caption].font;
    for (const int dpi : {96, 144, 120, 168, 96}) {
        SCOPED_TRACE(dpi);
        if (dpi != exitWindow.view().dpi()) {
            RECT suggested{};
            GetWindowRect(exitWindow.hwnd(), &suggested);
            SendMessageW(exitWindow.hwnd(), ui::win32::DpiChangedMessage, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
        }
        const RECT place = exitWindow.view().placeOf(frmNagScreen2::lblNagScreen2Caption);
        const LONG end = exitWindow.view().placeOf(frmNagScreen2::Frame6).left -
                         ui::win32::scaled(forms::FittedGapPixels, dpi);
        EXPECT_LE(place.right, end);

        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(title, WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        const double points = std::round(-font.lfHeight * 72.0 / dpi);
        EXPECT_GE(points, forms::SmallestFittedPoints);
        EXPECT_LE(points, designed.points);
        if (points < designed.points) {
            // A point larger runs past the end.
            font.lfHeight = -static_cast<LONG>(std::lround((points + 1) * dpi / 72.0));
            const HFONT larger = CreateFontIndirectW(&font);
            const HDC dc = CreateCompatibleDC(nullptr);
            const HGDIOBJ old = SelectObject(dc, larger);
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(title)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(title, text.data(), static_cast<int>(text.size()))));
            RECT needed{};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                      DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(larger);
            EXPECT_GT(place.left + needed.right, end);
        }
    }
}

TEST_F(Win32Views, ExitWindowsToggleOpensTheHomePageOncePerClickAndPopsBack) {
    auto& exitWindow = openExitWindow(true);
    const HWND toggle = at(exitWindow, frmNagScreen2::Check1);
    EXPECT_EQ(GetWindowLongW(toggle, GWL_STYLE) & (BS_TYPEMASK | BS_PUSHLIKE),
              BS_AUTOCHECKBOX | BS_PUSHLIKE);
    for (int click = 1; click <= 2; ++click) {
        SendMessageW(toggle, BM_CLICK, 0, 0);
        EXPECT_EQ(browser.opened.size(), static_cast<std::size_t>(click));
        EXPECT_EQ(SendMessageW(toggle, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    EXPECT_EQ(browser.opened.back(), HomePage);
}

// The boxes of the refer-a-friend form empty their placeholder when the focus comes from another
// of the window's controls and put it back when it leaves; switching windows changes nothing.
TEST_F(Win32Views, ExitWindowsBoxesSeeTheFocusMoveWithinTheWindowOnly) {
    auto& exitWindow = openExitWindow(true);
    ASSERT_EQ(GetForegroundWindow(), exitWindow.hwnd());
    const HWND name = at(exitWindow, frmNagScreen2::txtName);
    const HWND email = at(exitWindow, frmNagScreen2::txtEmail);
    EXPECT_EQ(GetFocus(), at(exitWindow, frmNagScreen2::cmdClose));

    SetFocus(name);
    EXPECT_EQ(textOf(name), "");
    SetFocus(email);
    EXPECT_EQ(textOf(name), "Your Name");
    EXPECT_EQ(textOf(email), "");

    auto& main = openMain();
    ASSERT_EQ(GetForegroundWindow(), main.hwnd());
    exitWindow.show(true);
    pump();
    EXPECT_EQ(GetFocus(), email);
    EXPECT_EQ(textOf(email), "");

    // A blank is refused with a box owned by the window.
    SendMessageW(email, WM_CHAR, L' ', 1);
    EXPECT_EQ(textOf(email), "");
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Email Address Cannot Contain Space"});
    EXPECT_EQ(messages.shown[0].owner, exitWindow.hwnd());

    // The message box hands its text over with CR LF line breaks.
    EXPECT_EQ(exitWindow.view().text(frmNagScreen2::txtMessage), "Your Message\r\n");
    exitWindow.view().setText(frmNagScreen2::txtMessage, "one\ntwo");
    EXPECT_EQ(textOf(at(exitWindow, frmNagScreen2::txtMessage)), "one\r\ntwo");
}

// Each box of the refer-a-friend form takes no more than its limit, as a text box with a maximum
// length: a paste is cut to what fits and typing beyond it is refused. With every box full of the
// characters that grow most in the address, the whole address is handed on.
TEST_F(Win32Views, ReferralBoxesTakeNoMoreThanTheirLimit) {
    auto& exitWindow = openExitWindow(true);
    const auto paste = [](HWND box, const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(box));
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        SendMessageW(box, WM_PASTE, 0, 0);
    };
    const int limit = modTellAFriend::BoxMaxLength;
    // A character of three UTF-8 bytes in one unit, and one of four in two.
    for (const std::wstring& worst : {std::wstring(L"\u4E2D"), std::wstring(L"\U0001F600")}) {
        for (const ControlId id :
             {frmNagScreen2::txtName, frmNagScreen2::txtEmail, frmNagScreen2::txtMessage,
              frmNagScreen2::txtFriendName, frmNagScreen2::txtFriendEmail}) {
            const HWND box = at(exitWindow, id);
            EXPECT_EQ(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), limit) << id;
            SetFocus(box);
            SetWindowTextW(box, id == frmNagScreen2::txtEmail         ? L"a@."
                                : id == frmNagScreen2::txtFriendEmail ? L"b@."
                                                                      : L"");
            SendMessageW(box, EM_SETSEL, 3, 3);
            std::wstring full;
            for (int i = 0; i < limit; ++i) {
                full += worst;
            }
            paste(box, full);
            EXPECT_EQ(GetWindowTextLengthW(box), limit) << id;
            SendMessageW(box, WM_CHAR, L'x', 1);
            EXPECT_EQ(GetWindowTextLengthW(box), limit) << id << " took more when full";
        }
        browser.opened.clear();
        SendMessageW(at(exitWindow, frmNagScreen2::cmdSubmit), BM_CLICK, 0, 0);
        EXPECT_TRUE(messages.shown.empty());
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_LE(browser.opened[0].size(), modTellAFriend::LongestReferralAddress);
    }
}

// Ending the application closes the exit window again while it closes: it is destroyed once.
TEST_F(Win32Views, ExitWindowClosedFromItsOwnCloseIsDestroyedOnce) {
    auto& exitWindow = openExitWindow(true);
    const HWND window = exitWindow.hwnd();
    int ends = 0;
    services.endApplication = [&] {
        ++ends;
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(window));
    };
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(windows.live().empty());
}

// Records the names the windows give their controls for screen readers.
class RecordedNames final : public ui::win32::AccessibleNames {
public:
    RecordedNames() { replace(this); }
    ~RecordedNames() override { replace(nullptr); }
    RecordedNames(const RecordedNames&) = delete;
    RecordedNames& operator=(const RecordedNames&) = delete;

    bool name(HWND control, const std::wstring& name) override {
        given[control] = name;
        return true;
    }
    void forget(HWND control) override { forgotten.insert(control); }

    std::map<HWND, std::wstring> given;
    std::set<HWND> forgotten;
};

// The boxes of the refer-a-friend form are named for screen readers as on the other system, and
// keep the name once their text is typed over; the main window, open at start-up, names nothing
// (so COM stays unloaded until the exit window opens). The names go when the window does.
TEST_F(Win32Views, ExitWindowsBoxesAreNamedForScreenReaders) {
    RecordedNames names;
    openMain();
    EXPECT_TRUE(names.given.empty());
    auto& exitWindow = openExitWindow(false);
    const auto box = [&](ControlId id) { return at(exitWindow, id); };
    const std::map<HWND, std::wstring> expected{
        {box(frmNagScreen2::txtName), L"Your Name"},
        {box(frmNagScreen2::txtEmail), L"Your Email Address"},
        {box(frmNagScreen2::txtFriendName), L"Friend's Name"},
        {box(frmNagScreen2::txtFriendEmail), L"Friend's Email Address"},
        {box(frmNagScreen2::txtMessage), L"Your Message"}};
    EXPECT_EQ(names.given, expected);
    DestroyWindow(exitWindow.hwnd());
    pump();
    std::set<HWND> named;
    for (const auto& [control, name] : expected) {
        named.insert(control);
    }
    EXPECT_EQ(names.forgotten, named);
}

// What a screen reader asks the system for: the box's name, whatever the user typed into it.
// Wine's annotation service takes no names (SetHwndPropStr returns E_NOTIMPL): there the test
// ends once it has seen the system refuse, and the test above shows what the windows hand it.
TEST_F(Win32Views, ScreenReadersReadTheNamesOfTheExitWindowsBoxes) {
    auto& exitWindow = openExitWindow(false);
    const HWND name = at(exitWindow, frmNagScreen2::txtName);
    SetWindowTextW(name, L"Ann Lee");
    if (!ui::win32::AccessibleNames::current().name(name, L"Your Name")) {
        GTEST_SKIP() << "the system's annotation service takes no names";
    }
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(name, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR read = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &read), S_OK);
    EXPECT_EQ(std::wstring(read ? read : L""), L"Your Name");
    SysFreeString(read);
    accessible->Release();
}

TEST_F(Win32Views, MovingToAMonitorOfAnotherDpiLaysTheWindowOutAgain) {
    auto& main = openMain();
    RECT suggested{};
    GetWindowRect(main.hwnd(), &suggested);
    SendMessageW(main.hwnd(), ui::win32::DpiChangedMessage, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));

    RECT client{};
    GetClientRect(main.hwnd(), &client);
    EXPECT_EQ(client.right, 9600 / 10);
    EXPECT_EQ(client.bottom, 4980 / 10);
    const RECT button = main.view().placeOf(frmMain::cmdNext);
    EXPECT_EQ(button.left, 4500 / 10);
    EXPECT_EQ(button.bottom - button.top, 510 / 10);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(at(main, frmMain::cmdNext), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    // 8.25 points at 144 dots per inch: 16.5 pixels, rounded.
    EXPECT_EQ(font.lfHeight, -17);
}

// A window whose handlers all fail, to show where a failure stops.
class FailingForm final : public forms::RoutedForm<FailingForm> {
public:
    enum Control : ControlId { cmdFail, txtFail };

    static const forms::FormDesign& Design() {
        static const forms::ControlDesign controls[] = {
            {.name = "cmdFail",
             .kind = ControlKind::Button,
             .place = {120, 120, 1500, 375},
             .caption = "Fail"},
            {.name = "txtFail", .kind = ControlKind::TextBox, .place = {120, 600, 1500, 315}},
        };
        static const forms::FormDesign design{.name = "FailingForm",
                                              .border = forms::Border::FixedTool,
                                              .width = 1800,
                                              .height = 1200,
                                              .caption = "Failing",
                                              .controls = controls,
                                              .tabOrder = {}};
        return design;
    }
    static std::span<const forms::Route<FailingForm>> Routes() {
        using W = FailingForm;
        static constexpr forms::Route<W> routes[] = {
            forms::onClick<W>(cmdFail, &W::cmdFail_Click),
            forms::onKeyPress<W>(txtFail, &W::txtFail_KeyPress),
        };
        return routes;
    }

    using RoutedForm::RoutedForm;
    void cmdFail_Click() {
        ++clicks;
        throw std::runtime_error("the button failed");
    }
    void txtFail_KeyPress(std::int16_t&) { throw std::runtime_error("the box failed"); }
    void Form_Unload() override { throw std::logic_error("the close failed"); }

    int clicks = 0;
};

// A handler that fails is reported on standard error, once, and goes no further: the window stays
// as it is and its controls go on reaching their handlers; a close whose handling fails still
// closes the window.
TEST_F(Win32Views, AFailingHandlerIsReportedAndTheWindowGoesOn) {
    FailingForm* form = nullptr;
    auto* window = new FormWindow(FailingForm::Design(), nullptr, [&](forms::FormView& view) {
        auto made = std::make_unique<FailingForm>(view, services);
        form = made.get();
        return made;
    });
    window->show(true);
    pump();
    const HWND hwnd = window->hwnd();
    const auto failed = [](std::string_view what) {
        return std::string(platform::ExecutableName) +
               ": an event's handling failed: " + std::string(what) + "\n";
    };

    testing::internal::CaptureStderr();
    SendMessageW(at(*window, FailingForm::cmdFail), BM_CLICK, 0, 0);
    SetFocus(at(*window, FailingForm::cmdFail));
    press(WM_KEYDOWN, VK_RETURN); // the keyboard presses the focused button
    SendMessageW(at(*window, FailingForm::txtFail), WM_CHAR, L'a', 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              failed("the button failed") + failed("the button failed") + failed("the box failed"));
    EXPECT_EQ(form->clicks, 2);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(textOf(at(*window, FailingForm::txtFail)), "");
    EXPECT_EQ(windows.live().size(), 1u);

    testing::internal::CaptureStderr();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), failed("the close failed"));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(windows.live().empty());
}

} // namespace
