// What every window's behaviour shares: its view, the program's services, and its place in the
// list of open windows from creation to destruction.
#pragma once

#include "forms/FormRoutes.h"
#include "forms/FormView.h"
#include "forms/Services.h"
#include "shell/modShutdown.h"

#include <cstdint>
#include <span>

namespace forms {

class Form : public modShutdown::Window {
public:
    Form(FormView& view, Services& services) : view_(view), services_(services) {
        services_.windows.add(*this);
    }
    virtual ~Form() { services_.windows.remove(*this); }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void closeWindow() override { view_.close(); }
    bool isShowing() const override { return view_.isShowing(); }

    // The window has been created, with its controls as designed.
    virtual void Form_Load() {}
    // The window is closing: by its close box, Alt+F4 or from code. Nothing keeps it open.
    virtual void Form_Unload() {}

    // Runs the handler that answers `event` of `control`; false when none does. A key press hands
    // on the typed character, which the handler sets to 0 to refuse it.
    virtual bool handle(ControlId control, Event event, std::int16_t& keyAscii) = 0;
    bool handle(ControlId control, Event event) {
        std::int16_t none = 0;
        return handle(control, event, none);
    }
    // Whether a handler answers `event` of `control`: only a box with a key handler sees the
    // characters typed into it, only a box with focus handlers hears of focus changes.
    virtual bool handles(ControlId control, Event event) const = 0;

protected:
    // A user mistake, reported in a box owned by this window.
    void showError(std::string_view text) {
        services_.messages.showError(view_.messageOwner(), text);
    }

    FormView& view_;
    Services& services_;
};

// A window whose handlers are named by its table of routes, `Derived::Routes()`.
template <class Derived> class RoutedForm : public Form {
public:
    using Form::Form;
    using Form::handle;

    bool handle(ControlId control, Event event, std::int16_t& keyAscii) override {
        return runRoute(static_cast<Derived&>(*this), Derived::Routes(), control, event, keyAscii);
    }
    bool handles(ControlId control, Event event) const override {
        return hasRoute(Derived::Routes(), control, event);
    }
};

} // namespace forms
