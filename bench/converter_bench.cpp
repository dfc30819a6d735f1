// The converter opening a word list with the real widgets (offscreen): the
// click on "辞書の元を開く", the file dialog answered with the file, and
// the first paint of the memo and the list holding its lines. peak_rss_mb
// is the process's peak so far: run one size per process to read it for
// that size, e.g. --benchmark_filter=BM_OpenWordList/20000000. Then a word
// list with one line of 10 MB among short ones: opening it, and a click on
// that line's row or on the memo, each with its repaint.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "platform/testing.h"
#include "tools/converter/form1.h"

namespace fs = std::filesystem;

namespace {
fs::path Home() {
    static const fs::path home = [] {
        fs::path h = fs::temp_directory_path() / "vdiccnv-bench";
        fs::create_directories(h);
        return h;
    }();
    return home;
}

vdiccnv::TForm1* Form() {
    static vdiccnv::TForm1* form = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char arg0[] = "converter_bench";
        static char* argv[] = {arg0, nullptr};
        // With its conversion table beside it the window opens without a box.
        std::ofstream(Home() / "vdiccnv.cnv", std::ios::binary) << "\x82\xa0:\xb1\r\n";
        vtest::SetExeName((Home() / "vdiccnv").string());
        InstallQtBackend(argc, argv);
        auto* f = new vdiccnv::TForm1(nullptr);
        Application->SetMainForm(f);
        f->ShowForm();
        Application->ProcessMessages();
        return f;
    }();
    return form;
}

// A word list of that many lines, about 10 bytes each: small letters, every
// 16th word in half-width kana, every 50th with a comment behind it.
fs::path WordList(int64_t lines) {
    const fs::path path = Home() / ("words-" + std::to_string(lines) + ".txt");
    if (fs::exists(path)) return path;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(4, 12), letter('a', 'z'), kana(0xB1, 0xDD);
    std::string out;
    for (int64_t i = 0; i < lines; ++i) {
        const int n = length(rng);
        for (int k = 0; k < n; ++k) out += static_cast<char>(i % 16 == 0 ? kana(rng) : letter(rng));
        if (i % 50 == 0) out += "  ## note";
        out += "\r\n";
        if (out.size() > (1 << 24)) {
            std::ofstream(path, std::ios::binary | std::ios::app) << out;
            out.clear();
        }
    }
    std::ofstream(path, std::ios::binary | std::ios::app) << out;
    return path;
}

// Short words around one line of `bytes` bytes (letters and kana, no
// blank), at row kLongRow.
constexpr int kLongRow = 5;
fs::path LongLineList(int64_t bytes) {
    const fs::path path = Home() / ("long-" + std::to_string(bytes) + ".txt");
    if (fs::exists(path)) return path;
    std::string out;
    for (int i = 0; i < 20; ++i) {
        if (i == kLongRow) {
            for (int64_t k = 0; k < bytes / 2; ++k) out += k % 2 ? "zz" : "\x82\xa0";
            out += "\r\n";
        }
        out += "word" + std::to_string(i) + "\r\n";
    }
    std::ofstream(path, std::ios::binary) << out;
    return path;
}

void Open(vdiccnv::TForm1* f, const fs::path& path) {
    f->OpenDialog1->FileName.clear();  // else the dialog opens on the last file
    qtprobe::AnswerFileDialog(path.string());
    f->Button1Click(nullptr);
    RepaintNow(*f);
}

double PeakRssMb() {
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}
}  // namespace

static void BM_OpenWordList(benchmark::State& state) {
    vdiccnv::TForm1* f = Form();
    const fs::path path = WordList(state.range(0));
    for (auto _ : state) {
        Open(f, path);
    }
    state.counters["file_mb"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    state.counters["peak_rss_mb"] = PeakRssMb();
}
// A million lines, and about 200 MB.
BENCHMARK(BM_OpenWordList)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWordList)->Arg(20000000)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_OpenLongLine(benchmark::State& state) {
    vdiccnv::TForm1* f = Form();
    const fs::path path = LongLineList(state.range(0));
    for (auto _ : state) Open(f, path);
}
BENCHMARK(BM_OpenLongLine)->Arg(10000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// A click on the long line's row, then on a short one's: each with its
// repaint.
static void BM_ClickLongRow(benchmark::State& state) {
    vdiccnv::TForm1* f = Form();
    Open(f, LongLineList(state.range(0)));
    int row = kLongRow;
    for (auto _ : state) {
        qtprobe::ClickListRow(*f->ListBox1, row);
        RepaintNow(*f);
        row = row == kLongRow ? kLongRow + 1 : kLongRow;
    }
    if (f->ListBox1->ItemIndex() < 0) state.SkipWithError("the clicks selected no row");
}
BENCHMARK(BM_ClickLongRow)->Arg(10000000)->Iterations(4)->Unit(benchmark::kMillisecond);

static void BM_ClickMemoOfLongLine(benchmark::State& state) {
    vdiccnv::TForm1* f = Form();
    Open(f, LongLineList(state.range(0)));
    for (auto _ : state) {
        qtprobe::Click(*f->Memo1);
        RepaintNow(*f);
        qtprobe::Click(*f->ListBox1);
        RepaintNow(*f);
    }
}
BENCHMARK(BM_ClickMemoOfLongLine)->Arg(10000000)->Iterations(2)->Unit(benchmark::kMillisecond);
