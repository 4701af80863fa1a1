// What every Qt window test needs: the platform fakes bundled as the services a window is handed,
// the real window factory, the program's windows made as the factory makes them, and the ways a
// test reaches a window as a user does.
#pragma once

#include "forms/Services.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"
#include "tests/fakes/Fakes.h"
#include "ui/qt/QtFormView.h"
#include "ui/qt/QtFormWindow.h"
#include "ui/qt/QtWindowFactory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace fakes {

struct FakeServices {
    FakeServices() { factory.setServices(services); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;
    // The windows left open by a test are destroyed with it.
    // Deleting one window may delete others of the list (its menus, its list boxes' pop-ups).
    ~FakeServices() {
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            windows.append(window);
        }
        for (const QPointer<QWidget>& window : windows) {
            if (window && window->testAttribute(Qt::WA_DeleteOnClose) &&
                !window->inherits("QMenu")) {
                delete window.data();
            }
        }
    }

    // The program's windows as the factory makes them, not yet shown. Each deletes itself once
    // closed.
    ui::QtFormWindow* openMainWindow(modHeartAttack::RiskSession& session) {
        return &ui::QtFormWindow::create(forms::frmMain::Design(), [&](forms::FormView& view) {
            return std::make_unique<forms::frmMain>(view, services, session);
        });
    }
    ui::QtFormWindow* openAbout() {
        return &ui::QtFormWindow::create(forms::frmAbout::Design(), [&](forms::FormView& view) {
            return std::make_unique<forms::frmAbout>(view, services);
        });
    }
    ui::QtFormWindow* openExitWindow() {
        return &ui::QtFormWindow::create(
            forms::frmNagScreen2::Design(), [&](forms::FormView& view) {
                return std::make_unique<forms::frmNagScreen2>(view, services);
            });
    }

    FakeMessageBoxes messages;
    FakeBrowser browser;
    ScriptedRandom random;
    FixedClock clock;
    modShutdown::OpenWindows windows;
    ui::QtWindowFactory factory;
    int endCalls = 0; // calls of the end-application routine
    forms::Services services{
        messages, browser, random, clock, windows, factory, [this] { ++endCalls; }};
};

// The widget (or menu, or action) that stands for a control of a window.
template <typename T> T* at(const ui::QtFormWindow* window, forms::ControlId control) {
    T* object = window->controls().template control<T>(control);
    EXPECT_NE(object, nullptr) << "control " << control;
    return object;
}

// The window that a top-level widget named `name` stands for, if one is on screen.
inline ui::QtFormWindow* shownWindow(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible()) {
            return ui::QtFormWindow::of(top);
        }
    }
    return nullptr;
}

// A left click on whatever lies in front at the middle of `widget`, delivered through the
// native window as a user's click is.
inline void clickOnScreen(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// Windows close with deleteLater(); this destroys them now.
inline void destroyClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Of `siblings`, the one that lies in front on screen (siblings are kept in stacking order).
inline QWidget* inFront(std::initializer_list<QWidget*> siblings) {
    const auto children = (*siblings.begin())->parentWidget()->children();
    QWidget* front = nullptr;
    qsizetype frontIndex = -1;
    for (QWidget* sibling : siblings) {
        if (children.indexOf(sibling) > frontIndex) {
            frontIndex = children.indexOf(sibling);
            front = sibling;
        }
    }
    return front;
}

} // namespace fakes
