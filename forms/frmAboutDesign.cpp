// The About box's controls, in the order of its definition: the icon in a column of its own on
// the left with the title, description and forum link beside it, then a line and the branding
// offer across the whole width, and OK at the bottom right.
#include "forms/frmAbout.h"
#include "links/modHelp.h"
#include "platform/AppInfo.h"

#include <array>
#include <string>

namespace forms {
namespace {

constexpr Font BoxFont = verdana(8.25);
constexpr Font LinkFont = verdana(8.25, false, true);

// Used whole as the forum link's description and appended to the branding link's longer one.
const std::string OpensInBrowser = "Opens in your web browser";

// Every label made here word-wraps; the colour becomes the text colour.
ControlDesign text(std::string_view name, Twips place, Font font, Colour colour,
                   std::string caption) {
    return {.name = name,
            .kind = ControlKind::Label,
            .place = place,
            .font = font,
            .text = colour,
            .caption = std::move(caption),
            .wordWrap = true};
}

// A link is a text label in LinkFont and yellow, retyped as a link label and given an accessible
// description.
ControlDesign link(std::string_view name, Twips place, std::string caption,
                   std::string description) {
    ControlDesign design = text(name, place, LinkFont, Yellow, std::move(caption));
    design.kind = ControlKind::LinkLabel;
    design.accessibleDescription = std::move(description);
    return design;
}

} // namespace

const FormDesign& frmAbout::Design() {
    // Built once, on the first call. The entries must follow the Control enum, because Keyboard
    // and the routes look controls up by their place in this array. OK is both the default and the
    // cancel button, so Enter and Escape both press it wherever it is reachable.
    static const std::array<ControlDesign, ControlCount> controls{
        ControlDesign{.name = ControlNames[picIcon],
                      .kind = ControlKind::Picture,
                      .place = {210, 210, 720, 720},
                      .accessibleName = "Program icon"},
        ControlDesign{.name = ControlNames[cmdOK],
                      .kind = ControlKind::Button,
                      .place = {5670, 3015, 1320, 420},
                      .font = BoxFont,
                      .caption = "OK",
                      .defaultButton = true,
                      .cancelButton = true},
        ControlDesign{
            .name = ControlNames[Line2], .kind = ControlKind::Line, .place = {210, 1950, 6780, 30}},
        link(ControlNames[lblHomePage], {1140, 1575, 3840, 195},
             "Click here to visit https://" + std::string(modHelp::ForumHostName), OpensInBrowser),
        text(ControlNames[Label3], {210, 2130, 6780, 390}, verdana(8.25, true), Yellow,
             "Home Business Opportunity. Start your own Internet business and make money online. "
             "Get this software fully branded for your website."),
        link(ControlNames[lblCoBrand], {210, 2610, 2235, 195}, "Click here for more details.",
             "How to get this software fully branded for your website. " + OpensInBrowser),
        text(ControlNames[Label2], {1140, 210, 5850, 285}, verdana(12, true), Yellow,
             std::string(platform::WindowCaption)),
        text(ControlNames[Label1], {1140, 645, 5850, 780}, BoxFont, White,
             "Ravoz Heart Attack Risk Calculator is an easy to use health software that "
             "calculates your risk of having a heart attack in the next ten years based on "
             "certain values. This software can be used as a diagnostic tool to take precautions "
             "in advance."),
    };
    // With no tab order given, Keyboard's chain holds cmdOK, plus picIcon only if its design flag
    // lets it take the focus. The link labels are neither in the chain nor buttons, so no key
    // reaches them.
    static const FormDesign design{
        .name = "frmAbout",
        .border = Border::FixedDialog,
        .width = 7200,
        .height = 3645,
        .caption = std::string(platform::WindowCaption),
        .font = BoxFont,
        .back = Purple,
        .controls = controls,
        .tabOrder = {},
        .firstFocus = cmdOK,
    };
    return design;
}

std::span<const Route<frmAbout>> frmAbout::Routes() {
    using W = frmAbout;
    // One click route per handler; any other event of any control finds no row, and runRoute
    // returns false.
    static constexpr Route<W> routes[] = {
        onClick<W>(cmdOK, &W::cmdOK_Click),
        onClick<W>(lblHomePage, &W::lblHomePage_Click),
        onClick<W>(lblCoBrand, &W::lblCoBrand_Click),
    };
    // The span views the static array, so it stays valid for the whole run of the program.
    return routes;
}

} // namespace forms
