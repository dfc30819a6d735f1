#pragma once
// The dictionary tester's test of one byte of a sample word text.
#include <cstdint>

#include "dictionary/word_text.h"

namespace dic {

// 1 when b may not stand in a word text of the kind, else 0. Both kinds
// allow the space; English allows letters, "1"-"9" and the symbol set (the
// printable ASCII characters but the grave accent), kana allows 0xA1-0xDF.
int IsInvalidChar(uint8_t b, WordKind kind);

}  // namespace dic
