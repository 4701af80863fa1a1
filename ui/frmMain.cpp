/*
 * Builds and drives the main window of a heart-attack risk questionnaire. Three group boxes share
 * one rectangle, and the window moves between personal details, questions and result by raising
 * one frame and disabling the others, not by switching pages. The constructor creates menus and
 * controls, wires the handlers, fixes the size and then runs Form_Load. cmdNext_Click validates
 * the age, starts the shared RiskSession and fetches the first step. Each later press of
 * cmdNextQuestion hands the chosen answer index to the session, which returns either another
 * question or the result. Closing opens a frmNagScreen2 window, and the menu items and link labels
 * open site pages through modHelp with the shared browser.
 */
#include "ui/frmMain.h"

#include "links/modHelp.h"
#include "platform/AppInfo.h"
#include "ui/ClickableLabel.h"
#include "ui/WindowLook.h"
#include "ui/frmAbout.h"
#include "ui/frmNagScreen2.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace ui {
namespace {

// Text colour of the two branding labels, drawn over the frame's button-coloured background.
const QColor BrandBlue(0, 0, 255);

// The layout is set to SetFixedSize, so the window takes this client size plus the menu bar and
// cannot be resized.
constexpr int ClientWidth = 640;
constexpr int ClientHeight = 332;
// All three step frames occupy this rectangle, so stacking order alone decides which one shows.
const QRect StepRect(10, 44, 620, 210);

// The code Backspace gives in txtAge's key filter; it must pass so the user can delete digits
// already typed.
constexpr std::int16_t Backspace = 8;

// Every label made here wraps, so a caption wider than its rectangle continues on the next line
// instead of running past the right edge.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                  const QFont& font) {
    auto* label = makeControl<QLabel>(parent, name, geometry);
    label->setFont(font);
    label->setWordWrap(true);
    label->setText(labelCaption(caption));
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption, const QFont& font) {
    auto* button = makeControl<QPushButton>(parent, name, geometry);
    button->setFont(font);
    button->setText(caption);
    // Enter presses the button that has the focus, as the space bar does.
    button->setAutoDefault(true);
    return button;
}

} // namespace

// The order below matters: the controls must exist before connectHandlers wires them and before
// adjustSize measures them, and Form_Load runs last because it fills cboSex and focuses txtAge.
frmMain::frmMain(Services& services, modHeartAttack::RiskSession& session, QWidget* parent)
    : QMainWindow(parent), services_(services), session_(session) {
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A title bar with system menu, minimise and close buttons but no maximise button, which suits
    // a window whose size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(qs(platform::WindowCaption));
    setWindowIcon(applicationIcon());
    services_.windows.add(this);

    createMenus();
    createControls();
    connectHandlers();
    // SetFixedSize makes the window follow its contents' size hint and blocks resizing; adjustSize
    // applies that size now, before centreOnScreen places the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centreOnScreen(this);

    Form_Load();
}

