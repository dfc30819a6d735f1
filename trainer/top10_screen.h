#pragma once
// Top-10 screen and missed-key charts: state and text rules.
#include <cstdint>
#include <string>

#include "trainer/data_image.h"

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
