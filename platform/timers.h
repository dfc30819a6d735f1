#pragma once
// The timers of all forms share one scheduler on the user-interface thread.
// A timer falls due Interval ms after it was enabled or last fired; late
// ticks are not made up (as with the Windows timer message).
#include <cstdint>

class TTimer;

namespace vtimers {
void Register(TTimer* t);
void Unregister(TTimer* t);
// Enabled or Interval changed: due again Interval ms from now.
void Restart(TTimer* t);
// Fires every timer whose time has come, earliest first; each once.
void FireDue();
// Milliseconds until the next timer falls due, or -1 when none is enabled.
int64_t MsUntilNextDue();
// The earliest due tick count of an enabled timer; false when none.
bool NextDue(uint32_t& due);
// Fires the earliest due timer if it is due at or before `limit`; answers
// whether one fired (used by the frozen clock to step through time).
bool FireOneDueBy(uint32_t limit);
}  // namespace vtimers
