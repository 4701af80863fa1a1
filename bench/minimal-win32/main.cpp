// The yardstick for the Windows start-up benchmark: about the least a Win32 program with a menu
// bar can show. A window with a File menu, a label and a button in the system's message font,
// with the program's icon, version information and manifest (so the same common controls of
// version 6), built and linked as the program is.
#include <windows.h>

#include <commctrl.h>

namespace {

// Menu and button identifiers, carried in the low word of WM_COMMAND's wParam.
constexpr UINT_PTR ExitCommand = 1;
constexpr UINT_PTR CloseButton = 2;

// Returns the system's message font from the non-client metrics, or the stock GUI font when that
// query fails.
HFONT messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// Either the Exit entry or the Close button destroys the window, and its WM_DESTROY posts a quit
// with status 0, which ends the message loop.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == ExitCommand || LOWORD(wParam) == CloseButton) {
            DestroyWindow(window);
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // Registers the standard control classes used below: static and button.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Icon resource 1 at the system's default size; LR_SHARED leaves the handle to the system, so
    // it is never destroyed here.
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    // A system colour index plus one, which Win32 accepts in place of a brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Minimal";
    // Without a registered class no window can be made; status 1.
    if (!RegisterClassExW(&windowClass)) {
        return 1;
    }

    HMENU menuBar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, ExitCommand, L"E&xit");
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");

    // WS_EX_CONTROLPARENT lets the dialog navigation below reach the child controls.
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"Minimal", L"Minimal",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 320, 200, nullptr, menuBar, instance, nullptr);
    if (!window) {
        return 1;
    }
    HFONT font = messageFont();
    HWND label = CreateWindowExW(0, L"STATIC", L"Hello", WS_CHILD | WS_VISIBLE, 16, 16, 200, 20,
                                 window, nullptr, instance, nullptr);
    HWND button = CreateWindowExW(
        0, L"BUTTON", L"&Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 16, 48, 88,
        26, window, reinterpret_cast<HMENU>(CloseButton), instance, nullptr);
    // FALSE: no redraw, since the window is not shown yet.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetFocus(button);

    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Gives Tab and the keyboard handling of dialogs to the window's controls before ordinary
        // dispatch.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(font);
    // After WM_QUIT, wParam holds the status given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
