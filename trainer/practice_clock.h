#pragma once
// Practice clock and practice screen: state and text rules.
#include <string>

#include "platform/graphics.h"

struct PracticeClockState {
    int DriftTicks = 0;  // ticks since the last drift check, 0..5
    char RemainingTimeText[6] = "000.0";
    int ShownTenths = 0;  // the tenths RemainingTimeText was formatted for
    int RefreshBusy = 0;
    int HistoryPeriod = 0;  // 30 s periods of an endless session that pushed a line
    int HistoryTenths = 0;  // session time of the last live history line
};

// A checkpoint line of a timed session: "005s  00160  00144".
std::string SplitLine(int elapsedSeconds, int score, int best);
// The live position: "No. 3(next->900)", "No. 1 ### TOP ###" or
// "*****(next->300)" for a rank (0-9, 10 outside) and the SCORE one place up.
std::string LivePositionText(int rank, int scoreAbove);
TColor LivePositionColour(int rank);
