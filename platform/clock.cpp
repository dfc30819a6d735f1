#include "platform/clock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <time.h>

#include "platform/clock_source.h"

namespace {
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
// VRN_TEST_CLOCK_RATE slows the program's clock, its tick count and its
// calendar together (0.1 makes a 50 ms timer fire every 500 ms), so that
// whatever drives the program from outside can act between two ticks
// (tests/README.md). Unset, or out of (0, 1], the clock runs at its real
// rate.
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

class SystemClock : public vclock::Source {
public:
    uint32_t TickCount() override { return static_cast<uint32_t>(MonotonicMs()); }
    int64_t CalendarMs() override { return RealCalendarMs(); }
    void Sleep(uint32_t ms) override {
        struct timespec ts {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
        }
    }
};
constinit SystemClock systemClock;
constinit vclock::Source* source = &systemClock;
}  // namespace

namespace vclock {
void SetSource(Source* s) { source = s ? s : &systemClock; }
uint32_t TickCount() { return source->TickCount(); }
std::time_t CalendarSeconds() { return static_cast<std::time_t>(source->CalendarMs() / 1000); }
LocalDateTime LocalNow() { return FromMs(source->CalendarMs()); }
void Sleep(uint32_t ms) { source->Sleep(ms); }
}  // namespace vclock
