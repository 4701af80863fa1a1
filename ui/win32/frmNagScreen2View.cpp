/*
 * Builds the exit window from frmNagScreen2's design with no owner window, creates the form logic
 * over its view, and then arranges the controls. The title is placed below the promotion panel in
 * z-order, the focus goes to Close, five text boxes report focus changes, and the two email boxes
 * report key presses. Clicks go to named handlers, while key and focus events go through the
 * form's generic Handle along with an Event kind. The title's font is fitted after Form_Load and
 * again whenever the view lays out its controls.
 */
#include "ui/win32/frmNagScreen2View.h"

#include "ui/win32/Dpi.h"

namespace ui::win32 {

using forms::frmNagScreen2;

frmNagScreen2View::frmNagScreen2View(forms::Services& services)
    : FormWindow(frmNagScreen2::Design(), nullptr) {
    form_ = std::make_unique<frmNagScreen2>(view(), services);
    Win32FormView& controls = view();

    // A long title runs under the promotion panel rather than over it.
    SetWindowPos(controls.handle(frmNagScreen2::lblNagScreen2Caption),
                 controls.handle(frmNagScreen2::Frame6), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls.setFocus(frmNagScreen2::cmdClose);
    for (const auto box :
         {frmNagScreen2::txtMessage, frmNagScreen2::txtFriendName, frmNagScreen2::txtFriendEmail,
          frmNagScreen2::txtEmail, frmNagScreen2::txtName}) {
        watchFocus(box);
    }
    watchKeys(frmNagScreen2::txtEmail);
    watchKeys(frmNagScreen2::txtFriendEmail);
    // Placements change on each layout, so the title is measured again from its designed size
    // every time.
    controls.onLaidOut = [this] { fitTitle(); };

    form_->Form_Load();
    fitTitle();
}

frmNagScreen2View::~frmNagScreen2View() = default;

// Where the installed stand-in for the title font runs wider than the original, the title is set a
// little smaller so that it ends before the promotion panel.
void frmNagScreen2View::fitTitle() {
    Win32FormView& controls = view();
    const auto title = frmNagScreen2::lblNagScreen2Caption;
    const double designed = controls.designOf(title).font.points;
    const LONG panelLeft = controls.placeOf(frmNagScreen2::Frame6).left;
    const LONG gap = scaled(4, controls.dpi());
    // Starting from the designed size, rather than the current one, keeps repeated calls from
    // shrinking the title further each time.
    double points = designed;
    controls.setFontSize(title, points);
    // The title shrinks one point at a time until its right edge clears the panel's left edge
    // minus the scaled gap, but never below 10 points. For example, at 14 pt with the title still
    // overlapping at 11, it steps to 10 and stops there even if it still overlaps. A designed size
    // of 10 or less is never changed.
    while (controls.placeOf(title).right > panelLeft - gap && points > 10) {
        points -= 1;
        controls.setFontSize(title, points);
    }
}

void frmNagScreen2View::click(forms::ControlId control) {
    if (!form_) {
        return;
    }
    // Control ids with no case are ignored.
    switch (control) {
    case frmNagScreen2::Check1:
        return form_->Check1_Click();
    case frmNagScreen2::lblGoToHome:
        return form_->lblGoToHome_Click();
    case frmNagScreen2::cmdClose:
        return form_->cmdClose_Click();
    case frmNagScreen2::cmdSubmit:
        return form_->cmdSubmit_Click();
    default:
        return;
    }
}

void frmNagScreen2View::unload() {
    if (form_) {
        form_->Form_Unload();
    }
}

void frmNagScreen2View::keyPress(forms::ControlId box, std::int16_t& keyAscii) {
    if (form_) {
        // Key presses from both email boxes reach the form through one call, with the box id
        // telling them apart.
        form_->Handle(box, forms::Event::KeyPress, keyAscii);
    }
}

void frmNagScreen2View::focusChanged(forms::ControlId box, bool got) {
    if (form_) {
        form_->Handle(box, got ? forms::Event::GotFocus : forms::Event::LostFocus);
    }
}

} // namespace ui::win32
