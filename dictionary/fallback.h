#pragma once
// The built-in dictionary used when vrnqx32.bin is missing or damaged.
#include <cstdint>
#include <vector>

#include "dictionary/format.h"

namespace dic {

inline constexpr size_t kFallbackImageSize = 8192;

// Replaces out by the 8192-byte fallback image: sub-dictionaries 0-3 share
// one single dictionary of random lower-case letters at 256, 4-7 one of
// random half-width katakana (0xB1-0xD8) at 4096. It has no version text and
// no check byte. rnd is called 256 times for the letters, then 256 times for
// the kana.
void BuildFallbackImage(std::vector<uint8_t>& out, RandomFn rnd);

}  // namespace dic
