#pragma once
// Practice texts made of random words of one sub-dictionary. The trainer and
// the dictionary tester build them with the same code.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "dictionary/format.h"

namespace dic {

// Kept by each program for its whole run, across both word kinds: the
// 1-based number of the previous draw and the case-folded first byte of the
// last word appended.
struct WordTextState {
    int LastPick = 0;
    uint8_t LastFirstChar = 0;
};

inline constexpr int kMaxDraws = 1000;

// Writes a word text from sub-dictionary d (0..7) of a combined image into
// buffer, from its start: words separated and ended by one space, then a
// zero byte. Up to 1000 draws; a word whose case-folded first byte equals
// the last one appended is skipped. Drawing stops once the position plus 255
// reaches size, so nothing is written at buffer[size] or beyond.
// Answers 0 built (also with no word appended), 1 no usable image, 2 absent.
int BuildWordText(const uint8_t* image, size_t imageSize, int d, char* buffer, size_t size,
                  WordTextState& state);

enum class WordKind { English, Kana };

// The choice of sub-dictionary for one word text: clears size bytes of
// buffer, then up to 10 tries. English tries d = rnd() % 4 (0 on the 10th);
// kana tries d = rnd() % 8 (4 on the 10th), where a d below 4 spends the try
// without building. onTry(d) runs before every build. Stops at the first
// build answering 0; the buffer stays all zero when none does. Returns the d
// of the last build tried.
int ChooseAndBuildWordText(WordKind kind, const uint8_t* image, size_t n, char* buffer,
                           size_t size, WordTextState& state, RandomFn rnd,
                           std::function<void(int d)> onTry = {});

}  // namespace dic
