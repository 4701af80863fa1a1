#include "platform/qt/FlockInstanceLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using platform::FlockInstanceLock;
using Result = platform::InstanceLock::Result;

namespace {

// A lock path in a fresh folder, and child processes that are killed whatever the test does.
class InstanceLockTest : public testing::Test {
protected:
    InstanceLockTest() {
        char pattern[] = "/tmp/instance-lock-test-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        path = folder_ + "/App.lock";
        // Programs the holders start become this process's children when their holder dies, so
        // that they can be reaped here.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~InstanceLockTest() override {
        for (const pid_t pid : children_) {
            kill(pid);
        }
        for (const pid_t pid : strangers_) {
            kill(pid);
        }
        ::unlink(path.c_str());
        ::rmdir(folder_.c_str());
    }

    // Forks a process that takes the lock, runs `then` while holding it and waits to be killed.
    // Returns once the child holds the lock (or after five seconds at most), with what `then`
    // reported through the descriptor it was given.
    pid_t startHolder(std::string& report, void (*then)(int reportFd) = nullptr) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            FlockInstanceLock lock(path);
            if (lock.tryAcquire() != Result::Acquired) {
                ::_exit(1);
            }
            if (then) {
                then(fds[1]);
            }
            const char ready = 'L';
            (void)!::write(fds[1], &ready, 1);
            for (;;) {
                ::pause();
            }
        }
        children_.push_back(pid);
        ::close(fds[1]);
        report = readUntilReady(fds[0]);
        ::close(fds[0]);
        EXPECT_EQ(report.back(), 'L') << "the holder did not take the lock";
        report.pop_back();
        return pid;
    }
    pid_t startHolder() {
        std::string report;
        return startHolder(report);
    }

    // Reads up to the holder's ready mark, waiting five seconds at most for each character.
    static std::string readUntilReady(int fd) {
        std::string text;
        pollfd watched{fd, POLLIN, 0};
        while (::poll(&watched, 1, 5000) > 0) {
            char c = 0;
            if (::read(fd, &c, 1) != 1) {
                break;
            }
            text += c;
            if (c == 'L') {
                break;
            }
        }
        return text.empty() ? std::string(1, '\0') : text;
    }

    // A process a holder started; killed and reaped after the holders.
    void adopt(pid_t pid) { strangers_.push_back(pid); }

    static void kill(pid_t pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    std::string path;

private:
    std::string folder_;
    std::vector<pid_t> children_;
    std::vector<pid_t> strangers_;
};

TEST_F(InstanceLockTest, SecondLockIsRefusedUntilTheFirstIsGone) {
    auto first = std::make_unique<FlockInstanceLock>(path);
    FlockInstanceLock second(path);
    EXPECT_EQ(first->tryAcquire(), Result::Acquired);
    EXPECT_EQ(second.tryAcquire(), Result::HeldByAnother);
    first.reset();
    EXPECT_EQ(second.tryAcquire(), Result::Acquired);
}

TEST_F(InstanceLockTest, KilledHolderLeavesNoStaleLock) {
    const pid_t holder = startHolder();
    FlockInstanceLock lock(path);
    EXPECT_EQ(lock.tryAcquire(), Result::HeldByAnother);

    kill(holder);
    EXPECT_EQ(lock.tryAcquire(), Result::Acquired);
}

TEST_F(InstanceLockTest, ProgramStartedByTheHolderDoesNotKeepTheLock) {
    // The holder starts a long-lived program, as the application starts a browser, and reports
    // its process id. posix_spawn returns once the program runs.
    std::string report;
    const pid_t holder = startHolder(report, [](int reportFd) {
        char name[] = "sleep";
        char seconds[] = "60";
        char* argv[] = {name, seconds, nullptr};
        pid_t program = 0;
        if (::posix_spawnp(&program, "sleep", nullptr, nullptr, argv, environ) != 0) {
            ::_exit(2);
        }
        const std::string id = std::to_string(program);
        (void)!::write(reportFd, id.data(), id.size());
    });
    const pid_t program = static_cast<pid_t>(std::atol(report.c_str()));
    ASSERT_GT(program, 0);
    adopt(program);

    kill(holder);
    ASSERT_EQ(::kill(program, 0), 0) << "the started program should still run";
    FlockInstanceLock lock(path);
    EXPECT_EQ(lock.tryAcquire(), Result::Acquired);
}

TEST_F(InstanceLockTest, MissingFolderMakesTheLockUnavailable) {
    FlockInstanceLock lock(path + ".d/inside/App.lock");
    EXPECT_EQ(lock.tryAcquire(), Result::Unavailable);
    FlockInstanceLock unnamed("");
    EXPECT_EQ(unnamed.tryAcquire(), Result::Unavailable);
}

} // namespace
