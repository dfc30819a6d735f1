#pragma once
// Key legends and kana key mapping.
#include <cstdint>

// The half-width katakana that the key of an ASCII character carries in the
// JIS kana layout; a katakana byte and the space come back unchanged, a
// character whose key has no kana gives 0. shiftDown counts only when it is
// exactly 1.
uint8_t KeyToKana(uint8_t c, uint8_t shiftDown);

// The two legend sets of the practice keyboard, by key index (CP932).
const char* AsciiLegend(int keyIndex);
const char* KanaLegend(int keyIndex);