void frmMain::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    setBackground(client, Purple);
    setTextColour(client, Yellow);

    const QFont frameFont = verdana(9, true);
    const QFont plainFont = verdana(8.25, true);
    const QFont linkFont = verdana(8.25, true, true);
    const QFont ageFont = verdana(9.75);

    // Sits at y 260, below the step rectangle, which ends at 44 + 210 = 254, leaving a 6-pixel
    // gap.
    fraFullBrand = makeControl<QGroupBox>(client, "fraFullBrand", QRect(10, 260, 620, 64));
    // The same button colour fills the frame and both labels, so the label in front leaves nothing
    // of the one behind showing.
    const QColor brandBackground = palette().color(QPalette::Button);
    setBackground(fraFullBrand, brandBackground);
    // The two branding labels share one rectangle; each paints its background so that the one
    // in front hides the other completely.
    const QRect brandRect(8, 8, 604, 50);
    lblCobrand = makeControl<ClickableLabel>(fraFullBrand, "lblCobrand", brandRect);
    lblCobrand->setFont(linkFont);
    lblCobrand->setWordWrap(true);
    lblCobrand->setText(labelCaption(QStringLiteral(
        "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put "
        "your site's name &&  link here. See \"Help\" for details.    Click Here for more info on "
        "co-branding.")));
    setTextColour(lblCobrand, BrandBlue);
    setBackground(lblCobrand, brandBackground);
    // Made after lblCobrand, so as the later sibling it starts in front; CoBrand_Randomize can
    // raise either one.
    lblFullBrand = makeControl<ClickableLabel>(fraFullBrand, "lblFullBrand", brandRect);
    lblFullBrand->setFont(linkFont);
    lblFullBrand->setWordWrap(true);
    lblFullBrand->setText(labelCaption(QStringLiteral(
        "Home Business Opportunity. Start your own Internet business and make money online. Get "
        "this software fully branded for your website. Click here for more details.")));
    setTextColour(lblFullBrand, BrandBlue);
    setBackground(lblFullBrand, brandBackground);

    const char* stepNames[] = {"fraStep(0)", "fraStep(1)", "fraStep(2)"};
    const QString stepCaptions[] = {QStringLiteral("Personal Details"), QStringLiteral("Questions"),
                                    QStringLiteral("Result")};
    // Stores each frame in fraStep at its own index, so fraStep[Result] and the others hold the
    // right frames whatever the creation order.
    auto makeStep = [&](int index) {
        auto* frame = makeControl<QGroupBox>(client, stepNames[index], StepRect);
        frame->setFont(frameFont);
        frame->setTitle(stepCaptions[index]);
        setBackground(frame, Purple);
        fraStep[index] = frame;
        return frame;
    };

    // The frames are made as Result, Questions, PersonalDetails, so each later one stacks above
    // the earlier and the details step starts on top.
    QGroupBox* result = makeStep(Result);
    // cmdMain and cmdNextQuestion use the same rectangle in different frames, so the button of the
    // step in front always sits in one place.
    cmdMain = makeButton(result, "cmdMain", QRect(14, 150, 200, 34), QStringLiteral("&Main Screen"),
                         plainFont);
    lblCaptionlblCaption[0] = makeLabel(
        result, "lblCaptionlblCaption(0)", QRect(14, 26, 592, 52),
        QStringLiteral("Ravoz Free Heart Attack Risk Calculator aims to act as a guideline in "
                       "helping you know about your heart attack risks. Take preventive measures "
                       "if you are in the high risk zone."),
        plainFont);
    // This caption is overwritten by showResult before the result step is raised.
    lblResult =
        makeLabel(result, "lblResult", QRect(14, 84, 592, 50), QStringLiteral("Label1"), plainFont);

    QGroupBox* questions = makeStep(Questions);
    cboAnswer_Option =
        makeControl<QComboBox>(questions, "cboAnswer_Option", QRect(14, 106, 160, 26));
    cboAnswer_Option->setFont(plainFont);
    cmdNextQuestion = makeButton(questions, "cmdNextQuestion", QRect(14, 150, 200, 34),
                                 QStringLiteral("Next &Question"), plainFont);
    // This text is replaced by showQuestion, because cmdNext_Click fetches a question before it
    // raises this frame.
    lblQuestion = makeLabel(questions, "lblQuestion", QRect(14, 52, 592, 44),
                            QStringLiteral("6. Does your doctor think that you suffer from left "
                                           "ventricular hypertrophy?"),
                            plainFont);
    lblQuestionNo = makeLabel(questions, "lblQuestionNo", QRect(14, 26, 592, 22),
                              QStringLiteral("Question No"), plainFont);

    QGroupBox* details = makeStep(PersonalDetails);
    cmdNext = makeButton(details, "cmdNext", QRect(300, 126, 300, 34),
                         QStringLiteral("Take the Heart Attack Risk &Quiz"), plainFont);
    cboSex = makeControl<QComboBox>(details, "cboSex", QRect(130, 146, 120, 26));
    cboSex->setFont(plainFont);
    txtAge = makeControl<QLineEdit>(details, "txtAge", QRect(130, 110, 120, 26));
    txtAge->setFont(ageFont);
    txtAge->setMaxLength(32767);
    setBackground(txtAge, Purple);
    setTextColour(txtAge, Yellow);
    lblCaptionlblCaption[1] = makeLabel(
        details, "lblCaptionlblCaption(1)", QRect(14, 62, 592, 36),
        QStringLiteral("Follow the questions and know in advance if you need to take precautions "
                       "with respect to your health."),
        plainFont);
    lblCaption[0] = makeLabel(
        details, "lblCaption(0)", QRect(14, 24, 592, 36),
        QStringLiteral("Ravoz Free Heart Attack Risk Calculator is a simple health tool that "
                       "calculates your risk of having a heart attack based on your lifestyle."),
        plainFont);
    lblLabel[0] = makeLabel(details, "lblLabel(0)", QRect(14, 112, 110, 22),
                            QStringLiteral("Enter Age"), plainFont);
    lblLabel[1] = makeLabel(details, "lblLabel(1)", QRect(14, 148, 110, 22),
                            QStringLiteral("Select Sex"), plainFont);

    // Spans y 6 to 40, above the step frames that begin at 44.
    Label14 = makeControl<ClickableLabel>(client, "Label14", QRect(10, 6, 620, 34));
    Label14->setFont(linkFont);
    Label14->setWordWrap(true);
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setText(labelCaption(
        QStringLiteral("The Most Popular Online Ziroru Discussion Forum. Click Here To Visit ") +
        qs(modHelp::ForumHostName) + QStringLiteral(" Now.")));

    // Runs after every control it names has been made.
    nameForAssistiveTools();

    // The chain runs through all three steps; bringStepToFront disables the covered ones, so Tab
    // only stops in the frame in front.
    setTabOrder(txtAge, cboSex);
    setTabOrder(cboSex, cmdNext);
    setTabOrder(cmdNext, cboAnswer_Option);
    setTabOrder(cboAnswer_Option, cmdNextQuestion);
    setTabOrder(cmdNextQuestion, cmdMain);

    // Lets eventFilter see txtAge's key presses before the line edit inserts anything.
    txtAge->installEventFilter(this);
}

