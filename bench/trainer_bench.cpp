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
    TForm2* f = BenchForm();
    f->Panel1->SetVisible(false);
    f->F1Panel->SetVisible(true);
    for (auto _ : state) {
        f->DispatchKeyUp(VK_F3, 0);
        RepaintNow(*f);
    }
    f->F1Panel->SetVisible(false);
    f->Panel1->SetVisible(true);
}
BENCHMARK(BM_ToggleToRepaint)->Unit(benchmark::kMicrosecond);
