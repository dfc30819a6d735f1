#pragma once
// The trainer on its lesson screen, for the tests of the lesson course and
// of what a rescale redraws there: typed characters through the form's
// dispatch, the lesson timer through the clock, and the course's keys
// written out apart from the program's table.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "trainer/key_layout.h"
#include "trainer/tests/trainer_fixture.h"

inline const char* const kGuidedKeys[13] = {"", "fdsa", "jkl;", "gh", "rewq", "uiop", "ty",
                                            "vcxz", "m,./", "bn", "4321", "7890", "56"};
constexpr char kNeverAsked = '@';  // in no guided key and no drill set

class LessonCourseFixture : public TrainerFixture {
protected:
    void SetUp() override {
        Start();
        FirstTick();
        Only(form->FLPanel);
    }
    LessonState& S() { return form->Lessons; }
    void Type(const std::string& bytes) {
        for (char c : bytes) vtest::TypeChar(*form, c);
    }
    void TypeTimes(char c, int n) { Type(std::string(static_cast<size_t>(n), c)); }
    // Runs the clock on to the lesson timer's next tick, n times.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) vclock::Advance(form->FLT1->Due() - vclock::TickCount());
    }
    // Lesson L, guided phase, step 0, as the next tick shows it.
    void OpenLesson(int lesson) {
        form->BeginLessons();
        for (int i = 1; i < lesson; ++i) form->DispatchKeyUp(VK_TAB, 0);
        Tick();
    }
    // Lesson L past its guided phase (if it has one), its drill on screen.
    void OpenDrill(int lesson) {
        OpenLesson(lesson);
        if (lesson <= 12) {
            Type(kGuidedKeys[lesson]);
            Tick(11);
        }
    }
    // The text of the drill under way.
    std::string Text() const {
        const LessonState& s = form->Lessons;
        return s.LessonNumber == kFinalDrill ? s.FinalDrillText
               : s.LessonNumber == kLessonExam ? s.ExamText
                                               : s.DrillText;
    }
    // The keys of the lesson keyboard with a red face ("?" for any other
    // colour than black).
    std::string RedKeys() const {
        std::string out;
        for (int i = 0; i < kKeyCount; ++i) {
            const TColor c = form->LessonKeys[i]->Color();
            if (c == clRed) out += (out.empty() ? "" : ",") + std::string(kKeyPlaces[i].name);
            else if (c != clBlack) out += "?";
        }
        return out;
    }
    std::vector<std::string> Captions(std::initializer_list<TLabel*> labels) const {
        std::vector<std::string> out;
        for (TLabel* l : labels) out.push_back(l->Caption());
        return out;
    }
    bool AllShown(std::initializer_list<TControl*> controls, bool shown) const {
        for (TControl* c : controls)
            if (c->Visible() != shown) return false;
        return true;
    }
    bool GuidedLinesShown(bool shown) const {
        TForm2& f = *form;
        return AllShown({f.FLL1, f.FLL2, f.FLL3, f.FLL4, f.FLL6, f.FLL7, f.FLL8, f.FLL9}, shown);
    }
};
