// Lesson course: the guided keys, the drills, the exam and the ending, all
// driven by the typed characters and the 100 ms lesson timer.
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/text.h"
#include "trainer/form2.h"

// Indexed by lesson number, with row 0 unused. Going by how the rows are read, each holds the
// guided keys, the kFingerTexts offset of the first key's finger, the drill character set and the
// title name. Rows 3, 6, 9 and 12 guide two keys with offset 8, so their steps use texts 8 and 9,
// the two index fingers.
const LessonRow kLessons[15] = {
    {"", 0, "", ""},
    {"fdsa", 0, "fdsa", " ｆｄｓａ "},
    {"jkl;", 4, "jkl;", " ｊｋｌ； "},
    {"gh", 8, "asdfghjkl;", "asdfghjkl;"},
    {"rewq", 0, "rewq", " ｒｅｗｑ "},
    {"uiop", 4, "uiop", " ｕｉｏｐ "},
    {"ty", 8, "qwertyuiop", "qwertyuiop"},
    {"vcxz", 0, "vcxz", " ｖｃｘｚ "},
    {"m,./", 4, "m,./", " ｍ，．／ "},
    {"bn", 8, "zxcvbnm,./", "zxcvbnm,./"},
    {"4321", 0, "4321", " ４３２１ "},
    {"7890", 4, "7890", " ７８９０ "},
    {"56", 8, "1234567890", "1234567890"},
    {"", 0, "abcdefghijklmnopqrstuvwxyz1357924680", "最終練習"},
    {"", 0, "abcdefghijklmnopqrstuvwxyz1234567890,./;", "試験"},
};

const char* const kFingerTexts[10] = {
    "を[左手人差し指]で押す", "を[左手  中  指]で押す", "を[左手  薬  指]で押す", "を[左手  小  指]で押す",
    "を[右手人差し指]で押す", "を[右手  中  指]で押す", "を[右手  薬  指]で押す", "を[右手  小  指]で押す",
    "を[左手人差し指]で押す", "を[右手人差し指]で押す",
};

namespace {
// Lessons 1 to 12 have guided keys; lessons 13 and 14 are drills only.
bool GuidedLesson(int lesson) { return lesson >= 1 && lesson <= 12; }
}  // namespace

// Every third lesson guides two keys, and the others guide four.
int GuidedKeyCount(int lesson) { return lesson % 3 == 0 ? 2 : 4; }

// The final drill's 36 equals the length of its set, because DrillStep copies that set whole. Each
// text buffer must hold n + 1 bytes.
int DrillLength(int lesson) {
    if (lesson == kFinalDrill) return 36;
    if (lesson == kLessonExam) return 100;
    return 50;
}

std::string GuidedTitle(int lesson) { return "lesson " + std::to_string(lesson) + J("-1  基本位置"); }

std::string DrillTitle(int lesson) {
    const std::string head = "lesson " + std::to_string(lesson);
    if (lesson < 1 || lesson > kLessonExam) return head;
    if (lesson >= kFinalDrill) return head + J(kLessons[lesson].Name);
    return head + "-2 " + J(kLessons[lesson].Name) + J("の練習");
}

// Empty outside guided lessons or valid steps. Example: lesson 1, step 0 gives "f " followed by
// finger text 0.
std::string GuidedKeyLine(int lesson, int step) {
    if (!GuidedLesson(lesson) || step < 0 || step >= GuidedKeyCount(lesson)) return "";
    const LessonRow& row = kLessons[lesson];
    return std::string(1, row.GuidedKeys[step]) + " " + J(kFingerTexts[row.FingerGroup + step]);
}

std::string GuidedReturnLine(int lesson, int step) {
    // step counts the keys already pressed, from 1 up to the key count, and the line names the
    // finger of key step - 1.
    if (!GuidedLesson(lesson) || step < 1 || step > GuidedKeyCount(lesson)) return "";
    // The finger's name in brackets: the 14 bytes after "を".
    const std::string& finger = J(kFingerTexts[kLessons[lesson].FingerGroup + step - 1]);
    return ">>  " + finger.substr(2, 14) + J("の基本位置");
}

// Example: 7 misses give "93", and 120 give "0", so the points never go negative.
std::string ExamPoints(int misses) {
    const int points = 100 - misses;
    return (points > 0 ? std::to_string(points) : "0") + J(" 点");
}

