// The main window on Qt: draws the controls of forms::frmMain and hands their events to it.
#pragma once

#include "forms/frmMain.h"
#include "ui/qt/QtFormView.h"

#include <QMainWindow>

#include <memory>

namespace ui {

class frmMainView : public QMainWindow {
    Q_OBJECT
public:
    frmMainView(forms::Services& services, modHeartAttack::RiskSession& session,
                QWidget* parent = nullptr);
    ~frmMainView() override;

    forms::frmMain& form() { return *form_; }
    const QtFormView& controls() const { return *view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();

    std::unique_ptr<QtFormView> view_;
    std::unique_ptr<forms::frmMain> form_;
};

} // namespace ui
