#pragma once
// One clock for the whole program: the tick count, calendar seconds and the
// local date and time all come from here, so tests can set and advance it.
#include <cstdint>
#include <ctime>

struct LocalDateTime {
    int Year = 1970, Month = 1, Day = 1;      // calendar date
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    int DayOfWeek = 4;                        // 0 = Sunday
};

namespace vclock {
// Milliseconds since boot, wrapping like the Windows tick count.
uint32_t TickCount();
// Calendar time in whole seconds.
std::time_t CalendarSeconds();
// Local date and time of CalendarSeconds() (plus the milliseconds).
LocalDateTime LocalNow();
// A fine-grained counter for seeding random generators.
uint64_t HighResolutionCount();
// Waits ms milliseconds. A frozen clock is moved on by ms instead, without
// firing timers (the wait happens inside whatever is running).
void Sleep(uint32_t ms);

// Test seam: a frozen clock that only moves when advanced. While frozen,
// TickCount and CalendarSeconds advance together with Advance().
void Freeze(uint32_t tickCount, std::time_t calendarSeconds);
void Unfreeze();
bool IsFrozen();
// Moves a frozen clock on by ms, firing every timer that falls due on the
// way, in the order they fall due (see timers.h).
void Advance(uint32_t ms);
// Sets a frozen clock without firing timers.
void SetTickCount(uint32_t tickCount);
void SetCalendarSeconds(std::time_t seconds);
}  // namespace vclock
