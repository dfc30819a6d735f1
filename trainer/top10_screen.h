#pragma once
// Top-10 screen and missed-key charts: state and text rules.
#include <cstdint>
#include <string>

#include "platform/vcl.h"
#include "trainer/data_image.h"
#include "trainer/practice_keys.h"

struct Top10ScreenState {
    int MissPageShown = 0;  // the top-10 screen shows its missed-key page
};

// The class letter of an entry by its MISS.
char ClassLetter(int miss);
// The seconds the key rates of the top-10 screen are taken over, by the
// session's length index (the endless length counts as 30 s).
int Top10RateSeconds(int lengthIndex);
// A row of a top-10 table, 52 characters under the header: class letter,
// place (position + 1), name, SCORE, GOOD, MISS and key rate.
std::string Top10RowText(const Top10Entry& entry, int position, int seconds);
// SCORE, GOOD and MISS of the result line, 5 digits each.
std::string Top10ResultText(int score, int good, int miss);

// One 12-character cell of a missed-key chart and its NUL: the character,
// its misses this session (3 digits) and since start-up (5, in brackets).
void FormatMissedKeyCell(char* cell, uint8_t ch, const MissCountsState& counts);

// Clears a drawn image's whole bitmap to `brush` and gives its canvas a copy
// of `font`; answers the canvas.
TCanvas* ClearDrawnImage(TImage* image, TColor brush, const TFont& font);
