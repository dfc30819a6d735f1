#pragma once
// Practice clock and practice screen: state.

struct PracticeClockState {
    int DriftTicks = 0;  // ticks since the last drift check, 0..5
    char RemainingTimeText[6] = "000.0";
    int ShownTenths = 0;  // the tenths RemainingTimeText was formatted for
    int RefreshBusy = 0;
    int HistoryPeriod = 0;  // 30 s periods of an endless session that pushed a line
    int HistoryTenths = 0;  // session time of the last live history line
};
