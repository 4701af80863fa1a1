// The main window: the questionnaire in three stacked steps (personal details, questions,
// result), the menu bar and the vendor links.
#pragma once

#include "risk/modHeartAttack.h"
#include "ui/Services.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {

class ClickableLabel;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    enum Step { PersonalDetails = 0, Questions = 1, Result = 2 };

    frmMain(Services& services, modHeartAttack::RiskSession& session, QWidget* parent = nullptr);

    // Handlers, one for each control event.
    void Form_Load();
    void txtAge_KeyPress(std::int16_t& keyAscii);
    bool ValidateAge();
    void cmdNext_Click();
    void cmdNextQuestion_Click();
    void cmdMain_Click();
    void CoBrand_Randomize();
    void Form_Unload(std::int16_t& cancel);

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
    Step stepInFront() const;

    // Controls, named as the window's definition names them.
    QGroupBox* fraFullBrand;
    ClickableLabel* lblCobrand;
    ClickableLabel* lblFullBrand;
    std::array<QGroupBox*, 3> fraStep;
    QPushButton* cmdMain;
    std::array<QLabel*, 2> lblCaptionlblCaption;
    QLabel* lblResult;
    QComboBox* cboAnswer_Option;
    QPushButton* cmdNextQuestion;
    QLabel* lblQuestion;
    QLabel* lblQuestionNo;
    QPushButton* cmdNext;
    QComboBox* cboSex;
    QLineEdit* txtAge;
    std::array<QLabel*, 1> lblCaption;
    std::array<QLabel*, 2> lblLabel;
    ClickableLabel* Label14;

    QMenu* mnuFile;
    QAction* mnuExit;
    QMenu* mnuHelp;
    QAction* mnuOnline;
    QAction* mnuVisit;
    QAction* mnuSep1;
    QAction* mnuUpdate;
    QAction* mnuSep2;
    QAction* mnuAbout;
    QAction* mnuDonate;
    QAction* mnuMakeMoney;

    std::int16_t intCoBrandRandomNumber = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void nameForAssistiveTools();
    void connectHandlers();
    void bringStepToFront(Step step);
    void showQuestion(const modHeartAttack::RiskQuestion& question);
    void showResult(const modHeartAttack::RiskResult& result);

    Services& services_;
    modHeartAttack::RiskSession& session_;
    // The age accepted by the last ValidateAge().
    std::int16_t validatedAge_ = 0;
};

} // namespace ui
