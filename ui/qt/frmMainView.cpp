/*
 * Builds the main window by hand as a self-deleting QMainWindow: its menu bar takes the menus and
 * a central client widget takes the other controls. A frmMain behaviour is created on that view,
 * and each button, menu entry and link label is wired to one of its handler methods. Loading runs
 * last, once every control and connection exists; closing unloads the behaviour first.
 */
#include "ui/qt/frmMainView.h"

#include "ui/qt/ClickableLabel.h"
#include "ui/qt/WindowLook.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace ui {

using forms::frmMain;

frmMainView::frmMainView(forms::Services& services, modHeartAttack::RiskSession& session,
                         QWidget* parent)
    : QMainWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The view must exist before the behaviour that is built on it; form_ is declared after view_,
    // so it is also destroyed first.
    view_ = std::make_unique<QtFormView>(*this, *client, frmMain::Design(), bar);
    form_ = std::make_unique<frmMain>(*view_, services, session);

    connectHandlers();
    frmMain* form = form_.get();
    view_->watchKeys(frmMain::txtAge, [form](std::int16_t& key) { form->txtAge_KeyPress(key); });
    // The fixed-size constraint makes the window exactly the size of its menu bar and client, and
    // adjustSize applies it before centring reads the frame.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centreOnScreen(this);

    form_->Form_Load();
}

frmMainView::~frmMainView() = default;

void frmMainView::connectHandlers() {
    frmMain* form = form_.get();
    // Each helper connects a control's signal, through the widget type its kind uses, to a
    // member-function pointer, with this as context so the connections end with the window.
    auto onClick = [this, form](frmMain::Control control, void (frmMain::*handler)()) {
        connect(view_->control<QPushButton>(control), &QPushButton::clicked, this,
                [form, handler] { (form->*handler)(); });
    };
    onClick(frmMain::cmdNext, &frmMain::cmdNext_Click);
    onClick(frmMain::cmdNextQuestion, &frmMain::cmdNextQuestion_Click);
    onClick(frmMain::cmdMain, &frmMain::cmdMain_Click);

    auto onChoose = [this, form](frmMain::Control control, void (frmMain::*handler)()) {
        connect(view_->control<QAction>(control), &QAction::triggered, this,
                [form, handler] { (form->*handler)(); });
    };
    onChoose(frmMain::mnuExit, &frmMain::mnuExit_Click);
    onChoose(frmMain::mnuOnline, &frmMain::mnuOnline_Click);
    onChoose(frmMain::mnuVisit, &frmMain::mnuVisit_Click);
    onChoose(frmMain::mnuUpdate, &frmMain::mnuUpdate_Click);
    onChoose(frmMain::mnuAbout, &frmMain::mnuAbout_Click);
    onChoose(frmMain::mnuDonate, &frmMain::mnuDonate_Click);
    onChoose(frmMain::mnuMakeMoney, &frmMain::mnuMakeMoney_Click);

    auto onLink = [this, form](frmMain::Control control, void (frmMain::*handler)()) {
        connect(view_->control<ClickableLabel>(control), &ClickableLabel::clicked, this,
                [form, handler] { (form->*handler)(); });
    };
    onLink(frmMain::Label14, &frmMain::Label14_Click);
    onLink(frmMain::lblCobrand, &frmMain::lblCobrand_Click);
    onLink(frmMain::lblFullBrand, &frmMain::lblFullBrand_Click);
}

void frmMainView::closeEvent(QCloseEvent* event) {
    form_->Form_Unload();
    // Accepting lets the close go on, and WA_DeleteOnClose then deletes the window.
    event->accept();
}

} // namespace ui
