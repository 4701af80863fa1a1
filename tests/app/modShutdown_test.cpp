/*
 * Checks the shutdown routine against real Qt widgets that note their name in a shared list when
 * they close, and that can run a callback from their own close handling. Each window deletes
 * itself after closing, so a test flushes the deferred deletions before it can see the list of
 * windows empty. The fixture deletes any window still listed when a test ends. The cases cover the
 * plain closing order, re-entry from a close handler, a window opened or destroyed while the list
 * is walked, and the safety net for when no window shows.
 */
#include "app/modShutdown.h"
#include "tests/fakes/Fakes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that notes its closing and may act from its own close handling.
class Window final : public QWidget {
public:
    Window(std::string name, std::vector<std::string>& closes, ui::OpenWindows& windows)
        : name_(std::move(name)), closes_(closes) {
        // Closing queues the widget's deletion; construction also registers the window and shows
        // it, so a new window is at once both listed and showing.
        setAttribute(Qt::WA_DeleteOnClose);
        windows.add(this);
        show();
    }
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override {
        // The name is noted before onClose runs, so windows that a re-entering call closes are
        // listed after this one.
        closes_.push_back(name_);
        if (onClose) {
            onClose();
        }
        QWidget::closeEvent(event);
    }

private:
    std::string name_;
    std::vector<std::string>& closes_;
};

class ShutdownTest : public testing::Test {
protected:
    ~ShutdownTest() override {
        for (QWidget* window : windows.live()) {
            delete window;
        }
    }
    Window* open(const std::string& name) { return new Window(name, closes, windows); }
    static void destroyClosedWindows() {
        // Runs the deletions that WA_DeleteOnClose queued; until then, closed windows stay in the
        // list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<std::string> closes;
    ui::OpenWindows windows;
    fakes::FakeProcessExit process;
    modShutdown::Shutdown shutdown{windows, process};
};

TEST_F(ShutdownTest, ClosesEveryWindowInOrderOfCreationThenEndsWithStatusZero) {
    open("first");
    open("second");
    open("third");

    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(process.statuses, std::vector{0});
    destroyClosedWindows();
    EXPECT_TRUE(windows.live().empty());
}

TEST_F(ShutdownTest, ReentryFromCloseHandlingClosesEachWindowOnceAndEndsOnce) {
    open("main");
    // The inner call started from this close skips main and exit window, closes about and ends the
    // process; the outer call then stops without a second exit.
    open("exit window")->onClose = [this] { shutdown.EndApplication(); };
    open("about");

    shutdown.EndApplication();
    // The second call finds the process already ended and must neither close anything nor exit
    // again.
    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"main", "exit window", "about"}));
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, ExitWindowAloneEndingTheApplicationFromItsOwnClose) {
    Window* exitWindow = open("exit window");
    exitWindow->onClose = [this] { shutdown.EndApplication(); };

    // Shutdown begins inside this window's own close, so the window must be closed only once.
    exitWindow->close(); // the close box: its close handling calls EndApplication

    EXPECT_EQ(closes, std::vector<std::string>{"exit window"});
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, WindowOpenedOrDestroyedWhileClosingIsHandled) {
    Window* doomed = nullptr;
    open("main")->onClose = [this, &doomed] {
        open("exit window");
        // Opening a window and deleting another from inside a close checks that the list is asked
        // afresh for each window: the new exit window is closed, and the deleted one never is.
        delete doomed;
    };
    doomed = open("doomed");

    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"main", "exit window"}));
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, EndsWhenNoWindowShowsAnyMore) {
    Window* main = open("main");
    Window* exitWindow = open("exit window");
    main->hide();
    // The exit window still shows, so nothing may end yet.
    shutdown.EndIfNoWindowShows();
    EXPECT_TRUE(process.statuses.empty());

    exitWindow->hide();
    shutdown.EndIfNoWindowShows();
    EXPECT_EQ(process.statuses, std::vector{0});
}

} // namespace
