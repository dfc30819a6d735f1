#pragma once
// Lesson course: state, the lesson table and the texts of the lesson screen.
#include <string>

struct LessonState {
    int LessonNumber = 1;  // 1-12 lessons, 13 final drill, 14 exam, 15 finished
    int LessonPhase = 0;   // 0 guided, 1 drill
    int GuidedStep = 0;
    int StepDone = 0;
    int DrillPrepared = 0;
    int DrillPos = 0;
    int DrillMisses = 0;
    int LessonDelay = 0;
    int ColorResetDelay = 0;
    int ColorResetPending = 0;
    char DrillText[51] = {};
    char FinalDrillText[37] = {};
    char ExamText[101] = {};
};

constexpr int kFinalDrill = 13, kLessonExam = 14, kLessonsFinished = 15;

// One row of the course; index 0 is unused.
struct LessonRow {
    const char* GuidedKeys;  // in the order asked; "" for 13 and 14
    int FingerGroup;         // first entry of kFingerTexts for its keys
    const char* DrillSet;    // for 13: the final drill itself
    const char* Name;        // UTF-8, shown in the drill title
};
extern const LessonRow kLessons[15];
// UTF-8; "を", the finger in brackets (14 bytes in CP932), "で押す".
extern const char* const kFingerTexts[10];

// Keys of a guided phase: two in every third lesson, else four.
int GuidedKeyCount(int lesson);
// Characters of a drill text (36 for the final drill, 100 for the exam).
int DrillLength(int lesson);

// The texts below are CP932.
std::string GuidedTitle(int lesson);
std::string DrillTitle(int lesson);
// "f を[左手人差し指]で押す"; empty past the lesson's last key.
std::string GuidedKeyLine(int lesson, int step);
// After step >= 1: ">>  [左手人差し指]の基本位置" for the finger of step - 1.
std::string GuidedReturnLine(int lesson, int step);
// "63 点", or "0 点" once the misses reach 100.
std::string ExamPoints(int misses);
