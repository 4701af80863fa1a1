/*
 * Builds the conformance table: named rows of user actions on the main window, the about box and
 * the exit window, each action paired with the state expected after it. The small builders make
 * one Action each with designated initializers, leaving the other fields at their defaults, and
 * operator<< turns an action into words. A step may carry nested steps that run while a modal box
 * it opened is showing; its own expectation then holds once that box has closed. conformanceTable
 * joins the three row lists once and hands out the same vector on every call.
 */
#include "tests/conformance/ConformanceTable.h"

#include "links/modHelp.h"
#include "links/modTellAFriend.h"
#include "platform/AppInfo.h"

namespace conformance {

// Opening needs only the window; control, text, key, letter and index keep their defaults.
Action open(Window window) {
    return {.kind = Action::Kind::Open, .window = window};
}
// Look acts on nothing and only checks the state, as the shared first step of the about rows does
// right after the box opens.
Action look() {
    return {.kind = Action::Kind::Look};
}
// The Ref is kept as separate window and control fields; operator<< builds a Ref from them again
// to print it.
Action click(Ref control) {
    return {.kind = Action::Kind::Click, .window = control.window, .control = control.control};
}
// No window or control is named: in the rows, the text goes to whichever control has the focus at
// that step.
Action type(std::string text) {
    return {.kind = Action::Kind::Type, .text = std::move(text)};
}
Action press(Key key) {
    return {.kind = Action::Kind::Press, .key = key};
}
// The letter is printed after Alt+ as given; every row here uses a lower-case letter.
Action alt(char letter) {
    return {.kind = Action::Kind::Alt, .letter = letter};
}
// The index counts the list's entries from 0, so entry 5 of the systolic question is 130.
Action choose(Ref list, int index) {
    return {.kind = Action::Kind::Choose,
            .window = list.window,
            .control = list.control,
            .index = index};
}
// Names only the window, not a control in it: the main window's close box hands over to the exit
// window, and the exit window's close box ends the program.
Action closeBox(Window window) {
    return {.kind = Action::Kind::CloseBox, .window = window};
}

// Turns an action into a short phrase, such as choose entry 5 of the answer list's Ref, or press
// Alt+q.
std::ostream& operator<<(std::ostream& out, const Action& action) {
    switch (action.kind) {
    case Action::Kind::Open:
        return out << "open " << action.window;
    case Action::Kind::Look:
        return out << "look";
    case Action::Kind::Click:
        return out << "click " << Ref(action.window, action.control);
    case Action::Kind::Type:
        return out << "type \"" << action.text << '"';
    case Action::Kind::Press:
        return out << "press " << action.key;
    case Action::Kind::Alt:
        return out << "press Alt+" << action.letter;
    case Action::Kind::Choose:
        return out << "choose entry " << action.index << " of "
                   << Ref(action.window, action.control);
    case Action::Kind::CloseBox:
        return out << "close box of " << action.window;
    }
    // Reached only when kind holds a value outside the listed kinds, since every case returns.
    return out << "an action";
}

namespace {

using A = forms::frmAbout;
using E = forms::frmNagScreen2;
using M = forms::frmMain;
using K = Key;

// The main window opens on the personal details step, with the focus in the empty age box and Male
// chosen.
constexpr Window Main = Window::Main;
// The about box opens alone in its own rows, leaving no window showing once it closes, or as a
// modal box over the main window from the About entry.
constexpr Window About = Window::About;
// The exit window opens alone in its rows, or takes over when the main window's close box or File
// Exit is used; Enter on its Exit button then ends the process once.
constexpr Window Exit = Window::Exit;
// An empty showing list: no window of the program may be showing after that step.
const std::vector<Window> NoWindow{};

// Turns a page key into its full address through modHelp, so each step's expected pages are
// compared as full addresses.
std::string page(std::string_view key) {
    return modHelp::pageAddress(key);
}

// The referral page with the form's entries, `entries` being its parameters taf1 to taf5.
std::string referral(std::string_view entries) {
    return modHelp::pageAddress(modTellAFriend::ReferralPageKey) + std::string(entries) +
           "&taf6=" + modHelp::productFolderAddress();
}

// Shown once for each refused key. Typing 4x5 refuses only the x and leaves 45, typing a blank and
// a dash brings the message twice, and Enter or Escape in the age box each bring it once.
const std::string OnlyNumbers = "Only numbers are accepted";
// Comes whenever Next is pressed with the age box empty, whether by a click, by Enter on the
// button or by Alt+Q; the focus goes back to the age box.
const std::string EnterAge = "Please enter your age";
// Typing 29 or 75 brings this message and empties the age box, so the next typing starts afresh;
// 30, the first age allowed, moves on to the questions.
const std::string AgeRange = "Your age must be between 30 and 74";
// Each blank typed into either email box brings this message and is dropped: a b becomes ab, and a
// lone blank leaves the emptied box empty, while the name box keeps A B as typed.
const std::string NoSpace = "Email Address Cannot Contain Space";
// The first refusal on an untouched form, and again when the friend's address is bob. As traced in
// the refusals row, the address checks come before the name, the name before the message, and the
// message before the friend's name.
const std::string Proper = "Please Enter Proper Email Address";
const std::string Distinct = "Please Enter Distinct Email Addresses";
// The quiz row gives age 045, read as 45, and Female. The age scores FemaleAgePoints[15], which is
// 4. Smoker No scores 0, diabetic Yes scores the female 6, systolic entry 5 scores 2, total
// cholesterol entry 5 scores 1, HDL entry 5 scores 3, and No to hypertrophy scores 0. The total of
// 16 maps through RiskByPoints to 12 percent.
const std::string Result12 =
    "Your Risk of Suffering from A Heart Attack in the Next 10 Years is 12 %";
// The message box starts with this text, which ends in CR LF. Unlike the other boxes it keeps the
// text when the focus arrives; emptied and then left, it shows Your Message without the line
// break.
const std::string UntouchedMessage = "Your Message\r\n";

// The quiz row presses Next Question by Enter, Alt+Q, Space and a click. After the sixth answer,
// the focus moves to cmdMain on the result step, and Alt+M then resets age and sex. The tab rows
// show each step cycling among its own controls only: txtAge, cboSex and cmdNext on personal
// details, the answer list and cmdNextQuestion on the questions, and cmdMain alone on the result.
// The result is reached after six presses of Next Question from question 1.
std::vector<Row> mainWindowRows() {
    // In the access-key row, Alt+Q with no age brings the age message, and Alt+M does nothing
    // outside the result step. After 50 is typed, seven presses of Alt+Q walk from personal
    // details to the result and an eighth does nothing, and Alt+D there opens the donation page.
    // Label14 opens the home page, and both branding labels open the fully-branded page. Clicking
    // mnuMakeMoney changes nothing. While the about box is open, clicks on the main window leave
    // the focus on OK.
    return {
        {"Main_OpensOnPersonalDetails",
         {
             {open(Main),
              {.focus = M::txtAge,
               .texts = {{M::txtAge, ""}, {M::cboSex, "Male"}},
               .step = M::PersonalDetails,
               .showing = std::vector{Main}}},
         }},
        // Age, sex and every answer by the keyboard, the answers by each way a button is pressed.
        {"Main_QuizToAResultAndBack",
         {
             {open(Main)},
             {type("045"), {.texts = {{M::txtAge, "045"}}}},
             {press(K::Tab), {.focus = M::cboSex}},
             {press(K::Down), {.texts = {{M::cboSex, "Female"}}}},
             {press(K::Tab), {.focus = M::cmdNext}},
             {press(K::Enter),
              {.focus = M::cboAnswer_Option,
               .texts = {{M::lblQuestionNo, "Question 1 of 6"},
                         {M::lblQuestion, "1. Are you a smoker?"},
                         {M::cboAnswer_Option, "Yes"}},
               .step = M::Questions}},
             {press(K::Down), {.texts = {{M::cboAnswer_Option, "No"}}}},
             {press(K::Tab), {.focus = M::cmdNextQuestion}},
             {press(K::Enter),
              {.focus = M::cmdNextQuestion,
               .texts = {{M::lblQuestionNo, "Question 2 of 6"},
                         {M::lblQuestion, "2. Are you a diabetic?"}}}},
             {choose(M::cboAnswer_Option, 0), {.texts = {{M::cboAnswer_Option, "Yes"}}}},
             {alt('q'),
              {.focus = M::cmdNextQuestion,
               .texts = {{M::lblQuestionNo, "Question 3 of 6"},
                         {M::lblQuestion, "3. What is your systolic blood pressure?"}}}},
             {choose(M::cboAnswer_Option, 5), {.texts = {{M::cboAnswer_Option, "130"}}}},
             {press(K::Space), {.texts = {{M::lblQuestionNo, "Question 4 of 6"}}}},
             {choose(M::cboAnswer_Option, 5)},
             {click(M::cmdNextQuestion), {.texts = {{M::lblQuestionNo, "Question 5 of 6"}}}},
             {choose(M::cboAnswer_Option, 5)},
             {press(K::Enter),
              {.texts = {{M::lblQuestionNo, "Question 6 of 6"},
                         {M::lblQuestion, "6. Does your doctor think that you suffer from left "
                                          "ventricular hypertrophy?"}}}},
             {choose(M::cboAnswer_Option, 1)},
             // The button that led here lies covered now: the focus goes where the user sees it.
             {press(K::Enter),
              {.focus = M::cmdMain, .texts = {{M::lblResult, Result12}}, .step = M::Result}},
             {alt('m'),
              {.focus = M::txtAge,
               .texts = {{M::txtAge, ""}, {M::cboSex, "Male"}},
               .step = M::PersonalDetails}},
         }},
        {"Main_AgeBoxTakesDigitsAndBackspaceOnly",
         {
             {open(Main)},
             {type("4x5"),
              {.messages = {{OnlyNumbers, Main}},
               .focus = M::txtAge,
               .texts = {{M::txtAge, "45"}}}},
             {type(" -"),
              {.messages = {{OnlyNumbers, Main}, {OnlyNumbers, Main}},
               .texts = {{M::txtAge, "45"}}}},
             {press(K::Backspace), {.texts = {{M::txtAge, "4"}}}},
             // No default or cancel button: Enter and Escape are typed keys the box refuses.
             {press(K::Enter),
              {.messages = {{OnlyNumbers, Main}},
               .focus = M::txtAge,
               .texts = {{M::txtAge, "4"}},
               .step = M::PersonalDetails}},
             {press(K::Escape),
              {.messages = {{OnlyNumbers, Main}},
               .focus = M::txtAge,
               .texts = {{M::txtAge, "4"}},
               .step = M::PersonalDetails}},
         }},
        {"Main_EmptyOrOutOfRangeAgeIsRefused",
         {
             {open(Main)},
             {click(M::cmdNext),
              {.messages = {{EnterAge, Main}}, .focus = M::txtAge, .step = M::PersonalDetails}},
             {type("29")},
             {click(M::cmdNext),
              {.messages = {{AgeRange, Main}},
               .focus = M::txtAge,
               .texts = {{M::txtAge, ""}},
               .step = M::PersonalDetails}},
             {type("75")},
             {alt('q'),
              {.messages = {{AgeRange, Main}},
               .focus = M::txtAge,
               .texts = {{M::txtAge, ""}},
               .step = M::PersonalDetails}},
             {type("30")},
             {alt('q'), {.focus = M::cboAnswer_Option, .step = M::Questions}},
         }},
        // Only the step in front takes the keyboard.
        {"Main_TabCyclesThroughTheStepInFront",
         {
             {open(Main)},
             {press(K::Tab), {.focus = M::cboSex}},
             {press(K::Tab), {.focus = M::cmdNext}},
             {press(K::Tab), {.focus = M::txtAge}},
             {press(K::ShiftTab), {.focus = M::cmdNext}},
             {press(K::ShiftTab), {.focus = M::cboSex}},
             {press(K::ShiftTab), {.focus = M::txtAge}},
             {type("50")},
             {alt('q'), {.focus = M::cboAnswer_Option, .step = M::Questions}},
             {press(K::Tab), {.focus = M::cmdNextQuestion}},
             {press(K::Tab), {.focus = M::cboAnswer_Option}},
             {press(K::ShiftTab), {.focus = M::cmdNextQuestion}},
             {press(K::ShiftTab), {.focus = M::cboAnswer_Option}},
             {click(M::cmdNextQuestion)},
             {click(M::cmdNextQuestion)},
             {click(M::cmdNextQuestion)},
             {click(M::cmdNextQuestion)},
             {click(M::cmdNextQuestion)},
             {click(M::cmdNextQuestion), {.focus = M::cmdMain, .step = M::Result}},
             {press(K::Tab), {.focus = M::cmdMain}},
             {press(K::ShiftTab), {.focus = M::cmdMain}},
         }},
        // Enter and Escape in each control the keyboard reaches (the age box: above).
        {"Main_EnterAndEscapeInEachControl",
         {
             {open(Main)},
             {press(K::Tab), {.focus = M::cboSex}},
             {press(K::Enter),
              {.focus = M::cboSex, .texts = {{M::cboSex, "Male"}}, .step = M::PersonalDetails}},
             {press(K::Escape),
              {.focus = M::cboSex, .texts = {{M::cboSex, "Male"}}, .step = M::PersonalDetails}},
             {press(K::Tab), {.focus = M::cmdNext}},
             {press(K::Escape), {.focus = M::cmdNext, .step = M::PersonalDetails}},
             {press(K::Enter), {.messages = {{EnterAge, Main}}, .focus = M::txtAge}},
             {type("50")},
             {click(M::cmdNext), {.focus = M::cboAnswer_Option, .step = M::Questions}},
             {press(K::Enter),
              {.focus = M::cboAnswer_Option,
               .texts = {{M::lblQuestionNo, "Question 1 of 6"}, {M::cboAnswer_Option, "Yes"}},
               .step = M::Questions}},
             {press(K::Escape),
              {.focus = M::cboAnswer_Option,
               .texts = {{M::lblQuestionNo, "Question 1 of 6"}},
               .step = M::Questions}},
             {press(K::Tab), {.focus = M::cmdNextQuestion}},
             {press(K::Escape),
              {.focus = M::cmdNextQuestion, .texts = {{M::lblQuestionNo, "Question 1 of 6"}}}},
             {press(K::Enter),
              {.focus = M::cmdNextQuestion, .texts = {{M::lblQuestionNo, "Question 2 of 6"}}}},
             {press(K::Enter)},
             {press(K::Enter)},
             {press(K::Enter)},
             {press(K::Enter)},
             {press(K::Enter), {.focus = M::cmdMain, .step = M::Result}},
             {press(K::Escape), {.focus = M::cmdMain, .step = M::Result}},
             {press(K::Enter), {.focus = M::txtAge, .step = M::PersonalDetails}},
         }},
        // Two buttons share Q: only the one on the step in front is pressed.
        {"Main_AccessKeysReachTheStepInFrontOnly",
         {
             {open(Main)},
             {alt('q'),
              {.messages = {{EnterAge, Main}}, .focus = M::txtAge, .step = M::PersonalDetails}},
             {alt('m'),
              {.focus = M::txtAge, .texts = {{M::txtAge, ""}}, .step = M::PersonalDetails}},
             {type("50"), {.focus = M::txtAge, .texts = {{M::txtAge, "50"}}}},
             {alt('q'),
              {.focus = M::cboAnswer_Option,
               .texts = {{M::lblQuestionNo, "Question 1 of 6"}},
               .step = M::Questions}},
             {alt('m'), {.texts = {{M::lblQuestionNo, "Question 1 of 6"}}, .step = M::Questions}},
             {alt('q'),
              {.focus = M::cmdNextQuestion, .texts = {{M::lblQuestionNo, "Question 2 of 6"}}}},
             {alt('q'), {.texts = {{M::lblQuestionNo, "Question 3 of 6"}}}},
             {alt('q')},
             {alt('q')},
             {alt('q'), {.texts = {{M::lblQuestionNo, "Question 6 of 6"}}}},
             {alt('q'), {.focus = M::cmdMain, .step = M::Result}},
             {alt('q'), {.focus = M::cmdMain, .step = M::Result}},
             {alt('d'), {.pages = {page("donate")}, .step = M::Result}},
             {alt('m'), {.focus = M::txtAge, .step = M::PersonalDetails}},
         }},
        // Until the start-up draw, the full-branding offer lies in front of the co-branding one,
        // at the same place: a click there reaches the one in front. Links take no focus.
        {"Main_LinksOpenTheirPages",
         {
             {open(Main)},
             {click(M::Label14), {.pages = {page("home-page")}, .focus = M::txtAge}},
             {click(M::lblFullBrand), {.pages = {page("fully-branded")}, .focus = M::txtAge}},
             {click(M::lblCobrand), {.pages = {page("fully-branded")}, .focus = M::txtAge}},
         }},
        {"Main_MenuEntriesOpenTheirPages",
         {
             {open(Main)},
             {click(M::mnuOnline), {.pages = {page("help-web-page")}}},
             {click(M::mnuVisit), {.pages = {page("home-page")}}},
             {click(M::mnuUpdate), {.pages = {page("download-web-page")}}},
             {click(M::mnuDonate), {.pages = {page("donate")}}},
             // Switched off for good: not on the menu bar.
             {click(M::mnuMakeMoney), {.focus = M::txtAge, .step = M::PersonalDetails}},
         }},
        // A fresh modal box; until it closes, the main window takes no input.
        {"Main_AboutSoftwareShowsAModalBox",
         {
             {open(Main)},
             {click(M::mnuAbout),
              {.focus = M::txtAge, .step = M::PersonalDetails, .showing = std::vector{Main}},
              {
                  {look(), {.focus = A::cmdOK, .showing = std::vector{Main, About}}},
                  {click(M::cmdNext), {.focus = A::cmdOK, .step = M::PersonalDetails}},
                  {click(M::Label14), {.focus = A::cmdOK}},
                  {press(K::Escape), {.showing = std::vector{Main}}},
              }},
             {click(M::mnuAbout),
              {.showing = std::vector{Main}},
              {
                  {press(K::Enter), {.showing = std::vector{Main}}},
              }},
         }},
        // However the main window closes, the exit window takes over and the focus with it.
        {"Main_CloseBoxHandsOverToTheExitWindow",
         {
             {open(Main)},
             {closeBox(Main), {.focus = E::cmdClose, .showing = std::vector{Exit}}},
             {press(K::Enter), {.ends = 1}},
         }},
        {"Main_FileExitHandsOverToTheExitWindow",
         {
             {open(Main)},
             {click(M::mnuExit), {.focus = E::cmdClose, .showing = std::vector{Exit}}},
         }},
    };
}

// Every row opens the about box alone. Enter, Escape, the OK button and the close box each close
// it. Tab and Shift+Tab keep the focus on OK, and the home-page and co-brand links open their
// pages while the box stays open.
std::vector<Row> aboutBoxRows() {
    // The shared first nested step: right after opening, only the box shows and OK holds the
    // focus; each row runs its own action after it.
    const Step opensOnOk{look(), {.focus = A::cmdOK, .showing = std::vector{About}}};
    // Each row nests its steps under open(About), so they run while the modal box is open and the
    // outer empty showing list is checked after it closes.
    return {
        {"About_EnterPressesOk",
         {
             {open(About),
              {.showing = NoWindow},
              {opensOnOk, {press(K::Enter), {.showing = NoWindow}}}},
         }},
        {"About_EscapePressesOk",
         {
             {open(About),
              {.showing = NoWindow},
              {opensOnOk, {press(K::Escape), {.showing = NoWindow}}}},
         }},
        {"About_OkClosesTheBox",
         {
             {open(About),
              {.showing = NoWindow},
              {opensOnOk, {click(A::cmdOK), {.showing = NoWindow}}}},
         }},
        {"About_CloseBoxClosesTheBox",
         {
             {open(About),
              {.showing = NoWindow},
              {opensOnOk, {closeBox(About), {.showing = NoWindow}}}},
         }},
        // Labels, links, the line and the icon take no focus.
        {"About_TabStaysOnOk",
         {
             {open(About),
              {.showing = NoWindow},
              {
                  opensOnOk,
                  {press(K::Tab), {.focus = A::cmdOK, .showing = std::vector{About}}},
                  {press(K::ShiftTab), {.focus = A::cmdOK, .showing = std::vector{About}}},
              }},
         }},
        {"About_LinksOpenTheirPagesAndLeaveTheBoxOpen",
         {
             {open(About),
              {.showing = NoWindow},
              {
                  opensOnOk,
                  {click(A::lblHomePage),
                   {.pages = {page("home-page")},
                    .focus = A::cmdOK,
                    .showing = std::vector{About}}},
                  {click(A::lblCoBrand),
                   {.pages = {page("fully-branded")},
                    .focus = A::cmdOK,
                    .showing = std::vector{About}}},
              }},
         }},
    };
}

// The exit window opens with each text box showing its placeholder, with Label2 showing entry 1 of
// SupportAppeals() and the caption label showing the window caption, and with the focus on Exit.
// Tab runs Exit, Check1, the icon, name, Submit, your email, friend's email, friend's name,
// message and back to Exit. A box whose placeholder empties when the focus arrives puts it back
// when left empty, as txtName goes from empty back to Your Name.
std::vector<Row> exitWindowRows() {
    // The keyboard row fills the form and submits it with Alt+N; Enter in the message box adds CR
    // LF, so the referral carries Hi%0D%0Athere. Enter on Submit or Exit presses that button and
    // changes nothing elsewhere, and Escape in every control leaves the window open. Alt+X ends
    // the program once, while a plain n or x on a button presses nothing. Check1 opens the home
    // page on each click and on Space, and the close box ends the program with no window left.
    return {
        {"Exit_OpensWithTheFocusOnExit",
         {
             {open(Exit),
              {.focus = E::cmdClose,
               .texts = {{E::txtName, "Your Name"},
                         {E::txtEmail, "Your Email Address"},
                         {E::txtFriendName, "Friend's Name"},
                         {E::txtFriendEmail, "Friend's Email Address"},
                         {E::txtMessage, UntouchedMessage},
                         {E::Label2, E::SupportAppeals()[1]},
                         {E::lblNagScreen2Caption, std::string(platform::WindowCaption)}},
               .showing = std::vector{Exit}}},
         }},
        // The whole focus order, down to the message box below its frame; each box empties its
        // placeholder as the focus comes and puts it back as the focus leaves it empty.
        {"Exit_TabCyclesThroughTheFocusOrder",
         {
             {open(Exit)},
             {press(K::Tab), {.focus = E::Check1}},
             {press(K::Tab), {.focus = E::picNagscreen2Icon}},
             {press(K::Tab), {.focus = E::txtName, .texts = {{E::txtName, ""}}}},
             {press(K::Tab), {.focus = E::cmdSubmit, .texts = {{E::txtName, "Your Name"}}}},
             {press(K::Tab), {.focus = E::txtEmail, .texts = {{E::txtEmail, ""}}}},
             {press(K::Tab),
              {.focus = E::txtFriendEmail,
               .texts = {{E::txtEmail, "Your Email Address"}, {E::txtFriendEmail, ""}}}},
             {press(K::Tab),
              {.focus = E::txtFriendName,
               .texts = {{E::txtFriendEmail, "Friend's Email Address"}, {E::txtFriendName, ""}}}},
             {press(K::Tab),
              {.focus = E::txtMessage,
               .texts = {{E::txtFriendName, "Friend's Name"}, {E::txtMessage, UntouchedMessage}}}},
             {press(K::Tab), {.focus = E::cmdClose}},
             {press(K::ShiftTab), {.focus = E::txtMessage}},
             {press(K::ShiftTab), {.focus = E::txtFriendName}},
             {press(K::ShiftTab), {.focus = E::txtFriendEmail}},
             {press(K::ShiftTab), {.focus = E::txtEmail}},
             {press(K::ShiftTab), {.focus = E::cmdSubmit}},
             {press(K::ShiftTab), {.focus = E::txtName}},
             {press(K::ShiftTab), {.focus = E::picNagscreen2Icon}},
             {press(K::ShiftTab), {.focus = E::Check1}},
             {press(K::ShiftTab), {.focus = E::cmdClose}},
         }},
        // The form filled in by the keyboard alone; Tab selects a box's text, so typing replaces
        // it, and Enter in the message box starts a new line.
        {"Exit_ReferAFriendByKeyboard",
         {
             {open(Exit)},
             {press(K::Tab)},
             {press(K::Tab)},
             {press(K::Tab), {.focus = E::txtName}},
             {type("Ann"), {.texts = {{E::txtName, "Ann"}}}},
             {press(K::Tab), {.focus = E::cmdSubmit}},
             {press(K::Tab), {.focus = E::txtEmail}},
             {type("ann@x.example")},
             {press(K::Tab), {.focus = E::txtFriendEmail}},
             {type("bob@y.example")},
             {press(K::Tab), {.focus = E::txtFriendName}},
             {type("Bob")},
             {press(K::Tab), {.focus = E::txtMessage}},
             {type("Hi"), {.texts = {{E::txtMessage, "Hi"}}}},
             {press(K::Enter), {.focus = E::txtMessage, .texts = {{E::txtMessage, "Hi\r\n"}}}},
             {type("there"), {.texts = {{E::txtMessage, "Hi\r\nthere"}}}},
             // Escape in a box the user has typed into is a typed key too, which it ignores.
             {press(K::Escape),
              {.focus = E::txtMessage,
               .texts = {{E::txtMessage, "Hi\r\nthere"}, {E::txtFriendName, "Bob"}},
               .showing = std::vector{Exit}}},
             {alt('n'),
              {.pages = {referral("&taf1=Ann&taf2=ann@x.example&taf3=Hi%0D%0Athere&taf4=Bob"
                                  "&taf5=bob@y.example")},
               .focus = E::cmdSubmit,
               .texts = {{E::txtName, "Ann"},
                         {E::txtEmail, "ann@x.example"},
                         {E::txtFriendEmail, "bob@y.example"},
                         {E::txtFriendName, "Bob"},
                         {E::txtMessage, "Hi\r\nthere"}}}},
         }},
        // Each refusal in turn, the form filled in with the mouse; the message box's text is
        // kept when the user leaves it untouched.
        {"Exit_ReferAFriendRefusals",
         {
             {open(Exit)},
             {click(E::cmdSubmit), {.messages = {{Proper, Exit}}, .focus = E::cmdSubmit}},
             {click(E::txtEmail), {.focus = E::txtEmail, .texts = {{E::txtEmail, ""}}}},
             {type("ann@x.example")},
             {click(E::txtFriendEmail),
              {.focus = E::txtFriendEmail,
               .texts = {{E::txtEmail, "ann@x.example"}, {E::txtFriendEmail, ""}}}},
             {type("ann@x.example")},
             {click(E::cmdSubmit), {.messages = {{Distinct, Exit}}}},
             {press(K::Tab), {.focus = E::txtEmail}},
             {press(K::Tab), {.focus = E::txtFriendEmail}},
             {type("bob"), {.texts = {{E::txtFriendEmail, "bob"}}}},
             {click(E::cmdSubmit), {.messages = {{Proper, Exit}}}},
             {press(K::Tab)},
             {press(K::Tab), {.focus = E::txtFriendEmail}},
             {type("bob@y.example")},
             {click(E::cmdSubmit), {.messages = {{"Please Enter Your Name", Exit}}}},
             {click(E::txtName), {.texts = {{E::txtName, ""}}}},
             {press(K::Tab), {.focus = E::cmdSubmit, .texts = {{E::txtName, "Your Name"}}}},
             {press(K::Enter), {.messages = {{"Please Enter Your Name", Exit}}}},
             {click(E::txtName)},
             {type("Ann")},
             {click(E::txtFriendName), {.texts = {{E::txtName, "Ann"}, {E::txtFriendName, ""}}}},
             {press(K::Tab), {.focus = E::txtMessage}},
             {press(K::Backspace), {.texts = {{E::txtMessage, ""}}}},
             {press(K::Tab), {.focus = E::cmdClose, .texts = {{E::txtMessage, "Your Message"}}}},
             {click(E::cmdSubmit), {.messages = {{"Please Enter Your Message", Exit}}}},
             // The message box lies out of sight, below its frame: only Tab reaches it.
             {click(E::txtFriendName)},
             {press(K::Tab), {.focus = E::txtMessage, .texts = {{E::txtMessage, ""}}}},
             {type("Hi")},
             {click(E::cmdSubmit),
              {.messages = {{"Please Enter Your Friend's Name", Exit}},
               .texts = {{E::txtMessage, "Hi"}, {E::txtFriendName, "Friend's Name"}}}},
             {click(E::txtFriendName)},
             {type("Bob")},
             {click(E::cmdSubmit),
              {.pages = {referral("&taf1=Ann&taf2=ann@x.example&taf3=Hi&taf4=Bob"
                                  "&taf5=bob@y.example")},
               .focus = E::cmdSubmit}},
         }},
        {"Exit_EmailBoxesRefuseABlank",
         {
             {open(Exit)},
             {click(E::txtEmail)},
             {type("a b"),
              {.messages = {{NoSpace, Exit}},
               .focus = E::txtEmail,
               .texts = {{E::txtEmail, "ab"}}}},
             {press(K::Tab), {.focus = E::txtFriendEmail}},
             {type(" "),
              {.messages = {{NoSpace, Exit}},
               .focus = E::txtFriendEmail,
               .texts = {{E::txtFriendEmail, ""}}}},
             {click(E::txtName)},
             {type("A B"), {.texts = {{E::txtName, "A B"}}}},
         }},
        // The window has neither a default nor a cancel button: Enter presses the button that
        // has the focus and is a typed key elsewhere, Escape is a typed key everywhere.
        {"Exit_EnterAndEscapeInEachControl",
         {
             {open(Exit)},
             {press(K::Escape), {.focus = E::cmdClose, .showing = std::vector{Exit}}},
             {press(K::Tab), {.focus = E::Check1}},
             {press(K::Enter), {.focus = E::Check1}},
             {press(K::Escape), {.focus = E::Check1}},
             {press(K::Tab), {.focus = E::picNagscreen2Icon}},
             {press(K::Enter), {.focus = E::picNagscreen2Icon}},
             {press(K::Escape), {.focus = E::picNagscreen2Icon}},
             {press(K::Tab), {.focus = E::txtName}},
             {press(K::Enter), {.focus = E::txtName, .texts = {{E::txtName, ""}}}},
             {press(K::Escape), {.focus = E::txtName, .texts = {{E::txtName, ""}}}},
             {press(K::Tab), {.focus = E::cmdSubmit}},
             {press(K::Escape), {.focus = E::cmdSubmit}},
             {press(K::Enter), {.messages = {{Proper, Exit}}, .focus = E::cmdSubmit}},
             {press(K::Tab), {.focus = E::txtEmail}},
             {press(K::Enter), {.focus = E::txtEmail, .texts = {{E::txtEmail, ""}}}},
             {press(K::Escape), {.focus = E::txtEmail, .texts = {{E::txtEmail, ""}}}},
             {press(K::Tab), {.focus = E::txtFriendEmail}},
             {press(K::Enter), {.focus = E::txtFriendEmail, .texts = {{E::txtFriendEmail, ""}}}},
             {press(K::Escape), {.focus = E::txtFriendEmail, .texts = {{E::txtFriendEmail, ""}}}},
             {press(K::Tab), {.focus = E::txtFriendName}},
             {press(K::Enter), {.focus = E::txtFriendName, .texts = {{E::txtFriendName, ""}}}},
             {press(K::Escape), {.focus = E::txtFriendName, .texts = {{E::txtFriendName, ""}}}},
             {press(K::Tab), {.focus = E::txtMessage}},
             {press(K::Escape),
              {.focus = E::txtMessage,
               .texts = {{E::txtMessage, UntouchedMessage}, {E::txtName, "Your Name"}},
               .showing = std::vector{Exit}}},
             {press(K::Tab), {.focus = E::cmdClose}},
             {press(K::Enter), {.ends = 1}},
         }},
        {"Exit_AccessKeysPressTheirButtons",
         {
             {open(Exit)},
             {alt('n'), {.messages = {{Proper, Exit}}, .focus = E::cmdSubmit}},
             {alt('x'), {.ends = 1, .focus = E::cmdClose}},
         }},
        // An access key takes Alt: a letter typed while a button has the focus presses nothing.
        {"Exit_PlainLettersOnAButtonPressNothing",
         {
             {open(Exit)},
             {type("n"), {.focus = E::cmdClose}},
             {type("x"), {.focus = E::cmdClose, .showing = std::vector{Exit}}},
             {press(K::Tab), {.focus = E::Check1}},
             {type("n"), {.focus = E::Check1}},
         }},
        // The forum button pops back after each press, ready for the next.
        {"Exit_LinksAndTheForumButtonOpenTheirPages",
         {
             {open(Exit)},
             {click(E::lblGoToHome), {.pages = {page("sorrelsoftwares")}, .focus = E::cmdClose}},
             {click(E::Check1), {.pages = {page("home-page")}, .focus = E::Check1}},
             {click(E::Check1), {.pages = {page("home-page")}}},
             {press(K::Space), {.pages = {page("home-page")}, .focus = E::Check1}},
         }},
        {"Exit_CloseBoxEndsTheProgram",
         {
             {open(Exit)},
             {closeBox(Exit), {.ends = 1, .showing = NoWindow}},
         }},
    };
}

} // namespace

// The three lists are joined on the first call only, in the order main window, about box, exit
// window. Function-local static initialization makes that build happen once even with concurrent
// first calls, and every later call returns the same vector.
const std::vector<Row>& conformanceTable() {
    static const std::vector<Row> table = [] {
        std::vector<Row> rows = mainWindowRows();
        // Each list's rows are appended after the main window's rows, the about box's before the
        // exit window's.
        for (auto more : {aboutBoxRows(), exitWindowRows()}) {
            rows.insert(rows.end(), more.begin(), more.end());
        }
        return rows;
    }();
    return table;
}

} // namespace conformance
