// Converter throughput on a large word list and on one long line, the
// trainer's reading of a large dictionary file, and the cost of one word
// text at a session start.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dictionary/check_byte.h"
#include "dictionary/combined_dictionary.h"
#include "dictionary/single_dictionary.h"
#include "dictionary/word_text.h"
#include "platform/files.h"
#include "tools/converter/conversion.h"

namespace {

// Lengths 1..40 keep every block below the per-length cap, so all words land.
const std::vector<std::string>& WordList() {
    static const std::vector<std::string> lines = [] {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> length(1, 40);
        std::uniform_int_distribution<int> letter('a', 'z');
        std::vector<std::string> out(1000000);
        for (auto& line : out) {
            line.resize(length(rng));
            for (auto& c : line) c = static_cast<char>(letter(rng));
        }
        return out;
    }();
    return lines;
}

void BM_BuildSingleDictionary(benchmark::State& state) {
    const auto& lines = WordList();
    size_t bytes = 0;
    for (const auto& line : lines) bytes += line.size() + 1;  // with its line break
    for (auto _ : state) {
        auto image = dic::BuildSingleDictionary(lines, {});
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BuildSingleDictionary)->Unit(benchmark::kMillisecond);

// One 10 MB line: full-width kana through the table line "あ:ｱ", and a run
// that the replacement "ab:a" eats from its middle, forming "ab" again
// after every replacement.
void BM_ConvertLongLine(benchmark::State& state) {
    const bool cascade = state.range(0) != 0;
    const size_t half = 5000000;
    std::string line = cascade ? std::string(half, 'a') + std::string(half, 'b') : std::string();
    for (size_t k = 0; !cascade && k < half; ++k) line += "\x82\xa0";
    const auto table = vdiccnv::ParseConversionTable({cascade ? "ab:a" : "\x82\xa0:\xb1"});
    for (auto _ : state) {
        std::string out = vdiccnv::ConvertLine(line, table);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ConvertLongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The start-up's part of a 26 MiB vrnqx32.bin: read whole, check byte
// tested. The file is in the page cache, as at a warm start, and every read
// gets fresh memory, as at start-up (malloc would otherwise keep the freed
// buffer for the next one).
void BM_ReadDictionaryFile(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const size_t size = static_cast<size_t>(state.range(0)) << 20;
    const std::string path = (std::filesystem::temp_directory_path() / "vrn-bench-dictionary.bin").string();
    {
        std::vector<char> bytes(size);
        std::mt19937 rng(1);
        for (auto& b : bytes) b = static_cast<char>(rng());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    for (auto _ : state) {
        std::vector<uint8_t> image = ReadWholeFile(path);
        int invalid = dic::IsDictionaryInvalid(image.data(), image.size());
        benchmark::DoNotOptimize(invalid);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadDictionaryFile)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_BuildWordText(benchmark::State& state) {
    std::array<std::optional<std::vector<uint8_t>>, 8> rows;
    rows[0] = dic::BuildSingleDictionary(WordList(), {});
    const auto image = dic::BuildCombinedDictionary("C:Ver", rows);
    std::vector<char> buffer(65000);
    dic::WordTextState words;
    for (auto _ : state) {
        int answer = dic::BuildWordText(image.data(), image.size(), 0, buffer.data(),
                                        buffer.size(), words);
        benchmark::DoNotOptimize(answer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildWordText)->Unit(benchmark::kMicrosecond);

}  // namespace
