#pragma once
// Lesson course: state.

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
