#pragma once
// Top-10 screen and missed-key charts: state and text rules.
#include <cstdint>
#include <string>

struct Top10ScreenState {
    int MissPageShown = 0;  // the top-10 screen shows its missed-key page
};

// The class letter of an entry by its MISS.
char ClassLetter(int miss);
