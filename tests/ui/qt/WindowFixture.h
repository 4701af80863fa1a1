// What every Qt window test needs: the platform fakes bundled as the services a window is handed,
// the real window factory, and the ways a test reaches a window as a user does.
#pragma once

#include "forms/Services.h"
#include "tests/fakes/Fakes.h"
#include "ui/qt/QtFormView.h"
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

// The widget (or menu, or action) that stands for a control of a window's view.
template <typename T, typename View> T* at(View* view, forms::ControlId control) {
    T* object = view->controls().template control<T>(control);
    EXPECT_NE(object, nullptr) << "control " << control;
    return object;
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
