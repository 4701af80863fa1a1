/*
 * Runs the exit window: loading it sets its captions, picks one of four support appeals at random
 * and keeps the window above the others. Closing the window or pressing Exit asks the services to
 * end the application, and unloading_ stops the close that this causes from ending it twice. The
 * five refer-a-friend boxes show a placeholder that is cleared when the box gets focus and put
 * back when the box is left blank, and the two e-mail boxes refuse spaces as they are typed.
 * Submitting trims all five boxes into referral.Fields, hands them to SendReferral and shows any
 * problem it returns.
 */
#include "forms/frmNagScreen2.h"

#include "links/modHelp.h"
#include "platform/AppInfo.h"

#include <cmath>

namespace forms {
namespace {

// The ASCII code of a space, compared against each key typed into the e-mail boxes.
constexpr std::int16_t Blank = 32;

using modTellAFriend::EmailPlaceholder;
using modTellAFriend::FriendEmailPlaceholder;
using modTellAFriend::FriendNamePlaceholder;
using modTellAFriend::MessagePlaceholder;
using modTellAFriend::NamePlaceholder;
using modTellAFriend::trimBlanks;

} // namespace

// Built on the first call. forum is declared first so that it already holds the host name when the
// appeals that use it are joined.
const std::array<std::string, 4>& frmNagScreen2::SupportAppeals() {
    static const std::string forum(modHelp::ForumHostName);
    static const std::array<std::string, 4> appeals{
        "Ziroru Softwares, such as this can be created and maintained only with your support. The "
        "best way to support Zorazirid is to visit " +
            forum +
            " regularly and take part in the discussions and other activities on the board.",
        "Please visit " + forum +
            " regularly and support it by taking part in the discussions and other activities. "
            "These softwares cannot be supported and maintained without you regularly visiting " +
            forum + ".",
        forum + " is a FREE online discussion forum. Please help the site develop and maintain "
                "this software by visiting Zorazirid regularly.",
        forum + " needs your help. Visiting it regularly and taking part in its discussions and "
                "activities helps us maintain and develop more Ziroru Softwares.",
    };
    return appeals;
}

frmNagScreen2::frmNagScreen2(FormView& view, Services& services) : RoutedForm(view, services) {}

void frmNagScreen2::Form_Load() {
    view_.setCaption(platform::WindowCaption);
    view_.setText(lblNagScreen2Caption, platform::WindowCaption);
    view_.showApplicationIcon(picNagscreen2Icon);

    // Seeded from the clock on every load, so the appeal varies from one showing to the next.
    services_.random.seed(services_.clock.seedValue());
    // A draw in [0, 1) times 4, rounded down, gives 0 to 3; for example, 0.62 gives 2.48, then 2,
    // which picks the third appeal. A NaN fails both comparisons below and picks appeal 0.
    const float scaled = std::floor(services_.random.next() * 4.0f);
    // A draw outside [0, 1) would be the random source's fault; the appeal still comes from the
    // table.
    const int r = scaled >= 3.0f ? 3 : (scaled >= 0.0f ? static_cast<int>(scaled) : 0);
    // Replaces the appeal that the design puts in Label2, which is always appeal 1.
    view_.setText(Label2, SupportAppeals()[static_cast<std::size_t>(r)]);

    // Above every ordinary window, yet showing it does not take the focus from the user.
    view_.makeTopmost();
}

// unloading_ is set before ending the application, so that the repeated close reaching this
// handler returns at once.
void frmNagScreen2::Form_Unload() {
    // Ending the application closes this window again while it is closing; that second close
    // just goes through.
    if (unloading_) {
        return;
    }
    unloading_ = true;
    // An empty endApplication is skipped, and the window then just closes.
    if (services_.endApplication) {
        services_.endApplication();
    }
}

// Ends the application directly. The Form_Unload that this may cause finds the services' end
// already requested.
void frmNagScreen2::cmdClose_Click() {
    if (services_.endApplication) {
        services_.endApplication();
    }
}

void frmNagScreen2::Check1_Click() {
    // Check1 is a push toggle, so a click that leaves it released does nothing.
    if (!view_.isPressed(Check1)) {
        return;
    }
    // Releasing it raises this handler once more; that call finds it released.
    view_.setPressed(Check1, false);
    // Opens the home page only after the toggle is released, so each press opens the page once.
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::HomePage);
}

