// The main window's controls, in the order of its definition.
#include "forms/frmMain.h"
#include "links/modHelp.h"
#include "platform/AppInfo.h"

#include <array>
#include <string>

namespace forms {
namespace {

// A fixed colour rather than a system one, used as the text of the two branding offers.
constexpr Colour BrandBlue = Colour::fixed(0, 0, 255);

// Every font here is Verdana. The step frame captions get the larger size.
constexpr Font StepFont = verdana(9, true);
// Used by the labels, buttons and drop-downs built by the helpers below.
constexpr Font PlainFont = verdana(8.25, true);
// Differs from PlainFont only by the third flag, and is given only to the link labels: the two
// branding offers and Label14.
constexpr Font LinkFont = verdana(8.25, true, true);

// The shared accessible description of every control whose click opens a page: the two branding
// offers and Label14.
const std::string OpensInBrowser = "Opens in your web browser";

// A step of the questionnaire: the three lie at the same place, the one in front covering the
// others.
ControlDesign step(std::string_view name, std::string caption) {
    // Frames have no parent, so they sit on the window itself. Read as left, top, width and
    // height, this place ends at 3810, between Label14, which ends at 600, and the branding strip,
    // which starts at 3900.
    return {.name = name,
            .kind = ControlKind::Frame,
            .place = {150, 660, 9300, 3150},
            .font = StepFont,
            .back = Purple,
            .caption = std::move(caption)};
}

// Word wrap is on for every label built here, so a long caption breaks within the label's fixed
// width instead of running past it.
ControlDesign label(std::string_view name, ControlId frame, Twips place, std::string caption) {
    return {.name = name,
            .kind = ControlKind::Label,
            .parent = frame,
            .place = place,
            .font = PlainFont,
            .caption = std::move(caption),
            .wordWrap = true};
}

// A button takes the plain font but keeps the colours that ControlDesign gives by default.
ControlDesign button(std::string_view name, ControlId frame, Twips place, std::string caption) {
    return {.name = name,
            .kind = ControlKind::Button,
            .parent = frame,
            .place = place,
            .font = PlainFont,
            .caption = std::move(caption)};
}

// A drop-down carries no caption; its entries are not part of the design.
ControlDesign list(std::string_view name, ControlId frame, Twips place) {
    return {.name = name,
            .kind = ControlKind::DropDown,
            .parent = frame,
            .place = place,
            .font = PlainFont};
}

// One of the two branding offers, which share one rectangle of the branding strip.
ControlDesign brand(std::string_view name, std::string caption) {
    // The background matches that of the fraFullBrand frame, so the label does not stand out from
    // the strip it lies on.
    return {.name = name,
            .kind = ControlKind::LinkLabel,
            .parent = frmMain::fraFullBrand,
            .place = {120, 120, 9060, 750},
            .font = LinkFont,
            .text = BrandBlue,
            .back = Colour::buttonFace(),
            .caption = std::move(caption),
            .wordWrap = true,
            .accessibleDescription = OpensInBrowser};
}

// Menus have no place or font. The kind defaults to an ordinary entry, and callers pass Menu for a
// top-level menu and MenuSeparator for a "-" divider.
ControlDesign menu(std::string_view name, ControlId parent, std::string caption,
                   ControlKind kind = ControlKind::MenuEntry) {
    // The parent is TheWindow for a top-level item, or the identifier of the menu that holds the
    // entry.
    return {.name = name, .kind = kind, .parent = parent, .caption = std::move(caption)};
}

} // namespace

// The tables are function-local statics, built on the first call and shared by every later call.
// Entry i of controls must describe control i of the Control enum, since the array is sized by
// ControlCount and filled in list order.
const FormDesign& frmMain::Design() {
    using C = frmMain;
    // Listed in the same order as FRMMAIN_CONTROLS, so each entry sits at its control's own index.
    // Listing an extra entry fails to compile, while a missing one would leave a default entry at
    // the end.
    static const std::array<ControlDesign, ControlCount> controls{
        ControlDesign{.name = ControlNames[fraFullBrand],
                      .kind = ControlKind::Frame,
                      .place = {150, 3900, 9300, 960},
                      .back = Colour::buttonFace(),
                      .accessibleName = "Branding offer"},
        brand(ControlNames[lblCobrand],
              "Co-brand this software for your site.  Increase loyalty and traffic to your site. "
              "Put your site's name &&  link here. See \"Help\" for details.    Click Here for "
              "more info on co-branding."),
        brand(ControlNames[lblFullBrand],
              "Home Business Opportunity. Start your own Internet business and make money online. "
              "Get this software fully branded for your website. Click here for more details."),

        step(ControlNames[fraStep2], "Result"),
        button(ControlNames[cmdMain], C::fraStep2, {210, 2250, 3000, 510}, "&Main Screen"),
        label(ControlNames[lblCaptionlblCaption0], C::fraStep2, {210, 390, 8880, 780},
              "Ravoz Free Heart Attack Risk Calculator aims to act as a guideline in helping you "
              "know about your heart attack risks. Take preventive measures if you are in the "
              "high risk zone."),
        [] {
            // Built by the label helper and then given one extra field, which the helper does not
            // take as a parameter.
            ControlDesign result =
                label(ControlNames[lblResult], C::fraStep2, {210, 1260, 8880, 750}, "Label1");
            // Describes the result label to assistive technology, whatever text it shows.
            result.accessibleDescription = "Your risk of a heart attack in the next ten years";
            return result;
        }(),

        step(ControlNames[fraStep1], "Questions"),
        list(ControlNames[cboAnswer_Option], C::fraStep1, {210, 1590, 2400, 390}),
        button(ControlNames[cmdNextQuestion], C::fraStep1, {210, 2250, 3000, 510},
               "Next &Question"),
        [] {
            // The question on show names the answer box, whichever question it is.
            ControlDesign question =
                label(ControlNames[lblQuestion], C::fraStep1, {210, 780, 8880, 660},
                      "6. Does your doctor think that you suffer from left ventricular "
                      "hypertrophy?");
            // Ties the question text to the answer drop-down, so the drop-down is named by the
            // question on show.
            question.labelFor = C::cboAnswer_Option;
            return question;
        }(),
        label(ControlNames[lblQuestionNo], C::fraStep1, {210, 390, 8880, 330}, "Question No"),

        step(ControlNames[fraStep0], "Personal Details"),
        button(ControlNames[cmdNext], C::fraStep0, {4500, 1890, 4500, 510},
               "Take the Heart Attack Risk &Quiz"),
        list(ControlNames[cboSex], C::fraStep0, {1950, 2190, 1800, 390}),
        ControlDesign{.name = ControlNames[txtAge],
                      .kind = ControlKind::TextBox,
                      .parent = C::fraStep0,
                      .place = {1950, 1650, 1800, 390},
                      .font = verdana(9.75),
                      .text = Yellow,
                      .back = Purple,
                      .accessibleDescription =
                          "Your age in years, from " +
                          std::to_string(modHeartAttack::RiskTables::FirstAge) + " to " +
                          std::to_string(modHeartAttack::RiskTables::LastAge)},
        label(ControlNames[lblCaptionlblCaption1], C::fraStep0, {210, 930, 8880, 540},
              "Follow the questions and know in advance if you need to take precautions with "
              "respect to your health."),
        label(ControlNames[lblCaption0], C::fraStep0, {210, 360, 8880, 540},
              "Ravoz Free Heart Attack Risk Calculator is a simple health tool that calculates "
              "your risk of having a heart attack based on your lifestyle."),
        [] {
            ControlDesign enterAge =
                label(ControlNames[lblLabel0], C::fraStep0, {210, 1680, 1650, 330}, "Enter Age");
            // Names the age box by its "Enter Age" caption.
            enterAge.labelFor = C::txtAge;
            return enterAge;
        }(),
        [] {
            ControlDesign selectSex =
                label(ControlNames[lblLabel1], C::fraStep0, {210, 2220, 1650, 330}, "Select Sex");
            // Names the sex drop-down by its "Select Sex" caption.
            selectSex.labelFor = C::cboSex;
            return selectSex;
        }(),

        ControlDesign{.name = ControlNames[Label14],
                      .kind = ControlKind::LinkLabel,
                      .place = {150, 90, 9300, 510},
                      .font = LinkFont,
                      .caption = "The Most Popular Online Ziroru Discussion Forum. Click Here To "
                                 "Visit " +
                                 std::string(modHelp::ForumHostName) + " Now.",
                      .wordWrap = true,
                      .align = Align::Centre,
                      .accessibleDescription = OpensInBrowser},

        menu(ControlNames[mnuFile], TheWindow, "&File", ControlKind::Menu),
        menu(ControlNames[mnuExit], C::mnuFile, "E&xit"),
        menu(ControlNames[mnuHelp], TheWindow, "&Help", ControlKind::Menu),
        menu(ControlNames[mnuOnline], C::mnuHelp, "&Online Help"),
        menu(ControlNames[mnuVisit], C::mnuHelp, "&Visit Us Online"),
        menu(ControlNames[mnuSep1], C::mnuHelp, "-", ControlKind::MenuSeparator),
        menu(ControlNames[mnuUpdate], C::mnuHelp, "Check for Software &Update"),
        menu(ControlNames[mnuSep2], C::mnuHelp, "-", ControlKind::MenuSeparator),
        menu(ControlNames[mnuAbout], C::mnuHelp, "&About Software"),
        menu(ControlNames[mnuDonate], TheWindow, "&Donate"),
        // Switched off for good: the offer stays reachable from the branding label and the About
        // box.
        [] {
            // Built like the other top-level entries, and then hidden; the click route for it
            // stays in Routes.
            ControlDesign makeMoney =
                menu(ControlNames[mnuMakeMoney], TheWindow, "Make Money &Online");
            makeMoney.visible = false;
            return makeMoney;
        }(),
    };
    // Tab visits only the input controls and buttons: first those of step 0, then step 1, then
    // step 2. Labels, links and menu items are left out.
    static constexpr std::array<ControlId, 6> tabOrder{txtAge,           cboSex,          cmdNext,
                                                       cboAnswer_Option, cmdNextQuestion, cmdMain};
    // The window's text and background are the same yellow on purple as the age box, and purple is
    // also the background of the step frames.
    static const FormDesign design{
        .name = "frmMain",
        .border = Border::FixedSingle,
        .width = 9600,
        .height = 4980,
        .caption = std::string(platform::WindowCaption),
        .text = Yellow,
        .back = Purple,
        .controls = controls,
        .tabOrder = tabOrder,
    };
    // A reference to a function-local static, so it stays valid for the rest of the program.
    return design;
}

// Each route pairs one control and event with one handler. Form_Load, Form_Unload, ValidateAge and
// CoBrand_Randomize have no entry here.
std::span<const Route<frmMain>> frmMain::Routes() {
    using W = frmMain;
    // The table is constexpr and static, so it is fixed when compiled and lives for the whole
    // program.
    static constexpr Route<W> routes[] = {
        onKeyPress<W>(txtAge, &W::txtAge_KeyPress),
        onClick<W>(cmdNext, &W::cmdNext_Click),
        onClick<W>(cmdNextQuestion, &W::cmdNextQuestion_Click),
        onClick<W>(cmdMain, &W::cmdMain_Click),
        onClick<W>(mnuExit, &W::mnuExit_Click),
        onClick<W>(mnuOnline, &W::mnuOnline_Click),
        onClick<W>(mnuVisit, &W::mnuVisit_Click),
        onClick<W>(mnuUpdate, &W::mnuUpdate_Click),
        onClick<W>(mnuAbout, &W::mnuAbout_Click),
        onClick<W>(mnuDonate, &W::mnuDonate_Click),
        onClick<W>(mnuMakeMoney, &W::mnuMakeMoney_Click),
        onClick<W>(Label14, &W::Label14_Click),
        onClick<W>(lblCobrand, &W::lblCobrand_Click),
        onClick<W>(lblFullBrand, &W::lblFullBrand_Click),
    };
    // The array converts to a span over all 14 routes.
    return routes;
}

} // namespace forms