// ---------------------------------------------------------------- entry points
void TForm2::BeginLessons() {
    LessonState& s = Lessons;
    // Zeroing DrillPrepared makes the first drill build a fresh text.
    s.StepDone = s.DrillPrepared = s.LessonDelay = s.ColorResetDelay = 0;
    ClearGuidedLines();
    ShowGuidedLines();
    // The result labels and the ending text stay hidden until a drill ends.
    for (TControl* c : std::initializer_list<TControl*>{FLL11, FLL12, FLM1, FLP8}) c->SetVisible(false);
    s.LessonNumber = 1;
    s.LessonPhase = 0;
    s.GuidedStep = 0;
    ResetLessonKeyFonts();
    ResetLessonKeyBackgrounds();
    // Starts the lesson timer, which drives the delays, the redraws and the legend reset.
    FLT1->SetEnabled(true);
}

void TForm2::LessonKeyPress(uint8_t c) {
    LessonState& s = Lessons;
    // Every typed character lights its legend for two to three ticks.
    ResetLessonKeyFonts();
    MarkLessonKeyFont(c);
    s.ColorResetDelay = 2;
    s.ColorResetPending = 1;
    // CheckGuidedKey sets StepDone on the last guided key. It is cleared here, or by the timer
    // once LessonDelay runs out.
    if (s.StepDone) {
        s.StepDone = 0;  // the key after the last guided key is swallowed
        return;
    }
    const int lesson = s.LessonNumber;
    if (GuidedLesson(lesson) && s.LessonPhase == 0) {
        ShowGuidedStep(lesson, s.GuidedStep);
        // A wrong key leaves the step unchanged, and only the legend highlight happens.
        if (CheckGuidedKey(lesson, s.GuidedStep, c) != 0) return;
        ++s.GuidedStep;
        ShowGuidedStep(lesson, s.GuidedStep);
        if (s.GuidedStep >= GuidedKeyCount(lesson)) {
            s.GuidedStep = 0;
            s.LessonPhase = 1;
            // The timer waits ten ticks before showing the drill.
            s.LessonDelay = 10;
        }
        return;
    }
    // This is the drill phase of lessons 1 to 14. The final drill and the exam enter it directly,
    // so LessonPhase is set to 1 for them.
    if (lesson >= 1 && lesson <= kLessonExam) {
        if (GuidedLesson(lesson)) {
            HideGuidedLines();
        } else {
            s.LessonPhase = 1;
        }
        ShowDrillLine();
        ShowDrillTitle(lesson);
        // DrillStep returns 0 while the drill goes on, 1 when it is passed and 2 when it is
        // failed. Either ending waits 30 ticks. A failed drill keeps the lesson and shows FLL12,
        // and the next call builds a new text.
        const int r = DrillStep(lesson, c);
        if (r == 0) return;
        s.LessonDelay = 30;
        if (r == 2) {
            FLL12->SetVisible(true);
            return;
        }
        s.LessonPhase = 0;
        s.GuidedStep = 0;
        ++s.LessonNumber;
        ClearGuidedLines();
        if (lesson != kLessonExam) {
            FLL11->SetVisible(true);
            return;
        }
        // The exam ends the course with its points and the ending text.
        FLP8->SetCaption(ExamPoints(s.DrillMisses));
        FLP8->SetVisible(true);
        FLM1->SetVisible(true);
        HideDrillLine();
        return;
    }
    // After the exam, LessonNumber is past it, and only a space leaves the course screen.
    if (lesson == kLessonsFinished && c == ' ') {
        Panel1->SetVisible(true);
        FLPanel->SetVisible(false);
    }
}

void TForm2::LessonKeyUp(WORD key) {
    // Both keys act on release: Tab skips to the next lesson, and Escape leaves the lesson screen.
    if (key == VK_TAB) SkipToNextLesson();
    if (key == VK_ESCAPE) {
        Panel1->SetVisible(true);
        FLPanel->SetVisible(false);
    }
}

void TForm2::FLP9Click(TObject*) { SendKey(VK_ESCAPE); }

