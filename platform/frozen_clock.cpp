#include "platform/frozen_clock.h"

#include "platform/clock.h"
#include "platform/clock_source.h"
#include "platform/timers.h"

namespace {
class FrozenClock : public vclock::Source {
public:
    uint32_t TickCount() override { return tick; }
    int64_t CalendarMs() override { return calendarMs; }
    // The wait happens inside whatever is running: timers do not fire.
    void Sleep(uint32_t ms) override { vclock::SetTickCount(tick + ms); }
    bool on = false;
    uint32_t tick = 0;
    int64_t calendarMs = 0;
};
FrozenClock& F() {
    static FrozenClock f;
    return f;
}
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }
}  // namespace

namespace vclock {
void Freeze(uint32_t tickCount, std::time_t calendarSeconds) {
    F().on = true;
    F().tick = tickCount;
    F().calendarMs = static_cast<int64_t>(calendarSeconds) * 1000;
    SetSource(&F());
}
void Unfreeze() {
    F().on = false;
    SetSource(nullptr);
}
bool IsFrozen() { return F().on; }
void SetTickCount(uint32_t tickCount) {
    int32_t delta = static_cast<int32_t>(tickCount - F().tick);
    F().tick = tickCount;
    F().calendarMs += delta;
}
void SetCalendarSeconds(std::time_t seconds) { F().calendarMs = static_cast<int64_t>(seconds) * 1000; }
void Advance(uint32_t ms) {
    if (!F().on) return;  // the system's clock is not ours to move
    const uint32_t target = F().tick + ms;
    // As the message loop would: at each time a timer falls due, whatever is
    // due then fires.
    for (uint32_t due; vtimers::NextDue(due) && !Before(target, due);) {
        if (Before(F().tick, due)) SetTickCount(due);
        vtimers::FireDue();
    }
    SetTickCount(target);
}
}  // namespace vclock
