#pragma once
// A frozen clock for tests: it moves only when a test moves it (or the
// program sleeps), the tick count and the calendar together.
#include <cstdint>
#include <ctime>

namespace vclock {
void Freeze(uint32_t tickCount, std::time_t calendarSeconds);
void Unfreeze();  // the system's clock again
bool IsFrozen();
// Moves a frozen clock on by ms, firing every timer that falls due on the
// way, in the order they fall due, each at its own time.
void Advance(uint32_t ms);
// Sets a frozen clock without firing timers.
void SetTickCount(uint32_t tickCount);
void SetCalendarSeconds(std::time_t seconds);
}  // namespace vclock
