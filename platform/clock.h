#pragma once
// One clock for the whole program: the tick count, calendar seconds and the
// local date and time all come from here, read from one source.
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
// Waits ms milliseconds, as the clock's source waits.
void Sleep(uint32_t ms);
}  // namespace vclock
