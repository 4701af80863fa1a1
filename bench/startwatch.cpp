// Starts a program and times its first window from X events: when the server maps the first
// top-level window of the started process, and when the first drawing lands in it (the first
// DAMAGE notification). Then reads the program's peak resident memory and ends it.
//
// Usage: startwatch [--timeout SECONDS] [--settle MILLISECONDS] [--own] [--quiet MILLISECONDS]
//                   -- PROGRAM [ARGUMENTS...]
// Prints one line:  map_ms=... paint_ms=... [drawn_ms=...] hwm_kb=... maxrss_kb=... title=...
// Times are milliseconds from just before exec. Exit status: 0 measured, 1 failed, 2 usage.
//
//   --own     only a window whose _NET_WM_PID is the started process counts; without it a window
//             with no _NET_WM_PID counts too (a window manager's frames have none)
//   --quiet   waits until no drawing has landed in the window for that long, and reports the last
//             drawing before then as drawn_ms: when the window is drawn completely. For programs
//             whose first drawing is not their own (wine copies the window's frame and menu bar to
//             the screen when it maps the window, before the program paints its client area).
//
// Top-level windows are created as children of the root window, so selecting SubstructureNotify
// on the root reports their creation. A damage object is made for every new top-level window as
// soon as it is created, well before the program can draw into it, and the window's own
// StructureNotify reports its mapping also after a window manager has put it into a frame.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A window may be gone before a request about it arrives; that is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// The window's _NET_WM_PID, or 0 when it has none.
long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

std::string windowTitle(Display* display, Window window) {
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    } else {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// A field of /proc/<pid>/status in kilobytes, or -1.
long statusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// SIGTERM, then SIGKILL if the program has not ended within a second. Returns its peak
// resident memory as the kernel accounted it, in kilobytes.
long endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    rusage usage{};
    int status = 0;
    const double deadline = now() + 1000;
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    return usage.ru_maxrss;
}

int usage() {
    std::fprintf(stderr, "usage: startwatch [--timeout SECONDS] [--settle MILLISECONDS] [--own] "
                         "[--quiet MILLISECONDS] -- PROGRAM [ARGUMENTS...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    double timeoutMs = 20000;
    double settleMs = 200;
    double quietMs = -1;
    bool ownOnly = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (option == "--own") {
            ownOnly = true;
            continue;
        }
        if (first + 1 >= argc) {
            return usage();
        }
        if (option == "--timeout") {
            timeoutMs = std::atof(argv[++first]) * 1000;
        } else if (option == "--settle") {
            settleMs = std::atof(argv[++first]);
        } else if (option == "--quiet") {
            quietMs = std::atof(argv[++first]);
        } else {
            return usage();
        }
    }
    if (first >= argc) {
        return usage();
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startwatch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startwatch: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const int connection = ConnectionNumber(display);
    fcntl(connection, F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // The child sends its start time through the pipe, taken just before exec.
    int startPipe[2];
    if (pipe2(startPipe, O_CLOEXEC) != 0) {
        std::perror("startwatch: pipe");
        return 1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startwatch: fork");
        return 1;
    }
    if (pid == 0) {
        const double start = now();
        if (write(startPipe[1], &start, sizeof start) != sizeof start) {
            _exit(127);
        }
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "startwatch: cannot start %s: %s\n", argv[first],
                     std::strerror(errno));
        _exit(127);
    }
    close(startPipe[1]);
    double start = 0;
    if (read(startPipe[0], &start, sizeof start) != sizeof start) {
        std::fprintf(stderr, "startwatch: the child did not start\n");
        return 1;
    }
    close(startPipe[0]);

    std::set<Window> created;
    Window shown = None;
    std::string title;
    double mapped = -1;
    double painted = -1;
    double drawn = -1;
    const double deadline = start + timeoutMs;
    double settled = 0;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double at = now();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                created.insert(window);
                XDamageCreate(display, window,
                              quietMs >= 0 ? XDamageReportRawRectangles : XDamageReportNonEmpty);
                XSelectInput(display, window, StructureNotifyMask);
                XFlush(display);
            } else if (event.type == MapNotify && shown == None && !event.xmap.override_redirect &&
                       created.count(event.xmap.window) != 0) {
                const long owner = windowPid(display, event.xmap.window);
                if (owner == pid || (owner == 0 && !ownOnly)) {
                    shown = event.xmap.window;
                    mapped = at - start;
                    title = windowTitle(display, shown);
                }
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (damage.drawable == shown && painted < 0) {
                    painted = at - start;
                    settled = at + settleMs;
                }
                if (damage.drawable == shown && quietMs >= 0) {
                    drawn = at - start;
                    settled = std::max(settled, at + quietMs);
                }
            }
        }
        const double current = now();
        if (painted >= 0 && current >= settled) {
            break;
        }
        int status = 0;
        if (painted < 0 && waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startwatch: %s ended (%s %d) before its window showed\n",
                         argv[first], WIFEXITED(status) ? "exit status" : "signal",
                         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            return 1;
        }
        if (current >= deadline) {
            endProgram(pid);
            std::fprintf(stderr, "startwatch: no window of %s was %s in time\n", argv[first],
                         shown == None ? "mapped"
                         : painted < 0 ? "painted"
                                       : "drawn completely");
            return 1;
        }
        const double until = painted >= 0 ? settled : deadline;
        // Wakes for X events; the short cap notices a program that ends without a window.
        pollfd wait{connection, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(std::min(until - current, 50.0)) + 1);
    }

    const long peak = statusKilobytes(pid, "VmHWM");
    const long maxrss = endProgram(pid);
    if (peak < 0) {
        std::fprintf(stderr, "startwatch: %s ended before its memory could be read\n", argv[first]);
        return 1;
    }
    std::string quoted;
    for (const char c : title) {
        quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    }
    std::printf("map_ms=%.3f paint_ms=%.3f", mapped, painted);
    if (quietMs >= 0) {
        std::printf(" drawn_ms=%.3f", drawn);
    }
    std::printf(" hwm_kb=%ld maxrss_kb=%ld title=\"%s\"\n", peak, maxrss, quoted.c_str());
    XCloseDisplay(display);
    return 0;
}
