#include "ui/qt/frmNagScreen2View.h"

#include "ui/qt/ClickableLabel.h"
#include "ui/qt/WindowLook.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace ui {

using forms::frmNagScreen2;

frmNagScreen2View::frmNagScreen2View(forms::Services& services, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = std::make_unique<QtFormView>(*this, *this, frmNagScreen2::Design());
    form_ = std::make_unique<frmNagScreen2>(*view_, services);

    // A long title runs under the promotion panel rather than over it.
    view_->control<QLabel>(frmNagScreen2::lblNagScreen2Caption)
        ->stackUnder(view_->control<QWidget>(frmNagScreen2::Frame6));
    view_->setFocus(frmNagScreen2::cmdClose);
    for (const auto box :
         {frmNagScreen2::txtMessage, frmNagScreen2::txtFriendName, frmNagScreen2::txtFriendEmail,
          frmNagScreen2::txtEmail, frmNagScreen2::txtName}) {
        view_->control<QWidget>(box)->installEventFilter(this);
    }
    frmNagScreen2* form = form_.get();
    for (const auto box : {frmNagScreen2::txtEmail, frmNagScreen2::txtFriendEmail}) {
        view_->watchKeys(box, [form, box](std::int16_t& key) {
            form->Handle(box, forms::Event::KeyPress, key);
        });
    }

    connect(view_->control<QPushButton>(frmNagScreen2::Check1), &QPushButton::toggled, this,
            [form] { form->Check1_Click(); });
    connect(view_->control<ClickableLabel>(frmNagScreen2::lblGoToHome), &ClickableLabel::clicked,
            this, [form] { form->lblGoToHome_Click(); });
    connect(view_->control<QPushButton>(frmNagScreen2::cmdClose), &QPushButton::clicked, this,
            [form] { form->cmdClose_Click(); });
    connect(view_->control<QPushButton>(frmNagScreen2::cmdSubmit), &QPushButton::clicked, this,
            [form] { form->cmdSubmit_Click(); });
    centreOnScreen(this);

    form_->Form_Load();
    fitTitle();
}

frmNagScreen2View::~frmNagScreen2View() = default;

// Where the installed stand-in for the title font runs wider than the original, the title is set a
// little smaller so that it ends before the promotion panel.
void frmNagScreen2View::fitTitle() {
    auto* title = view_->control<QLabel>(frmNagScreen2::lblNagScreen2Caption);
    const int panelLeft = view_->control<QWidget>(frmNagScreen2::Frame6)->x();
    QFont titleFont = title->font();
    while (title->geometry().right() >= panelLeft - 4 && titleFont.pointSizeF() > 10) {
        titleFont.setPointSizeF(titleFont.pointSizeF() - 1);
        title->setFont(titleFont);
        title->adjustSize();
    }
}

void frmNagScreen2View::closeEvent(QCloseEvent* event) {
    form_->Form_Unload();
    event->accept();
}

bool frmNagScreen2View::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Switching to another program or opening a menu or message box leaves the focus where
        // it was inside this window: the boxes see no change then.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return false;
        }
        form_->Handle(view_->controlOf(watched),
                      type == QEvent::FocusIn ? forms::Event::GotFocus : forms::Event::LostFocus);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
