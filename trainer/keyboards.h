#pragma once
// On-screen keyboards: which key panel, and for a shifted character which
// shift key, belongs to each character code.
#include <cstdint>

struct KeyOfCharacter {
    int Key = -1;    // index into kKeyPlaces; -1: the character has no key
    int Shift = -1;  // the shift key to light with it; -1: unshifted
};

// The 158 codes with a key: printable ASCII and the half-width katakana.
KeyOfCharacter KeyOfChar(uint8_t c);

// The lesson keyboard's legend rule for shifted characters.
enum class LessonShiftLegend {
    None,       // no entry: the lesson keyboard stays as it is
    KeyColour,  // the key's legend takes the key colour
    ShiftColour,  // the key's legend takes the shift colour
};
LessonShiftLegend LessonLegendRule(uint8_t shiftedChar);