// The legend reset runs every tick, even after the course ends. Once LessonDelay reaches zero, the
// screen is redrawn on every tick as a guided step or a drill, so the delay only holds the current
// picture.
void TForm2::FLT1Timer(TObject*) {
    LessonState& s = Lessons;
    if (s.ColorResetDelay > 0) {
        --s.ColorResetDelay;
    } else if (s.ColorResetPending) {
        ResetLessonKeyFonts();
        s.ColorResetPending = 0;
    }
    if (s.LessonNumber >= kLessonsFinished) return;
    if (s.LessonDelay > 0) {
        --s.LessonDelay;
        return;
    }
    s.StepDone = 0;
    const int lesson = s.LessonNumber;
    // Lessons 13 and 14 always draw the drill.
    if (s.LessonPhase == 0 && lesson != kFinalDrill && lesson != kLessonExam) {
        ShowGuidedStep(lesson, s.GuidedStep);
        ShowGuidedLines();
        HideDrillLine();
    } else {
        ShowDrillTitle(lesson);
        // Passing c = 0 draws the drill without advancing it or counting a miss.
        DrillStep(lesson, 0);
        HideGuidedLines();
        FLL11->SetVisible(false);
        FLL12->SetVisible(false);
        ShowDrillLine();
    }
}

void TForm2::SkipToNextLesson() {
    LessonState& s = Lessons;
    // Nothing is skipped from the exam or after it.
    if (s.LessonNumber >= kLessonExam) return;
    // DrillPrepared is cleared so that the next lesson builds its own text.
    s.StepDone = s.DrillPrepared = s.LessonDelay = s.ColorResetDelay = 0;
    ++s.LessonNumber;
    s.LessonPhase = 0;
    s.GuidedStep = 0;
    ClearGuidedLines();
}

// ---------------------------------------------------------------- steps
void TForm2::ShowGuidedStep(int lesson, int step) {
    FLL5->SetCaption(GuidedTitle(lesson));
    // The title is set for any lesson, but only steps 0 to 4 go further. A step equal to the key
    // count marks no key and only writes the last return line.
    if (!GuidedLesson(lesson) || step < 0 || step > 4) return;
    ResetLessonKeyBackgrounds();
    if (step < GuidedKeyCount(lesson)) MarkLessonKeyBackground(static_cast<uint8_t>(kLessons[lesson].GuidedKeys[step]));
    // Row k: the key of step k on the left; once it is pressed, the way
    // back to that finger's home position on the right.
    TLabel* const keyLines[4] = {FLL1, FLL2, FLL3, FLL4};
    TLabel* const returnLines[4] = {FLL6, FLL7, FLL8, FLL9};
    if (step < 4) keyLines[step]->SetCaption(GuidedKeyLine(lesson, step));
    if (step >= 1) returnLines[step - 1]->SetCaption(GuidedReturnLine(lesson, step));
}

// Returns 3 for a lesson without guided keys, 2 for a step out of range, 1 for a wrong key and 0
// for the right one. The expected key is marked before the comparison.
int TForm2::CheckGuidedKey(int lesson, int step, uint8_t c) {
    if (!GuidedLesson(lesson)) return 3;
    const int count = GuidedKeyCount(lesson);
    if (step < 0 || step >= count) return 2;
    const auto key = static_cast<uint8_t>(kLessons[lesson].GuidedKeys[step]);
    ResetLessonKeyBackgrounds();
    MarkLessonKeyBackground(key);
    if (c != key) return 1;
    if (step == count - 1) Lessons.StepDone = 1;
    return 0;
}

