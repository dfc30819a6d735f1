#pragma once
// Heartbeat: state of the 50 ms timer that runs from start-up to exit.
#include <cstdint>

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
