// The exit window: shown when the main window closes, it promotes the vendor's software, appeals
// for support of the forum, and carries the refer-a-friend form. Closing it ends the program.
#pragma once

#include "forms/Form.h"
#include "links/modTellAFriend.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The window's controls, in the order of its definition: the identifier of each and its name as
// the definition writes it. The enum, the names and the design table all follow this list.
#define FRMNAGSCREEN2_CONTROLS(X)                                                                  \
    X(Frame6, "Frame6")                                                                            \
    X(lblGoToHome, "lblGoToHome")                                                                  \
    X(Label3, "Label3")                                                                            \
    X(Frame2, "Frame2")                                                                            \
    X(txtMessage, "txtMessage")                                                                    \
    X(txtFriendName, "txtFriendName")                                                              \
    X(txtFriendEmail, "txtFriendEmail")                                                            \
    X(txtEmail, "txtEmail")                                                                        \
    X(cmdSubmit, "cmdSubmit")                                                                      \
    X(txtName, "txtName")                                                                          \
    X(cmdClose, "cmdClose")                                                                        \
    X(Check1, "Check1")                                                                            \
    X(picNagscreen2Icon, "picNagscreen2Icon")                                                      \
    X(Label2, "Label2")                                                                            \
    X(lblNagScreen2Caption, "lblNagScreen2Caption")

namespace forms {

class frmNagScreen2 final : public RoutedForm<frmNagScreen2> {
public:
    // The controls, in the order of the window's definition.
    enum Control : ControlId { FRMNAGSCREEN2_CONTROLS(FORMS_CONTROL_ID) ControlCount };
    static constexpr std::array<std::string_view, ControlCount> ControlNames{
        FRMNAGSCREEN2_CONTROLS(FORMS_CONTROL_NAME)};

    static const FormDesign& Design();
    // Which handler answers which event of which control.
    static std::span<const Route<frmNagScreen2>> Routes();
    // The four appeals Label2 may show, one picked at random when the window loads.
    static const std::array<std::string, 4>& SupportAppeals();

    frmNagScreen2(FormView& view, Services& services);

    // Handlers, one for each control event.
    void Form_Load() override;
    void Form_Unload() override;
    void Check1_Click();
    void lblGoToHome_Click();
    void cmdClose_Click();

    void txtName_GotFocus();
    void txtName_LostFocus();
    void txtEmail_GotFocus();
    void txtEmail_LostFocus();
    void txtFriendName_GotFocus();
    void txtFriendName_LostFocus();
    void txtFriendEmail_GotFocus();
    void txtFriendEmail_LostFocus();
    void txtMessage_GotFocus();
    void txtMessage_LostFocus();
    void txtEmail_KeyPress(std::int16_t& keyAscii);
    void txtFriendEmail_KeyPress(std::int16_t& keyAscii);
    void cmdSubmit_Click();

    // What the form handed over on its last press, and the address it built.
    modTellAFriend::Referral referral;

private:
    void emptyIfPlaceholder(Control box, std::string_view placeholder);
    void restorePlaceholderIfEmpty(Control box, std::string_view placeholder);
    void refuseBlank(std::int16_t& keyAscii, Control box);

    bool unloading_ = false;
};

} // namespace forms
