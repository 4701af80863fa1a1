// A top-level window of the program built from a window's design: it owns its Win32 window and
// the view of its controls, and hands the controls' events to the handlers of the window's
// behaviour, which the window of each design (frmMainView and the others) names.
#pragma once

#include "ui/win32/Win32FormView.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ui::win32 {

class FormWindow {
public:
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

protected:
    // Creates the window, hidden, with its controls: sized to the design at its DPI and centred
    // on the work area of its monitor (`owner`'s, when it has an owner).
    FormWindow(const forms::FormDesign& design, HWND owner);
    // A form window is deleted once its Win32 window has been destroyed and the last of its
    // window procedures has returned.
    virtual ~FormWindow();

    // The handlers of the window's behaviour: a click of a button, link or menu entry (or a change
    // of a push toggle), the window's close, a typed character of a box whose keys are watched,
    // and a box's focus coming or going within the window.
    virtual void click(forms::ControlId control) = 0;
    virtual void unload();
    virtual void keyPress(forms::ControlId box, std::int16_t& keyAscii);
    virtual void focusChanged(forms::ControlId box, bool got);

    // Hands each character typed into `box` to keyPress; a character it sets to 0 is dropped.
    void watchKeys(forms::ControlId box);
    // Hands the focus changes of `box` to focusChanged, when the focus moves between the
    // window's own controls: not when the user switches windows, nor when a message box comes
    // and goes.
    void watchFocus(forms::ControlId box);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK watchedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR self);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void command(WPARAM wParam);
    void closeRequested();
    void changeDpi(int dpi, const RECT& suggested);
    void sizeToDesign();
    void centreOnMonitor(HWND owner);
    void endModal();
    void watch(forms::ControlId box);

    HWND hwnd_ = nullptr;
    std::unique_ptr<Win32FormView> view_;
    std::vector<bool> keysWatched_;
    std::vector<bool> focusWatched_;
    bool closing_ = false;
    std::vector<HWND> disabledWhileModal_;
};

} // namespace ui::win32
