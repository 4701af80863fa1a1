// The exit window's controls, in the order of its definition.
#include "forms/frmNagScreen2.h"
#include "links/modHelp.h"

#include <array>
#include <string>

namespace forms {
namespace {

// Backs both panels.
constexpr Colour Navy = Colour::fixed(0, 0, 128);
// The text of Check1, the large forum link.
constexpr Colour LinkBlue = Colour::fixed(0, 0, 192);

// The default font of the window's own controls.
constexpr Font SystemFont{};

// A navy panel with a white caption.
ControlDesign panel(std::string_view name, Twips place, std::string caption) {
    // Bold white Verdana on navy, used by both the promotion frame and the refer-a-friend frame.
    return {.name = name,
            .kind = ControlKind::Frame,
            .place = place,
            .font = verdana(9.75, true),
            .text = White,
            .back = Navy,
            .caption = std::move(caption)};
}

ControlDesign label(std::string_view name, ControlId parent, Twips place, Font font,
                    std::string caption) {
    // Unlike the boxes, labels take their font from the caller, and their text starts at the top
    // left.
    return {.name = name,
            .kind = ControlKind::Label,
            .parent = parent,
            .place = place,
            .font = font,
            .caption = std::move(caption),
            .align = Align::TopLeft};
}

// A box of the refer-a-friend form; the text it starts with says what it is for, and stays its
// name once typed over. What it takes is limited so that the referral address stays short
// enough to open.
ControlDesign box(std::string_view name, Twips place, std::string_view placeholder) {
    // The box starts out holding its placeholder, which is exactly the text that the GotFocus
    // handler clears. Its length is capped at BoxMaxLength.
    return {.name = name,
            .kind = ControlKind::TextBox,
            .parent = frmNagScreen2::Frame2,
            .place = place,
            .font = SystemFont,
            .caption = std::string(placeholder),
            .accessibleName = std::string(placeholder),
            .maxLength = modTellAFriend::BoxMaxLength};
}

// Adds a note to the e-mail boxes that matches the KeyPress handlers, which refuse spaces.
ControlDesign emailBox(std::string_view name, Twips place, std::string_view placeholder) {
    ControlDesign design = box(name, place, placeholder);
    design.accessibleDescription = "Spaces are not accepted";
    return design;
}

std::string promotionText() {
    // The two paragraphs are joined by a run of 61 spaces rather than a line break, and the text
    // ends with a trailing space.
    return "If you have enjoyed this software you will surely be interested in our other Ziroru "
           "Softwares. From a single software, we have now grown to become the world\u2019s "
           "largest resource of sorrel softwares. Be it astrology, psychic, tarot, numerology or "
           "occult, we have programs in all fields thus giving our users a wide choice depending "
           "on their interests." +
           std::string(61, ' ') +
           "All the programs in the Ziroru Softwares suite are simple and easy to use. They are "
           "not only fun to use but also very informative. Try them out today and share your "
           "experience with your friends and family. ";
}

} // namespace

const FormDesign& frmNagScreen2::Design() {
    using C = frmNagScreen2;
    // Listed in the same order as FRMNAGSCREEN2_CONTROLS, so each entry sits at its control's own
    // index.
    static const std::array<ControlDesign, ControlCount> controls{
        panel(ControlNames[Frame6], {7320, 120, 3735, 4575}, "Download Ziroru Softwares"),
        [] {
            ControlDesign link =
                label(ControlNames[lblGoToHome], C::Frame6, {75, 4250, 3585, 210},
                      verdana(9, true, true), "Click Here To Visit Ziroru Softwares");
            // Starts from the label helper and turns it into a clickable link, with yellow text on
            // the navy panel. Its size follows the caption.
            link.kind = ControlKind::LinkLabel;
            link.text = Yellow;
            link.autoSize = true;
            link.accessibleDescription = "Opens in your web browser";
            return link;
        }(),
        [] {
            // The promotion fills most of the panel above the link, which starts at 4250.
            ControlDesign promotion = label(ControlNames[Label3], C::Frame6, {120, 360, 3495, 3855},
                                            verdana(9), promotionText());
            // Without word wrap, the long promotion text would stay on one line.
            promotion.wordWrap = true;
            return promotion;
        }(),

        panel(ControlNames[Frame2], {120, 3240, 7065, 1455}, "Refer A Friend"),
        // Lies below the frame's bottom edge: out of sight, yet reachable with Tab.
        ControlDesign{.name = ControlNames[txtMessage],
                      .kind = ControlKind::MemoBox,
                      .parent = C::Frame2,
                      .place = {4800, 3600, 1815, 495},
                      .font = SystemFont,
                      .caption = std::string(modTellAFriend::MessagePlaceholder) + "\r\n",
                      .accessibleName = std::string(modTellAFriend::MessagePlaceholder),
                      .maxLength = modTellAFriend::BoxMaxLength},
        box(ControlNames[txtFriendName], {85, 720, 3375, 285},
            modTellAFriend::FriendNamePlaceholder),
        emailBox(ControlNames[txtFriendEmail], {3600, 720, 3375, 285},
                 modTellAFriend::FriendEmailPlaceholder),
        emailBox(ControlNames[txtEmail], {3600, 360, 3375, 285}, modTellAFriend::EmailPlaceholder),
        ControlDesign{.name = ControlNames[cmdSubmit],
                      .kind = ControlKind::Button,
                      .parent = C::Frame2,
                      .place = {1920, 1080, 3375, 285},
                      .font = verdana(8.25, true),
                      .caption = "Refer A Friend &Now"},
        box(ControlNames[txtName], {85, 360, 3375, 285}, modTellAFriend::NamePlaceholder),

        ControlDesign{.name = ControlNames[cmdClose],
                      .kind = ControlKind::Button,
                      .place = {6000, 2760, 1245, 375},
                      .font = SystemFont,
                      .caption = "E&xit"},
        ControlDesign{.name = ControlNames[Check1],
                      .kind = ControlKind::PushToggle,
                      .place = {30, 2040, 7185, 555},
                      .font = verdana(14.25),
                      .text = LinkBlue,
                      .caption =
                          "Click Here To Visit " + std::string(modHelp::ForumHostName) + " Now",
                      .pointingHand = true},
        ControlDesign{.name = ControlNames[picNagscreen2Icon],
                      .kind = ControlKind::Picture,
                      .place = {360, 120, 540, 540},
                      .takesFocus = true,
                      .accessibleName = "Program icon"},
        [] {
            // Starts with appeal 1. Form_Load replaces it with one drawn at random.
            ControlDesign appeal = label(ControlNames[Label2], TheWindow, {120, 840, 6975, 1095},
                                         verdana(9.75, true), SupportAppeals()[1]);
            appeal.wordWrap = true;
            return appeal;
        }(),
        [] {
            // "ABC" is only the starting caption: Form_Load sets the window's caption text here.
            ControlDesign title = label(ControlNames[lblNagScreen2Caption], TheWindow,
                                        {1080, 240, 720, 435}, Font{"MS Sans Serif", 18}, "ABC");
            title.autoSize = true;
            // A long title runs under the promotion panel rather than over it, and where the
            // system's stand-in for its font is wider, it is set smaller to end before the panel.
            title.stacksUnder = C::Frame6;
            // Both refer to the promotion panel, the control that the title could run into on the
            // right.
            title.endsBefore = C::Frame6;
            return title;
        }(),
    };
    // Starts at cmdClose, which also has the first focus. The picture box is included because the
    // design lets it take the focus.
    static constexpr std::array<ControlId, 9> tabOrder{
        cmdClose, Check1,         picNagscreen2Icon, txtName,    cmdSubmit,
        txtEmail, txtFriendEmail, txtFriendName,     txtMessage,
    };
    // A fixed tool window. Its caption "ABC" is replaced in Form_Load.
    static const FormDesign design{
        .name = "frmNagScreen2",
        .border = Border::FixedTool,
        .width = 11115,
        .height = 4725,
        .caption = "ABC",
        .back = White,
        .controls = controls,
        .tabOrder = tabOrder,
        .firstFocus = cmdClose,
    };
    return design;
}

// There are 16 routes: clicks for four controls, a got-focus and lost-focus pair for each of the
// five boxes, and key presses for the two e-mail boxes only.
std::span<const Route<frmNagScreen2>> frmNagScreen2::Routes() {
    using W = frmNagScreen2;
    static constexpr Route<W> routes[] = {
        onClick<W>(Check1, &W::Check1_Click),
        onClick<W>(lblGoToHome, &W::lblGoToHome_Click),
        onClick<W>(cmdClose, &W::cmdClose_Click),
        onClick<W>(cmdSubmit, &W::cmdSubmit_Click),
        onGotFocus<W>(txtName, &W::txtName_GotFocus),
        onLostFocus<W>(txtName, &W::txtName_LostFocus),
        onGotFocus<W>(txtEmail, &W::txtEmail_GotFocus),
        onLostFocus<W>(txtEmail, &W::txtEmail_LostFocus),
        onGotFocus<W>(txtFriendName, &W::txtFriendName_GotFocus),
        onLostFocus<W>(txtFriendName, &W::txtFriendName_LostFocus),
        onGotFocus<W>(txtFriendEmail, &W::txtFriendEmail_GotFocus),
        onLostFocus<W>(txtFriendEmail, &W::txtFriendEmail_LostFocus),
        onGotFocus<W>(txtMessage, &W::txtMessage_GotFocus),
        onLostFocus<W>(txtMessage, &W::txtMessage_LostFocus),
        onKeyPress<W>(txtEmail, &W::txtEmail_KeyPress),
        onKeyPress<W>(txtFriendEmail, &W::txtFriendEmail_KeyPress),
    };
    // A span over the static table, valid for the whole program.
    return routes;
}

} // namespace forms
