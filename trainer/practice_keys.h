#pragma once
// Practice key check and scoring: the missed-key counts and the score rule.
#include <cstdint>

struct MissCountsState {
    uint8_t SessionMissCounts[256] = {};   // this session, by expected character
    uint16_t OverallMissCounts[256] = {};  // since start-up
};

// SCORE of a session: 16 per right key less 16 per wrong key, held in
// 0..65535.
int ScoreOf(int good, int miss);
