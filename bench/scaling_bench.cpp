// Layout scaling and the lesson course, in process with the real widgets
// (offscreen): one rescale of every control to 960 x 600 and back, and one
// lesson key with its repaint.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "tests/support/offscreen.h"

#include "bench_form.h"

namespace {
TForm2* Form() {
    static TForm2* form = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        vtest::UseOffscreenScreen(1280, 1024);
        // The lesson timer and the heartbeat only when the benchmark says.
        vclock::Freeze(1000000, 1765770000);
        TForm2* f = ShowBenchForm("scaling_bench");
        vclock::Advance(50);
        Application->ProcessMessages();
        return f;
    }();
    return form;
}

void ShowOnly(TForm2* f, TPanel* screen) {
    for (TPanel* p : f->Screens()) p->SetVisible(p == screen);
}
}  // namespace

// Every control of every screen to 960 x 600 and back to 480 x 300, as two
// resizes reported by the window; with `repaint` the window is drawn after
// each.
static void BM_RescaleTo960AndBack(benchmark::State& state) {
    TForm2* f = Form();
    ShowOnly(f, f->F1Panel);
    const bool repaint = state.range(0) != 0;
    f->ClientResizedByUser(960, 600);
    if (f->FLP10->Width() != 930) state.SkipWithError("the resize rescaled nothing");
    f->ClientResizedByUser(480, 300);
    for (auto _ : state) {
        f->ClientResizedByUser(960, 600);
        if (repaint) RepaintNow(*f);
        f->ClientResizedByUser(480, 300);
        if (repaint) RepaintNow(*f);
    }
    Application->ProcessMessages();
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_RescaleTo960AndBack)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMillisecond);

// A right key of a drill: the legend lit, the next key marked, the prompt
// moved on, and the window repainted.
static void BM_LessonKeyToRepaint(benchmark::State& state) {
    TForm2* f = Form();
    ShowOnly(f, f->FLPanel);
    f->BeginLessons();
    f->Lessons.LessonPhase = 1;  // the drill of lesson 1
    f->DrillStep(1, 0);
    RepaintNow(*f);
    for (auto _ : state) {
        f->DispatchKeyPress(f->Lessons.DrillText[f->Lessons.DrillPos]);
        RepaintNow(*f);
        if (f->Lessons.DrillPos >= 48) {
            state.PauseTiming();
            f->Lessons.DrillPos = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LessonKeyToRepaint)->Unit(benchmark::kMicrosecond);
