// Any of the program's windows on Qt: the window its design calls for, the design's controls on
// it, and every event of them that the window's behaviour answers handed to that behaviour.
#pragma once

#include "forms/Form.h"
#include "ui/qt/QtFormView.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace ui {

// Lives as long as its window: it is a child of the window's widget, which deletes itself once
// closed.
class QtFormWindow final : public QObject {
    Q_OBJECT
public:
    // Makes the window's behaviour on the window's view.
    using FormMaker = std::function<std::unique_ptr<forms::Form>(forms::FormView&)>;

    // Creates the window of `design`, not yet shown: a main window with a menu bar where the
    // design has menus, a dialog where it has a dialog's border, a plain window otherwise. Makes
    // its behaviour with `makeForm` and loads it.
    static QtFormWindow& create(const forms::FormDesign& design, const FormMaker& makeForm);
    ~QtFormWindow() override;

    // The window's widget: a QMainWindow, a QDialog or a plain QWidget.
    QWidget& widget() const;
    forms::Form& form() const { return *form_; }
    template <typename Behaviour> Behaviour& form() const {
        return dynamic_cast<Behaviour&>(*form_);
    }
    const QtFormView& controls() const { return *view_; }

    // The window that `widget`, a top-level widget, stands for; nullptr for a widget that stands
    // for none.
    static QtFormWindow* of(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtFormWindow(QWidget& widget, const forms::FormDesign& design, const FormMaker& makeForm);

    void connectEvents();
    void connectClick(forms::ControlId control);
    // Runs `handle`, one event's handling, at the event boundary: a failure ends there.
    template <typename Handling> bool handleEvent(Handling&& handle);

    const forms::FormDesign& design_;
    std::unique_ptr<QtFormView> view_;
    std::unique_ptr<forms::Form> form_;
};

} // namespace ui