// Labels, captions and titles name their controls by themselves; what shows no text gets a name,
// and a label that tells what a box holds becomes its buddy. None of these labels carries an
// access key, nor does any question, so a buddy adds no shortcut.
void frmMain::nameForAssistiveTools() {
    fraFullBrand->setAccessibleName(QStringLiteral("Branding offer"));
    describeLink(lblCobrand);
    describeLink(lblFullBrand);
    describeLink(Label14);

    lblLabel[0]->setBuddy(txtAge);
    // The range comes from the risk tables' first and last ages, so the description follows those
    // constants.
    txtAge->setAccessibleDescription(QStringLiteral("Your age in years, from %1 to %2")
                                         .arg(modHeartAttack::RiskTables::FirstAge)
                                         .arg(modHeartAttack::RiskTables::LastAge));
    lblLabel[1]->setBuddy(cboSex);
    // The question on show names the answer box, whichever question it is.
    lblQuestion->setBuddy(cboAnswer_Option);
    lblResult->setAccessibleDescription(
        QStringLiteral("Your risk of a heart attack in the next ten years"));
}

void frmMain::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->setAccessibleName(labelCaption(mnuFile->title()));
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->setAccessibleName(labelCaption(mnuHelp->title()));
    mnuOnline = mnuHelp->addAction(QStringLiteral("&Online Help"));
    mnuOnline->setObjectName(QStringLiteral("mnuOnline"));
    mnuVisit = mnuHelp->addAction(QStringLiteral("&Visit Us Online"));
    mnuVisit->setObjectName(QStringLiteral("mnuVisit"));
    mnuSep1 = mnuHelp->addSeparator();
    mnuSep1->setObjectName(QStringLiteral("mnuSep1"));
    mnuUpdate = mnuHelp->addAction(QStringLiteral("Check for Software &Update"));
    mnuUpdate->setObjectName(QStringLiteral("mnuUpdate"));
    mnuSep2 = mnuHelp->addSeparator();
    mnuSep2->setObjectName(QStringLiteral("mnuSep2"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("&About Software"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    // Added straight to the bar, so it acts on one click with no drop-down.
    mnuDonate = bar->addAction(QStringLiteral("&Donate"));
    mnuDonate->setObjectName(QStringLiteral("mnuDonate"));
    // Switched off for good: the offer stays reachable from the branding label and the About box.
    mnuMakeMoney = bar->addAction(QStringLiteral("Make Money &Online"));
    mnuMakeMoney->setObjectName(QStringLiteral("mnuMakeMoney"));
    mnuMakeMoney->setVisible(false);
}

void frmMain::connectHandlers() {
    connect(cmdNext, &QPushButton::clicked, this, &frmMain::cmdNext_Click);
    connect(cmdNextQuestion, &QPushButton::clicked, this, &frmMain::cmdNextQuestion_Click);
    connect(cmdMain, &QPushButton::clicked, this, &frmMain::cmdMain_Click);

    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuOnline, &QAction::triggered, this, &frmMain::mnuOnline_Click);
    connect(mnuVisit, &QAction::triggered, this, &frmMain::mnuVisit_Click);
    connect(mnuUpdate, &QAction::triggered, this, &frmMain::mnuUpdate_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuDonate, &QAction::triggered, this, &frmMain::mnuDonate_Click);
    connect(mnuMakeMoney, &QAction::triggered, this, &frmMain::mnuMakeMoney_Click);
    connect(Label14, &ClickableLabel::clicked, this, &frmMain::Label14_Click);
    connect(lblCobrand, &ClickableLabel::clicked, this, &frmMain::lblCobrand_Click);
    connect(lblFullBrand, &ClickableLabel::clicked, this, &frmMain::lblFullBrand_Click);
}

void frmMain::Form_Load() {
    // Male is index 0, the choice cmdMain_Click restores.
    cboSex->addItem(QStringLiteral("Male"));
    cboSex->addItem(QStringLiteral("Female"));
    cboSex->setCurrentIndex(0);
    bringStepToFront(PersonalDetails);
    txtAge->setFocus();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in txtAge are filtered; everything else goes to the base class.
    if (watched != txtAge || event->type() != QEvent::KeyPress) {
        return QMainWindow::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only typed characters go through the filter: focus keys and editing keys that insert
    // nothing (arrows, Home, Delete) work as usual.
    if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        key->key() == Qt::Key_Delete) {
        return false;
    }
    // A key press can carry more than one character; each goes through txtAge_KeyPress, and one
    // refused character swallows the whole event. For example, with text "5a", '5' passes, 'a' is
    // zeroed, and neither is inserted.
    for (const QChar c : key->text()) {
        // A UTF-16 unit above 32767 turns negative here, so it falls outside '0' to '9' and is
        // refused.
        auto code = static_cast<std::int16_t>(c.unicode());
        txtAge_KeyPress(code);
        if (code == 0) {
            return true;
        }
    }
    // Every character passed, so the event goes on to the line edit.
    return false;
}

// Setting keyAscii to zero is how a character is refused; eventFilter checks for that zero.
void frmMain::txtAge_KeyPress(std::int16_t& keyAscii) {
    if (keyAscii == Backspace || (keyAscii >= '0' && keyAscii <= '9')) {
        return;
    }
    keyAscii = 0;
    services_.messages.showError(messageOwner(this), "Only numbers are accepted");
}

bool frmMain::ValidateAge() {
    if (txtAge->text().isEmpty()) {
        services_.messages.showError(messageOwner(this), "Please enter your age");
        txtAge->setFocus();
        return false;
    }
    // Pasted text may hold anything; what is not an age in range is refused alike.
    const auto age = modHeartAttack::AgeFromText(txtAge->text().toStdString());
    if (!age) {
        services_.messages.showError(messageOwner(this), "Your age must be between 30 and 74");
        txtAge->clear();
        txtAge->setFocus();
        return false;
    }
    // Kept for cmdNext_Click, which starts the session with it.
    validatedAge_ = *age;
    return true;
}

void frmMain::cmdNext_Click() {
    if (!ValidateAge()) {
        return;
    }
    // Starting again after the result screen begins a fresh run with the newly entered age and
    // sex.
    session_.Start(validatedAge_, cboSex->currentText().toStdString());
    // The question is fetched before the frame is raised, so the step shows it as soon as it comes
    // to the front.
    cmdNextQuestion_Click();
    bringStepToFront(Questions);
    cboAnswer_Option->setFocus();
}

void frmMain::cmdNextQuestion_Click() {
    modHeartAttack::RiskStep step;
    try {
        // The session takes the chosen index and returns a RiskStep holding either the next
        // question or the result.
        step = session_.NextQuestion(cboAnswer_Option->currentIndex());
    } catch (const std::out_of_range&) {
        // No answer of the list is chosen: the question stays on show, its score untouched, and
        // the press counts for nothing.
        return;
    }
    if (const auto* question = std::get_if<modHeartAttack::RiskQuestion>(&step)) {
        showQuestion(*question);
    } else {
        showResult(std::get<modHeartAttack::RiskResult>(step));
    }
}

void frmMain::showQuestion(const modHeartAttack::RiskQuestion& question) {
    lblQuestionNo->setText(qs(question.QuestionCaption));
    lblQuestion->setText(qs(question.QuestionText));
    // The old choices are cleared first, so each question shows only its own choices, preselected
    // at the session's SelectedIndex.
    cboAnswer_Option->clear();
    for (const auto& choice : question.Choices) {
        cboAnswer_Option->addItem(qs(choice));
    }
    cboAnswer_Option->setCurrentIndex(question.SelectedIndex);
}

void frmMain::showResult(const modHeartAttack::RiskResult& result) {
    lblResult->setText(qs(result.ResultText));
    bringStepToFront(Result);
    // The button that led here now lies covered; the focus goes where the user can see it.
    cmdMain->setFocus();
}

void frmMain::cmdMain_Click() {
    // Only the controls are reset here; the session restarts when cmdNext_Click next calls Start.
    txtAge->clear();
    cboSex->setCurrentIndex(0);
    bringStepToFront(PersonalDetails);
    txtAge->setFocus();
}

// The chosen frame is enabled before it is raised, so it is never on top and disabled.
void frmMain::bringStepToFront(Step step) {
    // The covered steps are switched off as well, so that neither Tab nor an access key can
    // reach a button the user cannot see.
    fraStep[step]->setEnabled(true);
    fraStep[step]->raise();
    for (QGroupBox* frame : fraStep) {
        if (frame != fraStep[step]) {
            frame->setEnabled(false);
        }
    }
}

// The children list includes every widget on the client, not just the frames; walking it from the
// end, the first step frame met is the one in front. The final return is reached only if none of
// the three frames is a child there.
frmMain::Step frmMain::stepInFront() const {
    // Siblings are kept in stacking order, the one in front last.
    const auto siblings = fraStep[0]->parentWidget()->children();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        for (int i = 0; i < 3; ++i) {
            if (*it == fraStep[i]) {
                return static_cast<Step>(i);
            }
        }
    }
    return PersonalDetails;
}

