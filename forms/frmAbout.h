// The About box: what the program is, with links to the vendor's forum and branding offer.
#pragma once

#include "forms/Form.h"

#include <array>
#include <string_view>

// The window's controls, in the order of its definition: the identifier of each and its name as
// the definition writes it. The enum, the names and the design table all follow this list.
#define FRMABOUT_CONTROLS(X)                                                                       \
    X(picIcon, "picIcon")                                                                          \
    X(cmdOK, "cmdOK")                                                                              \
    X(Line2, "Line2")                                                                              \
    X(lblHomePage, "lblHomePage")                                                                  \
    X(Label3, "Label3")                                                                            \
    X(lblCoBrand, "lblCoBrand")                                                                    \
    X(Label2, "Label2")                                                                            \
    X(Label1, "Label1")

namespace forms {

// Made afresh for every showing and destroyed when it closes; while it is open, no other window
// takes input.
class frmAbout final : public RoutedForm<frmAbout> {
public:
    // The controls, in the order of the window's definition.
    enum Control : ControlId { FRMABOUT_CONTROLS(FORMS_CONTROL_ID) ControlCount };
    static constexpr std::array<std::string_view, ControlCount> ControlNames{
        FRMABOUT_CONTROLS(FORMS_CONTROL_NAME)};

    static const FormDesign& Design();
    // Which handler answers which event of which control.
    static std::span<const Route<frmAbout>> Routes();

    frmAbout(FormView& view, Services& services);

    // Handlers, one for each control event.
    void cmdOK_Click();
    void lblHomePage_Click();
    void lblCoBrand_Click();
};

} // namespace forms
