// The main window: the questionnaire in three stacked steps (personal details, questions,
// result), the menu bar and the vendor links.
#pragma once

#include "forms/Form.h"

#include "risk/modHeartAttack.h"
#include <array>
#include <string_view>

#include <cstdint>

// The window's controls, in the order of its definition: the identifier of each and its name as
// the definition writes it. The enum, the names and the design table all follow this list.
#define FRMMAIN_CONTROLS(X)                                                                        \
    X(fraFullBrand, "fraFullBrand")                                                                \
    X(lblCobrand, "lblCobrand")                                                                    \
    X(lblFullBrand, "lblFullBrand")                                                                \
    X(fraStep2, "fraStep(2)")                                                                      \
    X(cmdMain, "cmdMain")                                                                          \
    X(lblCaptionlblCaption0, "lblCaptionlblCaption(0)")                                            \
    X(lblResult, "lblResult")                                                                      \
    X(fraStep1, "fraStep(1)")                                                                      \
    X(cboAnswer_Option, "cboAnswer_Option")                                                        \
    X(cmdNextQuestion, "cmdNextQuestion")                                                          \
    X(lblQuestion, "lblQuestion")                                                                  \
    X(lblQuestionNo, "lblQuestionNo")                                                              \
    X(fraStep0, "fraStep(0)")                                                                      \
    X(cmdNext, "cmdNext")                                                                          \
    X(cboSex, "cboSex")                                                                            \
    X(txtAge, "txtAge")                                                                            \
    X(lblCaptionlblCaption1, "lblCaptionlblCaption(1)")                                            \
    X(lblCaption0, "lblCaption(0)")                                                                \
    X(lblLabel0, "lblLabel(0)")                                                                    \
    X(lblLabel1, "lblLabel(1)")                                                                    \
    X(Label14, "Label14")                                                                          \
    X(mnuFile, "mnuFile")                                                                          \
    X(mnuExit, "mnuExit")                                                                          \
    X(mnuHelp, "mnuHelp")                                                                          \
    X(mnuOnline, "mnuOnline")                                                                      \
    X(mnuVisit, "mnuVisit")                                                                        \
    X(mnuSep1, "mnuSep1")                                                                          \
    X(mnuUpdate, "mnuUpdate")                                                                      \
    X(mnuSep2, "mnuSep2")                                                                          \
    X(mnuAbout, "mnuAbout")                                                                        \
    X(mnuDonate, "mnuDonate")                                                                      \
    X(mnuMakeMoney, "mnuMakeMoney")

namespace forms {

// Handles the questionnaire window's events through RoutedForm, which calls the handlers that
// Routes lists, while Design describes the controls those handlers address by Control identifier.
// The session is held by reference, so it must outlive the window.
class frmMain final : public RoutedForm<frmMain> {
public:
    // The controls, in the order of the window's definition.
    enum Control : ControlId { FRMMAIN_CONTROLS(FORMS_CONTROL_ID) ControlCount };
    // Built from the same control list as Control, so ControlNames[c] is the name of control c;
    // for example, ControlNames[fraStep2] is "fraStep(2)". Because both come from one expansion,
    // they keep the same length and order, and ControlCount sizes the array.
    static constexpr std::array<std::string_view, ControlCount> ControlNames{
        FRMMAIN_CONTROLS(FORMS_CONTROL_NAME)};
    // These values are the indices that fraStep takes and that step_ holds. They follow the frame
    // names, not the order in which the frames appear in the control list.
    enum Step { PersonalDetails = 0, Questions = 1, Result = 2 };
    // fraStep(i), the frame of step i.
    static constexpr Control fraStep(int step) {
        // The control list puts fraStep2 first and fraStep0 last, so the identifiers do not rise
        // with the step, and a table is needed instead of adding the step to fraStep0. The step
        // must be 0, 1 or 2, since it indexes this three-entry table directly.
        constexpr Control frames[] = {fraStep0, fraStep1, fraStep2};
        return frames[step];
    }

    // Builds the window's description of its controls, menus, tab order and colours, and returns
    // it by reference.
    static const FormDesign& Design();
    // Which handler answers which event of which control.
    static std::span<const Route<frmMain>> Routes();

    // The view and services are passed on to RoutedForm; the session is kept as session_.
    frmMain(FormView& view, Services& services, modHeartAttack::RiskSession& session);

    // Handlers, one for each control event.
    void Form_Load() override;
    // An override of the base form's unload, so no entry in Routes is needed for it, as with
    // Form_Load.
    void Form_Unload() override;
    // keyAscii is passed by reference so that the handler can change or drop the key before the
    // box takes it, as frmNagScreen2 does by setting it to 0.
    void txtAge_KeyPress(std::int16_t& keyAscii);
    // Not listed in Routes, so no control event reaches it directly.
    bool ValidateAge();
    // Routed to the click of cmdNext, the button of the personal details step.
    void cmdNext_Click();
    void cmdNextQuestion_Click();
    void cmdMain_Click();
    // Not listed in Routes, so no control event reaches it directly.
    void CoBrand_Randomize();

    // Each handler from here to lblFullBrand_Click is paired in Routes with the click of the
    // control that its name starts with.
    void mnuExit_Click();
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuAbout_Click();
    void mnuDonate_Click();
    // Still routed, even though the design hides the mnuMakeMoney menu entry.
    void mnuMakeMoney_Click();
    void Label14_Click();
    void lblCobrand_Click();
    void lblFullBrand_Click();

    // The step whose frame lies in front.
    Step stepInFront() const { return step_; }
    std::int16_t intCoBrandRandomNumber = 0;

private:
    void bringStepToFront(Step step);
    void showQuestion(const modHeartAttack::RiskQuestion& question);
    void showResult(const modHeartAttack::RiskResult& result);

    // A reference that is never reseated: the window works on the session passed to the
    // constructor for its whole life.
    modHeartAttack::RiskSession& session_;
    // Starts at PersonalDetails, so stepInFront reports step 0 until the step changes.
    Step step_ = PersonalDetails;
    // The age accepted by the last ValidateAge().
    std::int16_t validatedAge_ = 0;
};

} // namespace forms
