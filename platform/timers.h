#pragma once
// The timer component. The timers of all forms share one scheduler on the
// user-interface thread. A timer falls due Interval ms after it was enabled
// or last fired; late ticks are not made up (as with the Windows timer
// message).
#include <cstdint>

#include "platform/component.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    TNotifyEvent OnTimer;
    // Called by the scheduler.
    void Fire() { if (enabled_ && OnTimer) OnTimer(this); }
    uint32_t Due() const { return due_; }
    void SetDue(uint32_t d) { due_ = d; }

protected:
    void DropOwnEventHandlers() override { OnTimer = nullptr; }

private:
    unsigned interval_ = 1000;
    bool enabled_ = true;
    uint32_t due_ = 0;
};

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
}  // namespace vtimers
