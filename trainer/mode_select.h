#pragma once
// Mode select and session start: the practice state that the key check and
// the practice clock work on, and the practice texts.
#include <cstdint>

extern const char Alphabet[];
extern const char ReverseAlphabet[];
extern const char KanaOrder[];

struct PracticeState {
    int PracticeMode = 0;  // 0-6 practice modes, 7 lessons
    int LengthIndex = 0;   // 30 s, 60 s, 120 s, endless
    int RemainingTenths = 300;
    int Score = 0, GoodCount = 0, MissCount = 0;
    int GoodSinceStart = 0;
    const char* PracticeText = nullptr;
    int TextPos = 0;
    int LookAheadPos = 5;
    char DisplayWindow[12] = {};  // 5 typed, the one to type, 5 coming
    uint8_t TypedChar = 0;
    uint16_t SplitTable[105] = {};  // best SCORE per mode, length and checkpoint

    char RandomLetterText[1024] = {};
    char RandomKanaText[1024] = {};
    char EnglishWordText[65000] = {};
    char KanaWordText[65000] = {};
};
