#pragma once
// Heartbeat: state of the 50 ms timer that runs from start-up to exit, and
// the rules its ticks count and show by.
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "trainer/data_image.h"

struct HeartbeatState {
    int InputReady = 0;  // key gate, opened by the first tick
    uint8_t MaximizeDone = 0;
    int InfoRefreshCounter = 0;  // 0..11
    int SplashPhase = 0;         // 0 splash, 1 reveal, 2 title running
    int SplashCounter = 0;
    int BlinkCounter = 0;
    int BlinkOn = 0;
    float LogoY = 0;
    int SpinnerCounter = 0;      // 0..7
    int StartSecond = 0;         // tick count / 1000 at start-up
    int SecondsSinceStart = 0;   // at most 921658
    int NominalMs = 0;           // tick time counted since the last drift check
    uint32_t LastTick = 0;       // tick count of the last drift check
    uint8_t LastTickTaken = 0;   // the first drift check has taken LastTick
    int IdleCounter = 0;         // ticks of the idle alternation, 0..202
    uint8_t IdleTop10Shown = 0;  // the idle alternation shows the top-10 screen
};

// The star display for a count of top grades: CP932 text and its colour.
struct StarDisplayText {
    std::string Text;
    TColor Colour = clRed;
};
StarDisplayText StarDisplay(int topGrades);

// The total running time one tick (5 hundredths) on; it stops at
// 65535:59:59.
RunTime AddTickToRunTime(RunTime t);
// A drift correction of whole seconds (|seconds| < 20). A negative one that
// is larger than the seconds borrows from the minutes and hours; the time
// never goes below zero. Seconds above 59 fold at the next whole second.
RunTime ApplyDrift(RunTime t, int seconds);

inline constexpr int kMaxSecondsSinceStart = 921658;
// The time since start as "HHH:MM.SSs": the real hours, up to the 256 that
// the cap on the seconds allows.
std::string TimeSinceStartText(int seconds);
