// What every window's behaviour shares: its view, the program's services, and its place in the
// list of open windows from creation to destruction.
#pragma once

#include "forms/FormView.h"
#include "forms/Services.h"
#include "shell/modShutdown.h"

namespace forms {

class Form : public modShutdown::Window {
public:
    Form(FormView& view, Services& services) : view_(view), services_(services) {
        services_.windows.add(*this);
    }
    virtual ~Form() { services_.windows.remove(*this); }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void CloseWindow() override { view_.close(); }
    bool IsShowing() const override { return view_.isShowing(); }

protected:
    // A user mistake, reported in a box owned by this window.
    void showError(std::string_view text) {
        services_.messages.showError(view_.messageOwner(), text);
    }

    FormView& view_;
    Services& services_;
};

} // namespace forms
