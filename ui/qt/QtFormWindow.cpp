#include "ui/qt/QtFormWindow.h"

#include "forms/EventBoundary.h"
#include "ui/qt/ClickableLabel.h"
#include "ui/qt/WindowLook.h"

#include <QAction>
#include <QDialog>
#include <QFocusEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

using forms::ControlKind;
using forms::Event;

// A menu, or an entry of the menu bar itself.
bool hasMenuBar(const forms::FormDesign& design) {
    return std::any_of(design.controls.begin(), design.controls.end(), [](const auto& control) {
        return control.kind == ControlKind::Menu ||
               (control.kind == ControlKind::MenuEntry && control.parent == forms::TheWindow);
    });
}

QWidget* makeWidget(const forms::FormDesign& design) {
    QWidget* widget = nullptr;
    if (hasMenuBar(design)) {
        widget = new QMainWindow;
    } else if (design.border == forms::Border::FixedDialog) {
        widget = new QDialog;
    } else {
        widget = new QWidget;
    }
    widget->setAttribute(Qt::WA_DeleteOnClose);
    return widget;
}

} // namespace

QtFormWindow& QtFormWindow::create(const forms::FormDesign& design, const FormMaker& makeForm) {
    // A window that fails to come about goes with its widget.
    std::unique_ptr<QWidget> widget(makeWidget(design));
    auto* window = new QtFormWindow(*widget, design, makeForm);
    widget.release();
    return *window;
}

// The window object is a child of the widget made before any control: when the widget is
// deleted, the behaviour goes before the controls do, and no control's end reaches it.
QtFormWindow::QtFormWindow(QWidget& widget, const forms::FormDesign& design,
                           const FormMaker& makeForm)
    : QObject(&widget), design_(design) {
    setObjectName(QStringLiteral("formWindow"));
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&widget)) {
        QMenuBar* bar = mainWindow->menuBar();
        bar->setObjectName(QStringLiteral("menuBar"));
        auto* client = new QWidget(mainWindow);
        client->setObjectName(QStringLiteral("client"));
        mainWindow->setCentralWidget(client);
        view_ = std::make_unique<QtFormView>(widget, *client, design, bar);
    } else {
        view_ = std::make_unique<QtFormView>(widget, widget, design);
    }
    form_ = makeForm(*view_);
    connectEvents();
    widget.installEventFilter(this);
    // A main window takes the size of its menu bar and client.
    if (QLayout* layout = widget.layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        widget.adjustSize();
    }
    centreOnScreen(&widget);

    handleEvent([this] { form_->Form_Load(); });
}

QtFormWindow::~QtFormWindow() = default;

QWidget& QtFormWindow::widget() const {
    return *static_cast<QWidget*>(parent());
}

QtFormWindow* QtFormWindow::of(const QWidget* widget) {
    return widget ? widget->findChild<QtFormWindow*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

template <typename Handling> bool QtFormWindow::handleEvent(Handling&& handle) {
    return forms::atEventBoundary(std::forward<Handling>(handle));
}

void QtFormWindow::connectEvents() {
    for (forms::ControlId control = 0;
         control < static_cast<forms::ControlId>(design_.controls.size()); ++control) {
        if (form_->handles(control, Event::Click)) {
            connectClick(control);
        }
        if (form_->handles(control, Event::KeyPress)) {
            // A character whose handling failed is not typed.
            view_->watchKeys(control, [this, control](std::int16_t& keyAscii) {
                if (!handleEvent([&] { form_->handle(control, Event::KeyPress, keyAscii); })) {
                    keyAscii = 0;
                }
            });
        }
        if (form_->handles(control, Event::GotFocus) || form_->handles(control, Event::LostFocus)) {
            view_->object(control)->installEventFilter(this);
        }
    }
}

void QtFormWindow::connectClick(forms::ControlId control) {
    const auto click = [this, control] {
        handleEvent([this, control] { form_->handle(control, Event::Click); });
    };
    QObject* object = view_->object(control);
    switch (design_.controls[static_cast<std::size_t>(control)].kind) {
    case ControlKind::Button:
        connect(static_cast<QPushButton*>(object), &QPushButton::clicked, this, click);
        return;
    case ControlKind::PushToggle:
        // Pressed or released, by the user or by the behaviour itself.
        connect(static_cast<QPushButton*>(object), &QPushButton::toggled, this, click);
        return;
    case ControlKind::LinkLabel:
        connect(static_cast<ClickableLabel*>(object), &ClickableLabel::clicked, this, click);
        return;
    case ControlKind::MenuEntry:
        connect(static_cast<QAction*>(object), &QAction::triggered, this, click);
        return;
    default:
        break;
    }
    throw std::logic_error("a click on " + std::string(design_.name) + "." +
                           std::string(design_.controls[static_cast<std::size_t>(control)].name) +
                           ", which cannot be clicked");
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::Close && watched == parent()) {
        // Nothing keeps the window open: it closes once its behaviour has unloaded.
        handleEvent([this] { form_->Form_Unload(); });
        return false;
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Switching to another program or opening a menu or message box leaves the focus where
        // it was inside this window: the controls see no change then.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return false;
        }
        const forms::ControlId control = view_->controlOf(watched);
        if (control != forms::NoControl) {
            handleEvent([this, control, type] {
                form_->handle(control,
                              type == QEvent::FocusIn ? Event::GotFocus : Event::LostFocus);
            });
        }
    }
    return false;
}

} // namespace ui