void frmNagScreen2::lblGoToHome_Click() {
    // Opens a different site page from the one Check1 opens.
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::SorrelSoftwares);
}

void frmNagScreen2::emptyIfPlaceholder(Control box, std::string_view placeholder) {
    // Trims before comparing, so a placeholder with stray blanks around it still counts as the
    // placeholder and is cleared.
    if (trimBlanks(view_.text(box)) == placeholder) {
        view_.setText(box, "");
    }
}

void frmNagScreen2::restorePlaceholderIfEmpty(Control box, std::string_view placeholder) {
    // A box holding only blanks counts as empty and gets its placeholder back.
    if (trimBlanks(view_.text(box)).empty()) {
        view_.setText(box, placeholder);
    }
}

void frmNagScreen2::txtName_GotFocus() {
    emptyIfPlaceholder(txtName, NamePlaceholder);
}
void frmNagScreen2::txtName_LostFocus() {
    restorePlaceholderIfEmpty(txtName, NamePlaceholder);
}
void frmNagScreen2::txtEmail_GotFocus() {
    emptyIfPlaceholder(txtEmail, EmailPlaceholder);
}
void frmNagScreen2::txtEmail_LostFocus() {
    restorePlaceholderIfEmpty(txtEmail, EmailPlaceholder);
}
void frmNagScreen2::txtFriendName_GotFocus() {
    emptyIfPlaceholder(txtFriendName, FriendNamePlaceholder);
}
void frmNagScreen2::txtFriendName_LostFocus() {
    restorePlaceholderIfEmpty(txtFriendName, FriendNamePlaceholder);
}
void frmNagScreen2::txtFriendEmail_GotFocus() {
    emptyIfPlaceholder(txtFriendEmail, FriendEmailPlaceholder);
}
void frmNagScreen2::txtFriendEmail_LostFocus() {
    restorePlaceholderIfEmpty(txtFriendEmail, FriendEmailPlaceholder);
}
// The message box starts with "Your Message" and a line break, which is not its placeholder: only
// a box the user emptied shows the placeholder, and only that is emptied again.
void frmNagScreen2::txtMessage_GotFocus() {
    emptyIfPlaceholder(txtMessage, MessagePlaceholder);
}
void frmNagScreen2::txtMessage_LostFocus() {
    restorePlaceholderIfEmpty(txtMessage, MessagePlaceholder);
}

void frmNagScreen2::txtEmail_KeyPress(std::int16_t& keyAscii) {
    refuseBlank(keyAscii, txtEmail);
}

void frmNagScreen2::txtFriendEmail_KeyPress(std::int16_t& keyAscii) {
    refuseBlank(keyAscii, txtFriendEmail);
}

// Called by both e-mail KeyPress handlers. Any key other than a space passes through unchanged.
void frmNagScreen2::refuseBlank(std::int16_t& keyAscii, Control box) {
    if (keyAscii != Blank) {
        return;
    }
    showError("Email Address Cannot Contain Space");
    // Setting the key to 0 drops the space, so it never reaches the box.
    keyAscii = 0;
    // Returns the focus to the box after the error, so the user goes on typing in the same place.
    view_.setFocus(box);
}

// A box still showing its placeholder hands over the placeholder text itself, trimmed like any
// other entry.
void frmNagScreen2::cmdSubmit_Click() {
    modTellAFriend::ReferralFields& fields = referral.Fields;
    fields.YourName = trimBlanks(view_.text(txtName));
    fields.YourEmail = trimBlanks(view_.text(txtEmail));
    fields.YourMessage = trimBlanks(view_.text(txtMessage));
    fields.FriendName = trimBlanks(view_.text(txtFriendName));
    fields.FriendEmail = trimBlanks(view_.text(txtFriendEmail));

    // SendReferral returns an optional problem: an empty result means there is nothing to show,
    // and the referral is left holding what it built.
    if (const auto problem = modTellAFriend::SendReferral(referral, services_.browser)) {
        showError(*problem);
    }
}

} // namespace forms
