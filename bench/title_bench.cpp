// The heartbeat in process: one tick of the animated title screen with its
// repaint, with the real widgets (offscreen). The clock is frozen and moves
// 50 ms a tick, so the clocks on the title change once a second as they do
// in the program.
#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "platform/qt/qt_backend.h"

#include "bench_form.h"

namespace {
// Past the reveal, on the title screen, without the idle alternation.
TForm2* RevealedTitle() {
    TForm2* f = BenchForm();
    if (!vclock::IsFrozen()) vclock::Freeze(vclock::TickCount(), vclock::CalendarSeconds());
    f->CheckBox6->SetChecked(true);
    while (f->Heartbeat.SplashPhase != 2) vclock::Advance(50);
    RepaintNow(*f);
    return f;
}
}  // namespace

static void BM_HeartbeatTick(benchmark::State& state) {
    TForm2* f = RevealedTitle();
    for (auto _ : state) {
        vclock::Advance(50);
        RepaintNow(*f);
    }
}
BENCHMARK(BM_HeartbeatTick)->Unit(benchmark::kMicrosecond);

// The same with the statistics page open: it is drawn again every 12th tick.
static void BM_HeartbeatTickStatisticsShown(benchmark::State& state) {
    TForm2* f = RevealedTitle();
    if (f->Title.InfoPage == 0) f->DispatchKeyPress('i');
    for (auto _ : state) {
        vclock::Advance(50);
        RepaintNow(*f);
    }
}
BENCHMARK(BM_HeartbeatTickStatisticsShown)->Unit(benchmark::kMicrosecond);
