/*
 * Tests modShutdown::Shutdown, which closes each window registered in an OpenWindows list and then
 * ends the process once with status 0, as recorded by FakeProcessExit. Test windows register on
 * construction, leave the list on destruction and may run a handler during their own close. The
 * cases cover reentry, windows created or destroyed mid-close, a close that throws, and ending
 * once no window shows.
 */
#include "shell/modShutdown.h"
#include "tests/fakes/Fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that notes its closing and may act from its own close handling. As on screen, a window
// that is already closing is not closed again, and a closed window no longer shows.
class Window final : public modShutdown::Window {
public:
    Window(std::string name, std::vector<std::string>& closes, modShutdown::OpenWindows& windows)
        : name_(std::move(name)), closes_(closes), windows_(windows) {
        windows_.add(*this);
    }
    ~Window() { windows_.remove(*this); }

    // closing_ is set before onClose runs, so a handler that ends the application and comes back
    // here returns at once instead of recording this window twice.
    void closeWindow() override {
        if (closing_) {
            return;
        }
        closing_ = true;
        closes_.push_back(name_);
        if (onClose) {
            onClose();
        }
        // Stops showing only when the handler returned normally; a throwing handler leaves the
        // window showing.
        showing = false;
    }
    bool isShowing() const override { return showing; }

    std::function<void()> onClose;
    bool showing = true;

private:
    std::string name_;
    std::vector<std::string>& closes_;
    modShutdown::OpenWindows& windows_;
    bool closing_ = false;
};

class ShutdownTest : public testing::Test {
protected:
    // emplace_back constructs the window in place, which registers it; the returned pointer stays
    // valid until destroy.
    Window* open(const std::string& name) { return &open_.emplace_back(name, closes, windows); }
    void destroy(Window* window) {
        open_.remove_if([window](const Window& open) { return &open == window; });
    }

    std::vector<std::string> closes;
    modShutdown::OpenWindows windows;
    fakes::FakeProcessExit process;
    modShutdown::Shutdown shutdown{windows, process};
    // A std::list, so that opening windows never moves the ones already registered by address.
    std::list<Window> open_;
};

TEST_F(ShutdownTest, ClosesEveryWindowInOrderOfCreationThenEndsWithStatusZero) {
    open("first");
    open("second");
    open("third");

    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(process.statuses, std::vector{0});
    EXPECT_TRUE(shutdown.ended());
}

TEST_F(ShutdownTest, ReentryFromCloseHandlingClosesEachWindowOnceAndEndsOnce) {
    open("main");
    // This window's close calls EndApplication again in the middle of shutdown; neither that
    // nested call nor the test's second call may close anything more or exit a second time.
    open("exit window")->onClose = [this] { shutdown.EndApplication(); };
    open("about");

    shutdown.EndApplication();
    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"main", "exit window", "about"}));
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, ExitWindowAloneEndingTheApplicationFromItsOwnClose) {
    Window* exitWindow = open("exit window");
    exitWindow->onClose = [this] { shutdown.EndApplication(); };

    exitWindow->closeWindow(); // the close box: its close handling calls EndApplication

    EXPECT_EQ(closes, std::vector<std::string>{"exit window"});
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, WindowOpenedOrDestroyedWhileClosingIsHandled) {
    Window* doomed = nullptr;
    // While main closes, it opens a new window and destroys one not yet closed: the new one must
    // still be closed and the destroyed one skipped.
    open("main")->onClose = [this, &doomed] {
        open("exit window");
        destroy(doomed);
    };
    doomed = open("doomed");

    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"main", "exit window"}));
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, AWindowThatFailsToCloseDoesNotKeepTheOthersOpen) {
    // The throw comes after "main" has been recorded in closes, so the list still shows that its
    // close was attempted.
    open("main")->onClose = [] { throw std::runtime_error("refused"); };
    open("exit window");

    shutdown.EndApplication();

    EXPECT_EQ(closes, (std::vector<std::string>{"main", "exit window"}));
    EXPECT_EQ(process.statuses, std::vector{0});
}

TEST_F(ShutdownTest, DestroyedWindowsLeaveTheList) {
    Window* main = open("main");
    for (int i = 0; i < 3; ++i) {
        destroy(open("about"));
    }
    EXPECT_EQ(windows.live(), std::vector<modShutdown::Window*>{main});
}

TEST_F(ShutdownTest, EndsWhenNoWindowShowsAnyMore) {
    Window* main = open("main");
    Window* exitWindow = open("exit window");
    // A single window still showing keeps the process running; the exit comes only once the last
    // window hides.
    main->showing = false;
    shutdown.endIfNoWindowShows();
    EXPECT_TRUE(process.statuses.empty());

    exitWindow->showing = false;
    shutdown.endIfNoWindowShows();
    EXPECT_EQ(process.statuses, std::vector{0});
}

} // namespace
