#pragma once
// Mode select and session start: the practice state that the key check and
// the practice clock work on, and the practice texts.
#include <cstdint>
#include <ctime>

extern const char Alphabet[];
extern const char ReverseAlphabet[];
extern const char KanaOrder[];
// "ABC" ... "ｴﾗｲ", "***": three bytes each.
extern const char* const ModeNames[8];

// The session lengths, the values of LengthIndex: three timed, then the
// endless one, which no table, grade or count of mode starts holds.
enum SessionLength : int { kLength30s, kLength60s, kLength120s, kEndless };
inline constexpr int kTimedLengths = kEndless;
inline constexpr int kLengthCount = kEndless + 1;
inline bool IsTimedLength(int lengthIndex) { return lengthIndex >= 0 && lengthIndex < kTimedLengths; }
extern const int LengthSeconds[kLengthCount];
extern const char* const LengthLabels[kLengthCount];

// Modes 4-6 practise half-width katakana.
inline bool IsKanaMode(int mode) { return mode >= 4 && mode <= 6; }

struct PracticeState {
    int PracticeMode = 0;  // 0-6 practice modes, 7 lessons
    int LengthIndex = kLength30s;  // a SessionLength
    int RemainingTenths = 300;
    int Score = 0, GoodCount = 0, MissCount = 0;
    uint8_t SessionRunning = 0;  // the clock runs and has not finished the session
    const char* PracticeText = nullptr;
    int TextPos = 0;
    int LookAheadPos = 5;
    char DisplayWindow[12] = {};  // 5 typed, the one to type, 5 coming
    uint8_t TypedChar = 0;
    uint8_t LastRightChar = 0;
    uint8_t PreviousTypedChar = 0;
    uint8_t RoKeyFed = 0;  // the key-down route fed the ろ key; what it types comes next
    int GoodSinceStart = 0;
    std::time_t SessionStartTime = 0;  // calendar seconds of the first right key
    int EndlessStart = 0;              // tick count / 100 of the first right key
    int RateWindowStart = 0;           // tick count / 100
    int RateWindowKeys = 0;
    int KeyRate = 0;  // keys per second x 1000
    int CheckpointIndex = 0;
    uint16_t SplitTable[105] = {};  // best SCORE per mode, length and checkpoint

    char RandomLetterText[1024] = {};
    char RandomKanaText[1024] = {};
    char EnglishWordText[65000] = {};
    char KanaWordText[65000] = {};
};
