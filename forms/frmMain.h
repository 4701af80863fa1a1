// The main window: the questionnaire in three stacked steps (personal details, questions,
// result), the menu bar and the vendor links.
#pragma once

#include "forms/Form.h"
#include "risk/modHeartAttack.h"

#include <cstdint>

namespace forms {

class frmMain final : public Form {
public:
    // The controls, in the order of the window's definition.
    enum Control : ControlId {
        fraFullBrand,
        lblCobrand,
        lblFullBrand,
        fraStep2,
        cmdMain,
        lblCaptionlblCaption0,
        lblResult,
        fraStep1,
        cboAnswer_Option,
        cmdNextQuestion,
        lblQuestion,
        lblQuestionNo,
        fraStep0,
        cmdNext,
        cboSex,
        txtAge,
        lblCaptionlblCaption1,
        lblCaption0,
        lblLabel0,
        lblLabel1,
        Label14,
        mnuFile,
        mnuExit,
        mnuHelp,
        mnuOnline,
        mnuVisit,
        mnuSep1,
        mnuUpdate,
        mnuSep2,
        mnuAbout,
        mnuDonate,
        mnuMakeMoney,
        ControlCount
    };
    enum Step { PersonalDetails = 0, Questions = 1, Result = 2 };
    // fraStep(i), the frame of step i.
    static constexpr Control fraStep(int step) {
        constexpr Control frames[] = {fraStep0, fraStep1, fraStep2};
        return frames[step];
    }

    static const FormDesign& Design();

    frmMain(FormView& view, Services& services, modHeartAttack::RiskSession& session);

    // Handlers, one for each control event.
    void Form_Load();
    void Form_Unload(std::int16_t& cancel);
    void txtAge_KeyPress(std::int16_t& keyAscii);
    bool ValidateAge();
    void cmdNext_Click();
    void cmdNextQuestion_Click();
    void cmdMain_Click();
    void CoBrand_Randomize();

    void mnuExit_Click();
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuAbout_Click();
    void mnuDonate_Click();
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

    modHeartAttack::RiskSession& session_;
    Step step_ = PersonalDetails;
    // The age accepted by the last ValidateAge().
    std::int16_t validatedAge_ = 0;
};

} // namespace forms
