#pragma once
// Top-10 tables and name entry: the rules over the tables in the data
// image, and the state of the name-entry screen.
#include "trainer/data_image.h"
#include "trainer/mode_select.h"

struct Top10State {
    char NameBuffer[kNameBytes + 1] = {};  // the name about to be stored, NUL ended
    int NewScorePos = 0;       // place of the last SCORE in its table, 10 = outside
};

inline int Top10TableIndex(int mode, int lengthIndex) { return mode * kTimedLengths + lengthIndex; }

// The place a SCORE would take in its table, 0..10 (10 = outside); an equal
// SCORE goes below the entries that have it.
int RankOfScore(const DataImage& image, int score, int mode, int lengthIndex);
// The SCORE at a place, 0 outside 0..9.
int ScoreAtRank(const DataImage& image, int position, int mode, int lengthIndex);
// Moves the entries from `position` down one place; the tenth is lost.
void OpenTop10Slot(DataImage& image, int table, int position);
// Writes one entry, the name up to its NUL as StoredName keeps it.
void SetTop10Entry(DataImage& image, int mode, int lengthIndex, int position, const char* name, int score,
                   int good, int miss);
// The built-in tables, all 21.
void ResetTop10Tables(DataImage& image);
