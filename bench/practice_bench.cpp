// A practice session in process, with the real widgets (offscreen): one
// typed key from the Qt key event to the end of the repaint of the practice
// screen and its keyboard, and one tick of the practice clock with its
// repaint. Each key and tick is timed on its own, so the report gives the
// 50th and 99th percentiles and whether the cost stays flat over the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "platform/qt/qt_probe.h"
#include "platform/text.h"

#include "bench_form.h"

namespace {
using Clock = std::chrono::steady_clock;

TForm2& PracticeForm() {
    static TForm2* form = [] {
        TForm2* f = ShowBenchForm("practice_bench");
        f->Heartbeat.InputReady = 1;
        f->Timer1->SetEnabled(false);  // nothing but the measured work repaints
        f->FLT1->SetEnabled(false);
        Application->ProcessMessages();
        return f;
    }();
    return *form;
}

// A session started from the mode-select screen; the practice clock is
// driven by hand, never by the event loop.
void BeginSession(TForm2& f, int mode, int length) {
    f.Panel1->SetVisible(false);
    f.F6Panel->SetVisible(true);
    f.Practice.PracticeMode = mode;
    f.Practice.LengthIndex = length;
    f.StartPractice();
    Application->ProcessMessages();
    RepaintNow(f);
}

void Report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    const size_t tenth = std::max<size_t>(1, us.size() / 10);
    double first = 0, last = 0;
    for (size_t i = 0; i < tenth; ++i) first += us[i], last += us[us.size() - 1 - i];
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    // Mean of the last tenth of the run over the mean of the first tenth.
    state.counters["last/first"] = last / first;
}

// Everything the event brought about, as the event loop would do it before
// the next key: posted and deferred work, then the repaint.
void Settle(TForm2& f) {
    Application->ProcessMessages();
    RepaintNow(f);
}

// One right key: the key event through the layer's key translation and
// routing, the key check, the redraw (counters, display window, the old
// and the new key), then the repaint. The practice clock runs meanwhile, as
// in a session.
void BM_PracticeKey(benchmark::State& state) {
    TForm2& f = PracticeForm();
    f.Title.Switches[SW_R] = static_cast<uint8_t>(state.range(1));
    BeginSession(f, static_cast<int>(state.range(0)), 3);
    std::vector<double> us;
    us.reserve(10000);
    for (auto _ : state) {
        const PracticeState& p = f.Practice;
        char c = p.PracticeText[p.TextPos];
        if (!c) c = p.PracticeText[0];
        const std::string typed = Utf8FromCp932(std::string(1, c));
        const int key = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c == ' ' ? ' ' : 0;
        const auto t0 = Clock::now();
        qtprobe::SendKey(*f.F1Panel, true, key, typed);
        qtprobe::SendKey(*f.F1Panel, false, key, typed);
        Settle(f);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    if (f.Practice.MissCount) state.SkipWithError("a key was counted wrong");
    Report(state, us);
}
// ABC and ｴﾗｲ, key marks by legend colour and (switch R) by face colour.
BENCHMARK(BM_PracticeKey)
    ->Args({0, 0})
    ->Args({6, 0})
    ->Args({0, 1})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

// One tick of the practice clock: the count, the checkpoint or history
// line, the redraw, then the repaint. The ticks come from here, 100 ms of
// the layer's clock apart, as the timer would bring them.
void BM_ClockTick(benchmark::State& state) {
    TForm2& f = PracticeForm();
    f.Title.Switches[SW_R] = 0;
    f.Title.Switches[SW_K] = 1;  // the lines on the lid are shown
    const int length = static_cast<int>(state.range(0));
    uint32_t tick = vclock::TickCount();
    vclock::Freeze(tick, vclock::CalendarSeconds());
    auto begin = [&] {
        BeginSession(f, 0, length);
        f.DispatchKeyPress('a');
        f.F1T1->SetEnabled(false);
        Settle(f);
    };
    begin();
    std::vector<double> us;
    us.reserve(5000);
    for (auto _ : state) {
        if (f.Practice.RemainingTenths < 5) {
            state.PauseTiming();
            begin();
            state.ResumeTiming();
        }
        vclock::SetTickCount(tick += 100);
        const auto t0 = Clock::now();
        f.F1T1Timer(f.F1T1);
        Settle(f);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    vclock::Unfreeze();
    f.Title.Switches[SW_K] = 0;
    Report(state, us);
}
// A 120 s session (time text, split lines) and an endless one (history lines).
BENCHMARK(BM_ClockTick)->Arg(2)->Arg(3)->Iterations(5000)->Unit(benchmark::kMicrosecond);
}  // namespace
