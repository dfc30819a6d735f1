// The trainer's key path, in process: one key from the layer's event to the
// end of the repaint of the window, with the real widgets (offscreen).
#include <benchmark/benchmark.h>

#include "platform/keyboard.h"
#include "platform/qt/qt_backend.h"

#include "bench_form.h"

// A typed key that replaces a screen (title to about and back), repainted.
static void BM_KeyToRepaint(benchmark::State& state) {
    TForm2* f = BenchForm();
    for (auto _ : state) {
        f->DispatchKeyPress('x');
        RepaintNow(*f);
        f->DispatchKeyPress('a');
        RepaintNow(*f);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyToRepaint)->Unit(benchmark::kMicrosecond);

// A key release on the practice screen that toggles a label (F3), repainted.
static void BM_ToggleToRepaint(benchmark::State& state) {
    PracticeScreen screen(BenchForm());
    for (auto _ : state) {
        screen.f->DispatchKeyUp(VK_F3, 0);
        RepaintNow(*screen.f);
    }
}
BENCHMARK(BM_ToggleToRepaint)->Unit(benchmark::kMicrosecond);

// The floor: one label of the practice screen changes its text, repainted.
static void BM_OneLabelToRepaint(benchmark::State& state) {
    PracticeScreen screen(BenchForm());
    bool odd = false;
    for (auto _ : state) {
        screen.f->F1L4->SetCaption((odd = !odd) ? "00001" : "00002");
        RepaintNow(*screen.f);
    }
}
BENCHMARK(BM_OneLabelToRepaint)->Unit(benchmark::kMicrosecond);

// The ceiling: the practice screen, the whole window, changes its colour.
static void BM_WindowRepaint(benchmark::State& state) {
    PracticeScreen screen(BenchForm());
    bool odd = false;
    for (auto _ : state) {
        screen.f->F1Panel->SetColor((odd = !odd) ? clNavy : clBlack);
        RepaintNow(*screen.f);
    }
    screen.f->F1Panel->SetColor(clBlack);
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);
