// A window on no screen: keeps what the window's behaviour shows in each control, as the window
// on screen would, so that the behaviour runs in tests without a toolkit.
#pragma once

#include "forms/FormView.h"
#include "forms/Services.h"
#include "forms/frmMain.h"
#include "tests/fakes/Fakes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

struct FakeControl {
    std::string text;
    std::vector<std::string> items; // a list's entries
    int index = -1;                 // a list's selected entry
    bool pressed = false;
    bool enabled = true;
    int stacking = 0; // higher lies in front of lower
};

class FakeFormView final : public forms::FormView {
public:
    explicit FakeFormView(const forms::FormDesign& design) : design(design) {
        caption = design.caption;
        for (const auto& control : design.controls) {
            FakeControl fake;
            const bool label = control.kind == forms::ControlKind::Label ||
                               control.kind == forms::ControlKind::LinkLabel;
            fake.text = label ? forms::plainCaption(control.caption) : control.caption;
            // A control defined later lies in front of one defined earlier.
            fake.stacking = ++stackingTop;
            controls.push_back(fake);
        }
    }

    FakeControl& operator[](forms::ControlId id) {
        return controls.at(static_cast<std::size_t>(id));
    }
    const FakeControl& operator[](forms::ControlId id) const {
        return controls.at(static_cast<std::size_t>(id));
    }
    bool inFront(forms::ControlId a, forms::ControlId b) const {
        return (*this)[a].stacking > (*this)[b].stacking;
    }
    // The owner the window hands its message boxes.
    void* owner() { return this; }

    void setCaption(std::string_view text) override { caption = text; }
    void close() override {
        ++closes;
        if (onClose) {
            onClose();
        }
        showing = false;
    }
    bool isShowing() const override { return showing; }
    bool isActive() const override { return active; }
    void makeTopmost() override { topmost = true; }
    void showApplicationIcon(forms::ControlId picture) override { iconShownIn = picture; }
    platform::MessageOwner messageOwner() const override {
        return {const_cast<FakeFormView*>(this)};
    }

    std::string text(forms::ControlId control) const override {
        const FakeControl& fake = (*this)[control];
        if (!fake.items.empty() || design.controls[static_cast<std::size_t>(control)].kind ==
                                       forms::ControlKind::DropDown) {
            return fake.index >= 0 && fake.index < static_cast<int>(fake.items.size())
                       ? fake.items[static_cast<std::size_t>(fake.index)]
                       : std::string();
        }
        return fake.text;
    }
    void setText(forms::ControlId control, std::string_view text) override {
        (*this)[control].text = text;
    }
    void clearList(forms::ControlId list) override {
        (*this)[list].items.clear();
        (*this)[list].index = -1;
    }
    void addListItem(forms::ControlId list, std::string_view text) override {
        FakeControl& fake = (*this)[list];
        fake.items.emplace_back(text);
        // A list that was empty selects its first entry, as a drop-down list does.
        if (fake.index < 0) {
            fake.index = 0;
        }
    }
    int listIndex(forms::ControlId list) const override { return (*this)[list].index; }
    void setListIndex(forms::ControlId list, int index) override { (*this)[list].index = index; }
    bool isPressed(forms::ControlId toggle) const override { return (*this)[toggle].pressed; }
    void setPressed(forms::ControlId toggle, bool pressed) override {
        const bool changed = (*this)[toggle].pressed != pressed;
        (*this)[toggle].pressed = pressed;
        if (changed && onPressedChange) {
            onPressedChange(toggle);
        }
    }
    void bringToFront(forms::ControlId control) override {
        (*this)[control].stacking = ++stackingTop;
    }
    void setEnabled(forms::ControlId control, bool enabled) override {
        (*this)[control].enabled = enabled;
    }
    void setFocus(forms::ControlId control) override {
        const forms::ControlId previous = focus;
        focus = control;
        if (previous != control && onFocusChange) {
            onFocusChange(previous, control);
        }
    }

    const forms::FormDesign& design;
    std::vector<FakeControl> controls;
    std::string caption;
    bool showing = true;
    bool active = true;
    bool topmost = false;
    int closes = 0;
    forms::ControlId focus = forms::NoControl;
    forms::ControlId iconShownIn = forms::NoControl;
    // What the toolkit runs when the window closes, when a push toggle changes, and when the
    // focus moves from one control to another.
    std::function<void()> onClose;
    std::function<void(forms::ControlId)> onPressedChange;
    std::function<void(forms::ControlId from, forms::ControlId to)> onFocusChange;

private:
    int stackingTop = 0;
};

// Records the windows the behaviour asks to open.
class FakeWindowFactory final : public forms::WindowFactory {
public:
    // A main window on a fake view; its close box runs its close handling.
    forms::frmMain& showMainWindow(modHeartAttack::RiskSession& session) override;
    void showAbout() override { ++aboutBoxes; }
    void showExitWindow(bool takeFocus) override { exitWindows.push_back(takeFocus); }

    int aboutBoxes = 0;
    std::vector<bool> exitWindows; // whether each was to take the focus
    std::unique_ptr<FakeFormView> mainView;
    std::unique_ptr<forms::frmMain> mainWindow;
};

inline forms::frmMain& FakeWindowFactory::showMainWindow(modHeartAttack::RiskSession& session) {
    mainWindow.reset();
    mainView = std::make_unique<FakeFormView>(forms::frmMain::Design());
    mainWindow = std::make_unique<forms::frmMain>(*mainView, services(), session);
    mainView->onClose = [this] { mainWindow->Form_Unload(); };
    mainWindow->Form_Load();
    return *mainWindow;
}

// The platform fakes bundled as the services a window is handed.
struct FormServices {
    FormServices() = default;
    FormServices(const FormServices&) = delete;
    FormServices& operator=(const FormServices&) = delete;

    FakeMessageBoxes messages;
    FakeBrowser browser;
    ScriptedRandom random;
    FixedClock clock;
    modShutdown::OpenWindows windows;
    FakeWindowFactory factory;
    int endCalls = 0; // calls of the end-application routine
    forms::Services services{
        messages, browser, random, clock, windows, factory, [this] { ++endCalls; }};
};

} // namespace fakes
