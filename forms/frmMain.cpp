#include "forms/frmMain.h"

#include "links/modHelp.h"

#include <cmath>

namespace forms {
namespace {

constexpr std::int16_t Backspace = 8;

} // namespace

frmMain::frmMain(FormView& view, Services& services, modHeartAttack::RiskSession& session)
    : RoutedForm(view, services), session_(session) {}

void frmMain::Form_Load() {
    view_.addListItem(cboSex, "Male");
    view_.addListItem(cboSex, "Female");
    view_.setListIndex(cboSex, 0);
    bringStepToFront(PersonalDetails);
    view_.setFocus(txtAge);
}

// However the main window closes, the exit window takes over; the main window is then destroyed.
void frmMain::Form_Unload() {
    // When the user has just closed this window, the focus passes on to the exit window, as it
    // would to the program's next window, so that Enter presses its Exit button; closed from
    // outside (a taskbar, another program) it leaves the focus where it is.
    services_.factory.showExitWindow(view_.isActive());
}

void frmMain::txtAge_KeyPress(std::int16_t& keyAscii) {
    if (keyAscii == Backspace || (keyAscii >= '0' && keyAscii <= '9')) {
        return;
    }
    keyAscii = 0;
    showError("Only numbers are accepted");
}

bool frmMain::ValidateAge() {
    const std::string age = view_.text(txtAge);
    if (age.empty()) {
        showError("Please enter your age");
        view_.setFocus(txtAge);
        return false;
    }
    // Pasted text may hold anything; what is not an age in range is refused alike.
    const auto value = modHeartAttack::ageFromText(age);
    if (!value) {
        showError("Your age must be between 30 and 74");
        view_.setText(txtAge, "");
        view_.setFocus(txtAge);
        return false;
    }
    validatedAge_ = *value;
    return true;
}

void frmMain::cmdNext_Click() {
    if (!ValidateAge()) {
        return;
    }
    // The list holds "Male" and "Female"; the engine scores anything but "Male" as female.
    session_.Start(validatedAge_, view_.text(cboSex) == "Male" ? modHeartAttack::Sex::Male
                                                               : modHeartAttack::Sex::Female);
    cmdNextQuestion_Click();
    bringStepToFront(Questions);
    view_.setFocus(cboAnswer_Option);
}

void frmMain::cmdNextQuestion_Click() {
    // The list always has an answer chosen. Were none on a banded question, the engine would
    // throw and leave its score untouched: the question stays on show and the event's handling
    // ends there, reported as the fault it is.
    const modHeartAttack::RiskStep step = session_.NextQuestion(view_.listIndex(cboAnswer_Option));
    if (const auto* question = std::get_if<modHeartAttack::RiskQuestion>(&step)) {
        showQuestion(*question);
    } else {
        showResult(std::get<modHeartAttack::RiskResult>(step));
    }
}

void frmMain::showQuestion(const modHeartAttack::RiskQuestion& question) {
    view_.setText(lblQuestionNo, question.QuestionCaption);
    view_.setText(lblQuestion, question.QuestionText);
    view_.clearList(cboAnswer_Option);
    for (const auto& choice : question.Choices) {
        view_.addListItem(cboAnswer_Option, choice);
    }
    view_.setListIndex(cboAnswer_Option, question.SelectedIndex);
}

void frmMain::showResult(const modHeartAttack::RiskResult& result) {
    view_.setText(lblResult, result.ResultText);
    bringStepToFront(Result);
    // The button that led here now lies covered; the focus goes where the user can see it.
    view_.setFocus(cmdMain);
}

void frmMain::cmdMain_Click() {
    view_.setText(txtAge, "");
    view_.setListIndex(cboSex, 0);
    bringStepToFront(PersonalDetails);
    view_.setFocus(txtAge);
}

void frmMain::bringStepToFront(Step step) {
    // The covered steps are switched off as well, so that neither Tab nor an access key can
    // reach a button the user cannot see.
    view_.setEnabled(fraStep(step), true);
    view_.bringToFront(fraStep(step));
    for (int other = PersonalDetails; other <= Result; ++other) {
        if (other != step) {
            view_.setEnabled(fraStep(other), false);
        }
    }
    step_ = step;
}

void frmMain::CoBrand_Randomize() {
    const float r = services_.random.next();
    const float n = std::nearbyint(r * 6.0f + 1.0f);
    intCoBrandRandomNumber = static_cast<std::int16_t>(n);
    switch (intCoBrandRandomNumber) {
    case 2:
    case 4:
    case 6:
        view_.bringToFront(lblFullBrand);
        break;
    case 1:
    case 3:
    case 5:
        view_.bringToFront(lblCobrand);
        break;
    default:
        break;
    }
}

void frmMain::mnuExit_Click() {
    view_.close();
}
void frmMain::mnuOnline_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::HelpWebPage);
}
void frmMain::mnuVisit_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::HomePage);
}
void frmMain::mnuUpdate_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::DownloadWebPage);
}
void frmMain::mnuAbout_Click() {
    // A fresh box every time; until it closes no other window takes input.
    services_.factory.showAbout();
}
void frmMain::mnuDonate_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::Donate);
}
void frmMain::mnuMakeMoney_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::FullyBranded);
}
void frmMain::Label14_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::HomePage);
}
void frmMain::lblCobrand_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::CoBrand);
}
void frmMain::lblFullBrand_Click() {
    modHelp::OpenSitePage(services_.browser, modHelp::SitePage::FullyBranded);
}

} // namespace forms
