// The exit window: shown when the main window closes, it promotes the vendor's software, appeals
// for support of the forum, and carries the refer-a-friend form. Closing it ends the program.
#pragma once

#include "forms/Form.h"
#include "links/modTellAFriend.h"

#include <array>
#include <cstdint>
#include <string>

namespace forms {

class frmNagScreen2 final : public Form {
public:
    // The controls, in the order of the window's definition.
    enum Control : ControlId {
        Frame6,
        lblGoToHome,
        Label3,
        Frame2,
        txtMessage,
        txtFriendName,
        txtFriendEmail,
        txtEmail,
        cmdSubmit,
        txtName,
        cmdClose,
        Check1,
        picNagscreen2Icon,
        Label2,
        lblNagScreen2Caption,
        ControlCount
    };

    static const FormDesign& Design();
    // The four appeals Label2 may show, one picked at random when the window loads.
    static const std::array<std::string, 4>& SupportAppeals();

    frmNagScreen2(FormView& view, Services& services);

    // Handlers, one for each control event.
    void Form_Load();
    void Form_Unload(std::int16_t& cancel);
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

    // What a front-end hands on: a control of the window got or lost the focus, or a character
    // was typed into it. Runs that control's handler; controls without one are left alone.
    void FocusChanged(ControlId control, bool got);
    void KeyPress(ControlId control, std::int16_t& keyAscii);

    // What the form handed over on its last press, and the address it built.
    modTellAFriend::Referral referral;

private:
    void emptyIfPlaceholder(Control box, std::string_view placeholder);
    void restorePlaceholderIfEmpty(Control box, std::string_view placeholder);
    void refuseBlank(std::int16_t& keyAscii, Control box);

    bool unloading_ = false;
};

} // namespace forms
