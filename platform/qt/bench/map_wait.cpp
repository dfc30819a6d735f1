// Starts a program and prints the milliseconds from its start to the map of
// its first top-level window, told by the X server's MapNotify: nothing
// polls, so the measurement costs the program nothing.
// usage: bench_map_wait PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double Ms(const timespec& a, const timespec& b) {
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
}

// The process that made the window, from _NET_WM_PID; -1 when it is not said.
long WindowPid(Display* d, Window w, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Reads one 32-bit CARDINAL item, which Xlib returns as an unsigned long, hence the cast. Any
    // other type, format or count leaves the result at -1.
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 2;
    }
    // Keeps the X connection's descriptor out of the program that execvp starts below.
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // The root-window selection reaches the server before the fork, so no map by the child can
    // slip past it.
    XSync(d, False);
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);

    timespec start {}, mapped {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        // A failed exec exits with 127, which the wait loop reports as an end without a window.
        _exit(127);
    }
    if (child < 0) return 2;

    bool seen = false;
    int waitedMs = 0;
    while (!seen && waitedMs < 30000) {
        if (!XPending(d)) {
            pollfd p {ConnectionNumber(d), POLLIN, 0};
            // Only timed-out polls add to waitedMs, so the 30 s limit counts idle time only.
            if (poll(&p, 1, 100) == 0) waitedMs += 100;
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "%s: %s ended without a window\n", argv[0], argv[1]);
                return 1;
            }
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        timespec now {};
        // The time is taken as soon as the event is read, before the checks below.
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (e.type != MapNotify || e.xmap.override_redirect) continue;
        // Windows of other processes are skipped, and so are windows that carry no _NET_WM_PID.
        if (WindowPid(d, e.xmap.window, pidAtom) != child) continue;
        mapped = now;
        seen = true;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    if (!seen) {
        std::fprintf(stderr, "%s: no window of %s within 30 s\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%.1f\n", Ms(start, mapped));
    return 0;
}
