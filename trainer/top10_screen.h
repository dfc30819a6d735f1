#pragma once
// Top-10 screen and missed-key charts: state and text rules.
#include <cstdint>
#include <string>

#include "platform/vcl.h"
#include "trainer/practice_keys.h"

struct Top10ScreenState {
    int MissPageShown = 0;  // the top-10 screen shows its missed-key page
};

// The class letter of an entry by its MISS.
char ClassLetter(int miss);

// One 12-character cell of a missed-key chart and its NUL: the character,
// its misses this session (3 digits) and since start-up (5, in brackets).
void FormatMissedKeyCell(char* cell, uint8_t ch, const MissCountsState& counts);

// Clears a drawn image's whole bitmap to `brush` and gives its canvas a copy
// of `font`; answers the canvas.
TCanvas* ClearDrawnImage(TImage* image, TColor brush, const TFont& font);
