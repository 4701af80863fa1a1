// The About box: what the program is, with links to the vendor's forum and branding offer.
#pragma once

#include "forms/Form.h"

namespace forms {

// Made afresh for every showing and destroyed when it closes; while it is open, no other window
// takes input.
class frmAbout final : public Form {
public:
    // The controls, in the order of the window's definition.
    enum Control : ControlId {
        picIcon,
        cmdOK,
        Line2,
        lblHomePage,
        Label3,
        lblCoBrand,
        Label2,
        Label1,
        ControlCount
    };

    static const FormDesign& Design();

    frmAbout(FormView& view, Services& services);

    // Handlers, one for each control event. None lets an error out.
    void cmdOK_Click() noexcept;
    void lblHomePage_Click() noexcept;
    void lblCoBrand_Click() noexcept;
};

} // namespace forms