// The draw is scaled to 1..7 and rounded to nearest, half to even under the default mode. For
// example, 0.3 gives 2.8, rounds to 3 (odd) and raises lblCobrand; 0.25 gives 2.5, rounds to 2 and
// raises lblFullBrand; 0.95 gives 6.7, rounds to 7 and changes nothing.
void frmMain::CoBrand_Randomize() {
    const float r = services_.random.next();
    const float n = std::nearbyint(r * 6.0f + 1.0f);
    intCoBrandRandomNumber = static_cast<std::int16_t>(n);
    switch (intCoBrandRandomNumber) {
    case 2:
    case 4:
    case 6:
        lblFullBrand->raise();
        break;
    case 1:
    case 3:
    case 5:
        lblCobrand->raise();
        break;
    default:
        break;
    }
}

// A nonzero cancel from Form_Unload refuses the close; the Form_Unload shown leaves it at zero, so
// the close goes through.
void frmMain::closeEvent(QCloseEvent* event) {
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    event->setAccepted(cancel == 0);
}

// However the main window closes, the exit window takes over; the main window is then destroyed.
void frmMain::Form_Unload(std::int16_t& /*cancel*/) {
    // Has no parent, so it outlives this window, which deletes itself on close.
    auto* exitWindow = new frmNagScreen2(services_);
    exitWindow->show();
    // Checked while this window is still open, to tell whether the user closed it from here.
    if (isActiveWindow()) {
        // The exit window shows without taking the focus from other programs, but when the user
        // has just closed this window the focus passes on to the exit window, as it would to the
        // program's next window, so that Enter presses its Exit button.
        QTimer::singleShot(0, exitWindow, [exitWindow] { exitWindow->activateWindow(); });
    }
}

void frmMain::mnuExit_Click() {
    // Goes through closeEvent, so Exit also opens the exit window.
    close();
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
    // A fresh box every time, owned by no window; it deletes itself once closed, and until then
    // no other window takes input.
    auto* about = new frmAbout(services_.browser, services_.windows);
    // exec blocks in its own event loop until the box closes.
    about->exec();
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

} // namespace ui