int TForm2::DrillStep(int lesson, uint8_t c) {
    if (lesson < 1 || lesson > kLessonExam) return 0;
    LessonState& s = Lessons;
    // Seeded on every call: a drill text depends only on the lesson and the
    // second it is built in.
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    const int n = DrillLength(lesson);
    // Each kind of drill keeps its own buffer.
    char* text = lesson == kFinalDrill ? s.FinalDrillText : lesson == kLessonExam ? s.ExamText : s.DrillText;
    if (!s.DrillPrepared) {
        FLL12->SetVisible(false);
        const char* set = kLessons[lesson].DrillSet;
        if (lesson == kFinalDrill) {
            std::memcpy(text, set, static_cast<size_t>(n));
        } else {
            // Never the same character twice in a row.
            const int size = static_cast<int>(std::strlen(set));
            // 999 matches no index, so the first character can be any in the set.
            int previous = 999;
            for (int i = 0; i < n; ++i) {
                int k;
                do {
                    k = crt::rand() % size;
                } while (k == previous);
                text[i] = set[k];
                previous = k;
            }
        }
        text[n] = 0;
        s.DrillPrepared = 1;
        s.DrillPos = 0;
        s.DrillMisses = 0;
    }
    FLL10->SetCaption(s.DrillText);
    // The key marked is the one due before c is compared.
    ResetLessonKeyBackgrounds();
    MarkLessonKeyBackground(static_cast<uint8_t>(text[s.DrillPos]));
    // c = 0, as sent by the timer and the redraw, never counts as a miss.
    if (c == static_cast<uint8_t>(text[s.DrillPos])) {
        ++s.DrillPos;
    } else if (c != 0) {
        ++s.DrillMisses;
    }
    // Shows the next due character, or an empty caption once the whole text is typed.
    FLP7->SetCaption(std::string(text + s.DrillPos, s.DrillPos < n ? 1 : 0));
    if (s.DrillPos < n) return 0;
    s.DrillPrepared = 0;
    // Example: 6 misses in lesson 4 give 2, and the drill repeats. The exam always returns 1, and
    // its misses become the points.
    return s.DrillMisses <= 5 || lesson == kLessonExam ? 1 : 2;
}

void TForm2::ShowDrillTitle(int lesson) { FLL5->SetCaption(DrillTitle(lesson)); }

// ---------------------------------------------------------------- lines
namespace {
void SetCaptions(std::initializer_list<TLabel*> labels, const char* caption) {
    for (TLabel* l : labels) l->SetCaption(caption);
}
void SetShown(std::initializer_list<TControl*> controls, bool shown) {
    for (TControl* c : controls) c->SetVisible(shown);
}
}  // namespace

void TForm2::ClearGuidedLines() { SetCaptions({FLL1, FLL2, FLL3, FLL4, FLL6, FLL7, FLL8, FLL9}, " "); }
// Same as ClearGuidedLines, but also clears the title FLL5.
void TForm2::ClearLessonLines() { SetCaptions({FLL1, FLL2, FLL3, FLL4, FLL5, FLL6, FLL7, FLL8, FLL9}, " "); }
void TForm2::HideGuidedLines() { SetShown({FLL1, FLL2, FLL3, FLL4, FLL6, FLL7, FLL8, FLL9}, false); }
void TForm2::ShowGuidedLines() { SetShown({FLL1, FLL2, FLL3, FLL4, FLL6, FLL7, FLL8, FLL9}, true); }
// Hiding includes the result labels FLL11 and FLL12, while ShowDrillLine shows only FLP7 and
// FLL13.
void TForm2::HideDrillLine() { SetShown({FLP7, FLL11, FLL12, FLL13}, false); }
void TForm2::ShowDrillLine() { SetShown({FLP7, FLL13}, true); }

// After a resize: the lesson screen drawn again from the course's state.
void TForm2::RedrawLessonScreen() {
    const LessonState& s = Lessons;
    const int lesson = s.LessonNumber;
    // The finished screen keeps the exam's title, its points and the
    // ending text.
    if (lesson >= kLessonsFinished) return;
    ClearLessonLines();
    if (GuidedLesson(lesson) && s.LessonPhase == 0) {
        // Replays steps 0 to GuidedStep so every earlier key line and return line comes back after
        // ClearLessonLines. The last call leaves the current key marked.
        for (int step = 0; step <= s.GuidedStep; ++step) ShowGuidedStep(lesson, step);
        ShowGuidedLines();
        HideDrillLine();
        return;
    }
    ShowDrillTitle(lesson);
    DrillStep(lesson, 0);  // draws the drill without counting anything
    HideGuidedLines();
    FLL11->SetVisible(false);
    FLL12->SetVisible(false);
    ShowDrillLine();
}

void TForm2::BindLessonEvents() {
    // The handlers capture this, so they must not outlive the form.
    FLT1->OnTimer = [this](TObject* s) { FLT1Timer(s); };
    FLP9->OnClick = [this](TObject* s) { FLP9Click(s); };
}

