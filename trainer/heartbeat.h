#pragma once
// Heartbeat: state of the 50 ms timer that runs from start-up to exit.
#include <cstdint>

struct HeartbeatState {
    int InputReady = 0;   // key gate, opened by the first tick
    int StartSecond = 0;  // tick count / 1000 at start-up
    int SecondsSinceStart = 0;
    int IdleCounter = 0;  // ticks of the idle alternation
    uint8_t IdleTop10Shown = 0;
};
