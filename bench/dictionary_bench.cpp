// Converter throughput on a large word list and on one long line, and the
// cost of one word text at a session start.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dictionary/combined_dictionary.h"
#include "dictionary/single_dictionary.h"
#include "dictionary/word_text.h"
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
