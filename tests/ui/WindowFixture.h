// What every window test needs: the platform fakes bundled as the services a window is handed,
// and the ways a test reaches a window as a user does.
#pragma once

#include "tests/fakes/Fakes.h"
#include "ui/Services.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace fakes {

struct FakeServices {
    FakeServices() = default;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;
    ~FakeServices() {
        for (QWidget* window : windows.live()) {
            delete window;
        }
    }

    FakeMessageBoxes messages;
    FakeBrowser browser;
    ScriptedRandom random;
    FixedClock clock;
    ui::OpenWindows windows;
    int endCalls = 0; // calls of the end-application routine
    ui::Services services{messages, browser, random, clock, windows, [this] { ++endCalls; }};
};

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

} // namespace fakes
