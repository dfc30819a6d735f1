/*
 * Keeps a list of live timers and fires them from the scheduler's loop. Each timer registers
 * itself when constructed and leaves when destroyed. Restart sets its due tick and wakes the
 * backend. FireDue collects the due timers before firing any, and NextDue and MsUntilNextDue tell
 * the loop how long to wait.
 */
#include "platform/timers.h"

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/clock.h"

namespace {
std::vector<TTimer*>& All() {
    static std::vector<TTimer*> all;
    return all;
}
// Tick counts wrap: compare by signed distance.
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

TTimer* Earliest() {
    TTimer* best = nullptr;
    for (TTimer* t : All())
        if (t->Enabled() && t->OnTimer && (!best || Before(t->Due(), best->Due()))) best = t;
    return best;
}
void FireOne(TTimer* t) {
    // Due is counted from now, not from the old due time, so late ticks are not made up. An
    // interval of 0 still waits 1 ms.
    t->SetDue(vclock::TickCount() + std::max(1u, t->Interval()));
    t->Fire();
}
}  // namespace

namespace vtimers {
void Register(TTimer* t) { All().push_back(t); }
void Unregister(TTimer* t) {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), t), all.end());
}
void Restart(TTimer* t) {
    t->SetDue(vclock::TickCount() + std::max(1u, t->Interval()));
    if (Application) Application->Backend().Wake();
}
void FireDue() {
    uint32_t now = vclock::TickCount();
    // Each timer at most once per pass; a handler may change the others.
    std::vector<TTimer*> due;
    for (TTimer* t : All())
        if (t->Enabled() && !Before(now, t->Due())) due.push_back(t);
    std::stable_sort(due.begin(), due.end(), [](TTimer* a, TTimer* b) { return Before(a->Due(), b->Due()); });
    for (TTimer* t : due) {
        auto& all = All();
        if (std::find(all.begin(), all.end(), t) == all.end()) continue;  // destroyed meanwhile
        // A handler earlier in this pass may have disabled this timer or moved its due time later.
        if (!t->Enabled() || Before(now, t->Due())) continue;
        FireOne(t);
    }
}
bool NextDue(uint32_t& due) {
    TTimer* t = Earliest();
    if (!t) return false;
    due = t->Due();
    return true;
}
int64_t MsUntilNextDue() {
    uint32_t due;
    if (!NextDue(due)) return -1;
    int32_t d = static_cast<int32_t>(due - vclock::TickCount());
    return d < 0 ? 0 : d;
}
}  // namespace vtimers

TTimer::TTimer(TComponent* owner) : TComponent(owner) { vtimers::Register(this); vtimers::Restart(this); }
TTimer::~TTimer() { vtimers::Unregister(this); }
void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    vtimers::Restart(this);
}
void TTimer::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    vtimers::Restart(this);
}
