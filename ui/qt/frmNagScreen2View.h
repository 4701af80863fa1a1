// The exit window on Qt: draws the controls of forms::frmNagScreen2 and hands their events to it.
#pragma once

#include "forms/frmNagScreen2.h"
#include "ui/qt/QtFormView.h"

#include <QWidget>

#include <memory>

namespace ui {

class frmNagScreen2View : public QWidget {
    Q_OBJECT
public:
    explicit frmNagScreen2View(forms::Services& services, QWidget* parent = nullptr);
    ~frmNagScreen2View() override;

    forms::frmNagScreen2& form() { return *form_; }
    const QtFormView& controls() const { return *view_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitTitle();

    std::unique_ptr<QtFormView> view_;
    std::unique_ptr<forms::frmNagScreen2> form_;
};

} // namespace ui
