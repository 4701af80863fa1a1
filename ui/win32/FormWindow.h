// A top-level window of the program, whichever it is: built from the window's design, with its
// behaviour (a forms::Form) made on its view, to which it hands every event of its controls by
// control and kind. Which events a control reports the form decides (Form::Handles); nothing here
// knows one window from another.
#pragma once

#include "forms/Form.h"
#include "ui/win32/Win32FormView.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui::win32 {

class FormWindow final {
public:
    // Makes the window's behaviour, on the view of its controls.
    using MakeForm = std::function<std::unique_ptr<forms::Form>(forms::FormView& view)>;

    // Creates the window, hidden, with its controls: sized to the design at its DPI and centred
    // on the work area of its monitor (`owner`'s, when it has an owner; a window with an owner
    // lies above it and out of the taskbar). Then makes its behaviour, gives the focus to the
    // design's first control and loads it (Form_Load); a failure on the way destroys the window
    // and reaches the caller. The object deletes itself once its Win32 window has been destroyed
    // and the last of its window procedures has returned.
    FormWindow(const forms::FormDesign& design, HWND owner, const MakeForm& makeForm);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The form window that `window` is, or nullptr for any other window.
    static FormWindow* from(HWND window);

    // Marks a stretch of code that runs the windows' handlers (a window procedure, a key the
    // message loop hands on): a form window destroyed inside it is deleted once the outermost
    // such stretch ends, so that no handler still running finds its window's objects gone.
    class Dispatching {
    public:
        Dispatching();
        ~Dispatching();
        Dispatching(const Dispatching&) = delete;
        Dispatching& operator=(const Dispatching&) = delete;
    };
    // Destroys every form window of the calling thread.
    static void destroyAll();

    HWND hwnd() const { return hwnd_; }
    Win32FormView& view() { return *view_; }

    // Shows the window: activated, or without taking the focus from the window the user works in.
    void show(bool activate);
    // Shows the window activated, with every other window of the program taking no input until it
    // has closed, and returns once it is destroyed. By then this object may be gone as well.
    void showModal();

    // Tab, Shift+Tab, Enter and Escape, as the window's keyboard model decides them: Handled
    // when the focus moved or a button was pressed (this object may be gone by then: a key may
    // close the window); Typed when the key is a typed key of the control that has the focus,
    // to go to it as typed, past the keyboard handling of a dialog box, which would take Enter
    // and Escape; NotMine for any other key.
    enum class KeyResult { Handled, Typed, NotMine };
    KeyResult translateKey(const MSG& message);

private:
    ~FormWindow();

    // Alt with a letter or digit, as the keyboard model decides it.
    KeyResult accessKey(WPARAM virtualKey);
    KeyResult carryOut(const forms::KeyEffect& effect);

    // The window procedures: the window's own, and that of each box whose typed characters or
    // focus changes its behaviour handles. Each is an event boundary: a failure inside is
    // reported and goes no further (forms::atEventBoundary).
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK watchedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR self);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleBox(HWND box, forms::ControlId control, UINT message, WPARAM wParam,
                      LPARAM lParam);
    void command(WPARAM wParam);
    void closeRequested();
    void destroy();
    void changeDpi(int dpi, const RECT& suggested);
    void sizeToDesign();
    void centreOnMonitor(HWND owner);
    void endModal();
    void watchBoxes();
    // Lets the Win32 window go without this object, as the object goes while the window is there.
    void abandon();

    HWND hwnd_ = nullptr;
    std::unique_ptr<Win32FormView> view_;
    // Made on view_, and destroyed before it.
    std::unique_ptr<forms::Form> form_;
    bool closing_ = false;
    std::vector<HWND> disabledWhileModal_;
};

} // namespace ui::win32
