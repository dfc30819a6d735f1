#include "dictionary/word_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <random>

namespace dic {
namespace {

constexpr size_t kStopMargin = kMaxWordLength + 1;  // longest word and its space
constexpr size_t kLengthTableEnd = 4 * (kMaxWordLength + 1);
constexpr int kTries = 10;

struct Block {
    uint64_t words;     // image offset of the first word
    uint32_t length;    // bytes per word
    uint32_t countEnd;  // running word count up to and including this block
};

uint8_t FoldCase(uint8_t b) { return (b >= 'A' && b <= 'Z') ? static_cast<uint8_t>(b + 32) : b; }

}  // namespace

int BuildWordText(const uint8_t* image, size_t imageSize, int d, char* buffer, size_t size,
                  WordTextState& state) {
    if (imageSize <= kVersionTextOffset) return 1;
    if (d < 0 || d >= kSubDictionaryCount) return 2;
    const auto start = static_cast<int32_t>(ReadU32(image + kSubDictionaryTable + 4 * d));
    if (start < static_cast<int32_t>(kVersionTextOffset)) return 2;
    const auto sub = static_cast<uint64_t>(start);
    if (sub >= imageSize) return 1;

    // Files that no writer produces can point anywhere: a table, a block head
    // or a word outside the image makes the whole sub-dictionary unusable, so
    // that no draw can ever read past the end.
    if (sub + kLengthTableEnd > imageSize) return 1;
    std::array<Block, kMaxWordLength> blocks;
    size_t blockCount = 0;
    uint32_t total = 0;
    for (uint32_t len = 1; len <= static_cast<uint32_t>(kMaxWordLength); ++len) {
        const uint32_t entry = ReadU32(image + sub + 4 * len);
        if (entry == 0) continue;
        const uint64_t head = sub + entry;
        if (head + kBlockHeadSize > imageSize) return 1;
        const uint32_t count = ReadU16(image + head + 2);
        const uint64_t words = head + kBlockHeadSize;
        if (words + static_cast<uint64_t>(count) * len > imageSize) return 1;
        if (count == 0) continue;
        total += count;
        blocks[blockCount++] = {words, len, total};
    }
    // Nothing to draw: answered as built with nothing appended, so the caller
    // keeps an empty text rather than trying another sub-dictionary.
    if (total == 0) return 0;

    std::mt19937 rng(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<uint32_t> pick(1, total);
    const Block* first = blocks.data();
    const Block* last = blocks.data() + blockCount;

    size_t pos = 0;
    // Testing the stop rule before each draw is the same as after the one
    // before it, and also keeps a buffer shorter than 256 bytes untouched.
    for (int draw = 0; draw < kMaxDraws && pos + kStopMargin < size; ++draw) {
        uint32_t k = pick(rng);
        if (static_cast<int>(k) == state.LastPick) k = pick(rng);
        state.LastPick = static_cast<int>(k);

        const Block* block = std::lower_bound(
            first, last, k, [](const Block& b, uint32_t v) { return b.countEnd < v; });
        const uint32_t countBefore = block == first ? 0 : block[-1].countEnd;
        const uint32_t n = block->length;
        const uint8_t* word = image + block->words + static_cast<uint64_t>(k - countBefore - 1) * n;

        const uint8_t f = FoldCase(word[0]);
        if (f == state.LastFirstChar) continue;
        state.LastFirstChar = f;
        std::memcpy(buffer + pos, word, n);
        buffer[pos + n] = ' ';
        buffer[pos + n + 1] = '\0';
        pos += n + 1;
    }
    return 0;
}

int ChooseAndBuildWordText(WordKind kind, const uint8_t* image, size_t n, char* buffer,
                           size_t size, WordTextState& state, RandomFn rnd,
                           std::function<void(int d)> onTry) {
    if (size > 0) std::memset(buffer, 0, size);
    int tried = kind == WordKind::English ? 0 : 4;
    for (int t = 1; t <= kTries; ++t) {
        int d;
        if (kind == WordKind::English) {
            d = t == kTries ? 0 : rnd() % 4;
        } else {
            d = t == kTries ? 4 : rnd() % 8;
            if (d < 4) continue;  // an English number spends a kana try
        }
        tried = d;
        if (onTry) onTry(d);
        if (BuildWordText(image, n, d, buffer, size, state) == 0) break;
    }
    return tried;
}

}  // namespace dic
