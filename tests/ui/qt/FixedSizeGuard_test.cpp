#include "ui/qt/FixedSizeGuard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QSize Unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
const QSize Fixed(300, 200);

// A window that, like a message box, sets its fixed size only as it shows.
class SizedOnShow : public QWidget {
protected:
    void showEvent(QShowEvent* event) override {
        setFixedSize(Fixed);
        QWidget::showEvent(event);
    }
};

class FixedSizeGuardTest : public testing::Test {
protected:
    FixedSizeGuardTest() { qApp->installEventFilter(&guard); }
    ~FixedSizeGuardTest() override { qApp->removeEventFilter(&guard); }

    static void show(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    ui::FixedSizeGuard guard;
};

TEST_F(FixedSizeGuardTest, AFixedSizeWindowMayTakeAnySizeItIsGiven) {
    QWidget fixedBefore;
    fixedBefore.setFixedSize(Fixed);
    SizedOnShow fixedAsItShows;
    for (QWidget* window : {&fixedBefore, static_cast<QWidget*>(&fixedAsItShows)}) {
        show(*window);
        // The window system sees no maximum, so a maximised size given to it is no fault; the
        // widget keeps its own limits.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window->windowHandle()->maximumSize() == Unbounded; }));
        EXPECT_EQ(window->maximumSize(), Fixed);
    }
}

TEST_F(FixedSizeGuardTest, AFixedSizeWindowGoesBackToNormalAndToItsSize) {
    QWidget window;
    window.setFixedSize(Fixed);
    show(window);

    for (const auto state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        window.windowHandle()->setWindowStates(state);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window.windowHandle()->windowStates() == Qt::WindowNoState &&
                   window.size() == Fixed;
        })) << "state "
            << state;
    }

    // As when the user drags the window's border, on a desktop that lets them.
    window.windowHandle()->resize(500, 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == Fixed; }));
}

TEST_F(FixedSizeGuardTest, AResizableWindowIsLeftAlone) {
    QWidget window;
    window.setMaximumSize(800, 600);
    window.resize(Fixed);
    show(window);
    window.windowHandle()->resize(500, 400);
    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTest::qWait(100); // nothing may change it back: a fixed wait
    EXPECT_EQ(window.windowHandle()->maximumSize(), QSize(800, 600));
    EXPECT_EQ(window.windowHandle()->windowStates(), Qt::WindowMaximized);
}

} // namespace
