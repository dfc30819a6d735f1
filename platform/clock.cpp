#include "platform/clock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <time.h>

#include "platform/timers.h"

namespace {
struct Frozen {
    bool on = false;
    uint32_t tick = 0;
    int64_t calendarMs = 0;
};
Frozen& F() {
    static Frozen f;
    return f;
}
LocalDateTime FromMs(int64_t ms) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    struct tm tm {};
    localtime_r(&secs, &tm);
    LocalDateTime d;
    d.Year = tm.tm_year + 1900;
    d.Month = tm.tm_mon + 1;
    d.Day = tm.tm_mday;
    d.Hour = tm.tm_hour;
    d.Minute = tm.tm_min;
    d.Second = tm.tm_sec;
    d.Millisecond = static_cast<int>(ms % 1000);
    d.DayOfWeek = tm.tm_wday;
    return d;
}
// The one test switch of the programs (see tests/README.md):
// VRN_TEST_CLOCK_RATE slows the program's clock for end-to-end tests (0.1
// makes a 50 ms timer fire every 500 ms), so a test can act between two
// ticks. Unset, or out of (0, 1], the clock runs at its real rate.
double ClockRate() {
    static const double rate = [] {
        const char* v = std::getenv("VRN_TEST_CLOCK_RATE");
        double r = v ? std::atof(v) : 1.0;
        return r > 0 && r <= 1 ? r : 1.0;
    }();
    return rate;
}
uint64_t MonotonicMs() {
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    if (ClockRate() == 1.0) return ms;
    static const uint64_t base = ms;
    return base + static_cast<uint64_t>(static_cast<double>(ms - base) * ClockRate());
}
// The calendar slows with the tick count, so that the two keep in step
// (the practice clock checks one against the other).
int64_t RealCalendarMs() {
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    if (ClockRate() == 1.0) return ms;
    static const int64_t base = ms;
    return base + static_cast<int64_t>(static_cast<double>(ms - base) * ClockRate());
}
}  // namespace

namespace vclock {
uint32_t TickCount() {
    if (F().on) return F().tick;
    return static_cast<uint32_t>(MonotonicMs());
}
std::time_t CalendarSeconds() {
    if (F().on) return static_cast<std::time_t>(F().calendarMs / 1000);
    return static_cast<std::time_t>(RealCalendarMs() / 1000);
}
LocalDateTime LocalNow() { return FromMs(F().on ? F().calendarMs : RealCalendarMs()); }
uint64_t HighResolutionCount() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
void Sleep(uint32_t ms) {
    if (F().on) {
        SetTickCount(F().tick + ms);
        return;
    }
    struct timespec ts {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
void Freeze(uint32_t tickCount, std::time_t calendarSeconds) {
    F().on = true;
    F().tick = tickCount;
    F().calendarMs = static_cast<int64_t>(calendarSeconds) * 1000;
}
void Unfreeze() { F().on = false; }
bool IsFrozen() { return F().on; }
void SetTickCount(uint32_t tickCount) {
    int32_t delta = static_cast<int32_t>(tickCount - F().tick);
    F().tick = tickCount;
    F().calendarMs += delta;
}
void SetCalendarSeconds(std::time_t seconds) { F().calendarMs = static_cast<int64_t>(seconds) * 1000; }
void Advance(uint32_t ms) {
    uint32_t target = F().tick + ms;
    while (vtimers::FireOneDueBy(target)) {
    }
    SetTickCount(target);
}
}  // namespace vclock
