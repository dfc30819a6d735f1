// The data file in process, without a display: the open sequence (settings
// read, the file opened, read and checked, the top-10 rows filled) and the
// save at exit (written in place and flushed to the disk).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing.h"
#include "trainer/form2.h"

namespace {
TForm2* Form() {
    static TForm2* form = [] {
        auto home = std::filesystem::temp_directory_path() / "vrnqx32-data-file-bench";
        std::filesystem::create_directories(home);
        // All zero is a valid file: the check word of zeros is zero.
        std::ofstream((home / "vrnqx32.dat").string(), std::ios::binary) << std::string(4095, '\0');
        std::ofstream((home / "vrnqx32.cfg").string(), std::ios::binary) << "[VRNQX32]\r\nRESETSW=0\r\n";
        vtest::SetExeName((home / "vrnqx32").string());
        auto* f = new TForm2(nullptr);
        Application->SetMainForm(f);
        return f;
    }();
    return form;
}
}  // namespace

static void BM_OpenDataFile(benchmark::State& state) {
    TForm2* f = Form();
    for (auto _ : state) {
        f->CloseDataFile();
        f->OpenDataFile();
    }
    if (f->DataFile.DataFileHandle <= 0) state.SkipWithError("the data file did not open");
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMicrosecond);

static void BM_SaveDataFile(benchmark::State& state) {
    TForm2* f = Form();
    for (auto _ : state) f->SaveDataFile();
    if (f->DataFile.DataFileHandle <= 0) state.SkipWithError("no data file open");
}
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMicrosecond);
