// The lesson course, driven as the user does: typed characters and key
// releases through the form's dispatch, the lesson timer through the clock.
#include "trainer/lessons.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/key_layout.h"
#include "trainer/keyboards.h"
#include "trainer/tests/lesson_course_fixture.h"

namespace {

// The drill sets as a user meets them, written out apart from the program.
const char* const kDrillSets[15] = {"",           "fdsa", "jkl;", "asdfghjkl;", "rewq", "uiop", "qwertyuiop",
                                    "vcxz",       "m,./", "zxcvbnm,./", "4321", "7890", "1234567890",
                                    "abcdefghijklmnopqrstuvwxyz1357924680",
                                    "abcdefghijklmnopqrstuvwxyz1234567890,./;"};
// Finger labels in UTF-8, indexed by guided step; each hand's set runs index, middle, ring,
// little, so step 3 of a four-key lesson is the little finger.
const char* const kLeftHand[4] = {"[左手人差し指]", "[左手  中  指]", "[左手  薬  指]", "[左手  小  指]"};
const char* const kRightHand[4] = {"[右手人差し指]", "[右手  中  指]", "[右手  薬  指]", "[右手  小  指]"};
// Two-key lessons ask the left index finger first, then the right, as lesson 9 step 1 ("n")
// expects.
const char* const kIndexFingers[2] = {"[左手人差し指]", "[右手人差し指]"};
// Picks the finger set by lesson % 3: 0 gives the two index fingers, 1 the left hand, 2 the right
// hand. Lesson 5 gives 2, so its step 3 is the right little finger, which GuidedReturnLine(5, 4)
// shows.
const char* const* FingersOf(int lesson) {
    if (lesson % 3 == 0) return kIndexFingers;
    return lesson % 3 == 1 ? kLeftHand : kRightHand;
}
// Names the layout key that types c, in the form RedKeys reports; "-" when KeyOfChar returns a
// negative key.
std::string KeyName(uint8_t c) {
    const int k = KeyOfChar(c).Key;
    return k < 0 ? "-" : kKeyPlaces[k].name;
}

// Adds a colour reading of the lesson keyboard's legends to the course fixture.
class LessonCourse : public LessonCourseFixture {
protected:
    // The legends of the lesson keyboard that are not at rest.
    std::string LitLegends() const {
        // Builds "NAME:colour" pairs joined by commas, in key order, e.g. "KR:blue,SFT:blue"; an
        // empty string means every legend is at rest.
        std::string out;
        for (int i = 0; i < kKeyCount; ++i) {
            const TColor c = form->LessonKeys[i]->Font().Color();
            // Keys of width 41 rest in silver and all others in white; any other font colour
            // counts as lit and is reported as lime, blue or other.
            const TColor rest = kKeyPlaces[i].width == 41 ? clSilver : clWhite;
            if (c == rest) continue;
            out += (out.empty() ? "" : ",") + std::string(kKeyPlaces[i].name) + ":" +
                   (c == clLime ? "lime" : c == clBlue ? "blue" : "other");
        }
        return out;
    }
};

// Checks the text builders directly, without the form, against UTF-8 expectations.
TEST(LessonTexts, TitlesLinesAndPoints) {
    struct Case {
        std::string got;
        const char* utf8;
    } cases[] = {
        {GuidedTitle(1), "lesson 1-1  基本位置"},
        {GuidedTitle(12), "lesson 12-1  基本位置"},
        {GuidedTitle(15), "lesson 15-1  基本位置"},
        {DrillTitle(1), "lesson 1-2  ｆｄｓａ の練習"},
        {DrillTitle(3), "lesson 3-2 asdfghjkl;の練習"},
        {DrillTitle(8), "lesson 8-2  ｍ，．／ の練習"},
        {DrillTitle(13), "lesson 13最終練習"},
        {DrillTitle(14), "lesson 14試験"},
        {GuidedKeyLine(1, 0), "f を[左手人差し指]で押す"},
        {GuidedKeyLine(2, 3), "; を[右手  小  指]で押す"},
        {GuidedKeyLine(9, 1), "n を[右手人差し指]で押す"},
        {GuidedKeyLine(9, 2), ""},
        {GuidedKeyLine(4, 4), ""},
        {GuidedReturnLine(1, 1), ">>  [左手人差し指]の基本位置"},
        {GuidedReturnLine(5, 4), ">>  [右手  小  指]の基本位置"},
        {GuidedReturnLine(12, 2), ">>  [右手人差し指]の基本位置"},
        {ExamPoints(0), "100 点"},
        {ExamPoints(37), "63 点"},
        {ExamPoints(99), "1 点"},
        {ExamPoints(100), "0 点"},
        {ExamPoints(140), "0 点"},
    };
    // The builders return CP932, so each expectation is converted before comparing; the UTF-8 text
    // is streamed on failure to name the case.
    for (const Case& c : cases) EXPECT_EQ(c.got, ToCp932(c.utf8)) << c.utf8;
    // The longest drill title fits the title buffer of the course.
    size_t longest = 0;
    // Sizes are CP932 bytes; lessons 1 to 14 are scanned and the longest must be exactly 28.
    for (int lesson = 1; lesson <= kLessonExam; ++lesson) longest = std::max(longest, DrillTitle(lesson).size());
    EXPECT_EQ(longest, 28u);
}

// Walks the guided phase of lessons 1 to 12, the only ones with guided keys, checking each line
// and the red key before and after every step.
TEST_F(LessonCourse, GuidedPhaseOfEveryLesson) {
    TForm2& f = *form;
    // The four key lines and the matching return lines, indexed by step.
    TLabel* const keyLines[4] = {f.FLL1, f.FLL2, f.FLL3, f.FLL4};
    TLabel* const returnLines[4] = {f.FLL6, f.FLL7, f.FLL8, f.FLL9};
    for (int lesson = 1; lesson <= 12; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        OpenLesson(lesson);
        const std::string keys = kGuidedKeys[lesson];
        const char* const* fingers = FingersOf(lesson);
        EXPECT_EQ(f.FLL5->Caption(), "lesson " + std::to_string(lesson) + J("-1  基本位置"));
        EXPECT_TRUE(GuidedLinesShown(true));
        EXPECT_FALSE(f.FLL13->Visible());
        for (size_t s = 0; s < keys.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            const std::string keyLine = std::string(1, keys[s]) + " " + ToCp932(std::string("を") + fingers[s] + "で押す");
            EXPECT_EQ(keyLines[s]->Caption(), keyLine);
            EXPECT_EQ(RedKeys(), KeyName(keys[s]));
            // Wrong keys cost nothing: Caps Lock, a key never asked, the next key.
            std::string wrong(1, kNeverAsked);
            // Caps Lock is modelled by the upper-case letter; digits and ';' have no upper case,
            // so only the other wrong keys are typed for them.
            if (std::isalpha(keys[s])) wrong += static_cast<char>(std::toupper(keys[s]));
            // The last step has no next key, so only two wrong keys are typed there.
            if (s + 1 < keys.size()) wrong += keys[s + 1];
            Type(wrong);
            // GuidedStep stays at s and DrillMisses at 0: a wrong key neither advances nor is
            // counted.
            EXPECT_EQ(S().GuidedStep, static_cast<int>(s));
            EXPECT_EQ(S().DrillMisses, 0);
            // Only four key lines exist; a still-blank " " line means the next key is not shown
            // yet.
            if (s + 1 < 4) {
                EXPECT_EQ(keyLines[s + 1]->Caption(), " ");
            }
            EXPECT_EQ(returnLines[s]->Caption(), " ");
            EXPECT_EQ(RedKeys(), KeyName(keys[s]));

            // The right key reveals the return line naming the finger just used.
            Type(std::string(1, keys[s]));
            EXPECT_EQ(returnLines[s]->Caption(), ToCp932(std::string(">>  ") + fingers[s] + "の基本位置"));
        }
        // The pause after the guided phase: every row done, no key to press.
        EXPECT_EQ(S().GuidedStep, 0);
        // After the last key GuidedStep is back at 0, LessonPhase is 1 for the drill, StepDone 1
        // marks the pause and LessonDelay starts at 10 ticks.
        EXPECT_EQ(S().LessonPhase, 1);
        EXPECT_EQ(S().StepDone, 1);
        EXPECT_EQ(S().LessonDelay, 10);
        EXPECT_EQ(RedKeys(), "");
        // In two-key lessons the third key line is "", the text GuidedKeyLine gives past the last
        // key, while the fourth key line and the last two return lines stay " ".
        if (keys.size() == 2) {
            EXPECT_EQ(Captions({f.FLL3, f.FLL4, f.FLL8, f.FLL9}), (std::vector<std::string>{"", " ", " ", " "}));
        }
    }
}

// Follows lesson 1 from its last guided key through the pause to the drill, and how a typed key
// moves the prompt and the red key.
TEST_F(LessonCourse, PauseAfterTheGuidedPhaseThenTheDrill) {
    TForm2& f = *form;
    OpenLesson(1);
    Type("fdsa");
    // The first key in the pause only clears StepDone: no miss is counted and no drill is built.
    Type("f");  // swallowed
    EXPECT_EQ(S().StepDone, 0);
    EXPECT_EQ(S().DrillPrepared, 0);
    EXPECT_EQ(S().DrillMisses, 0);
    // Ten ticks use up LessonDelay; the drill screen is still hidden.
    Tick(10);
    EXPECT_FALSE(f.FLL13->Visible());
    EXPECT_TRUE(GuidedLinesShown(true));
    Tick();  // the eleventh
    EXPECT_EQ(f.FLL5->Caption(), J("lesson 1-2  ｆｄｓａ の練習"));
    EXPECT_TRUE(f.FLL13->Visible());
    EXPECT_TRUE(f.FLP7->Visible());
    EXPECT_TRUE(GuidedLinesShown(false));
    const std::string text = Text();
    // Lessons 1 to 12 draw a 50-character drill.
    ASSERT_EQ(text.size(), 50u);
    EXPECT_EQ(f.FLP7->Caption(), text.substr(0, 1));
    EXPECT_EQ(RedKeys(), KeyName(text[0]));

    // A right key moves the prompt at once and the red key at the next tick.
    Type(text.substr(0, 1));
    EXPECT_EQ(f.FLP7->Caption(), text.substr(1, 1));
    // The red key still marks the old character until the next tick.
    EXPECT_EQ(RedKeys(), KeyName(text[0]));
    Tick();
    EXPECT_EQ(RedKeys(), KeyName(text[1]));
    EXPECT_EQ(S().DrillPos, 1);

    // Within the pause a second key builds the drill at once and counts.
    OpenLesson(2);
    Type("jkl;");
    Type("j");
    // The second key is kNeverAsked: the drill is built, DrillPos stays 0 and it counts as one
    // miss.
    Type(std::string(1, kNeverAsked));
    EXPECT_EQ(S().DrillPrepared, 1);
    EXPECT_EQ(S().DrillPos, 0);
    EXPECT_EQ(S().DrillMisses, 1);
}

// For lessons 1 to 12 and the exam, each at three clock seconds, a fresh drill must be 100
// characters for the exam and 50 otherwise, drawn only from the lesson's set with no character
// next to itself.
TEST_F(LessonCourse, DrillTextsDrawFromTheirSetNeverTwiceInARow) {
    TForm2& f = *form;
    for (int lesson = 1; lesson <= kLessonExam; ++lesson) {
        if (lesson == kFinalDrill) continue;
        for (std::time_t second : {vtest::ScratchProgram::kStartSeconds, vtest::ScratchProgram::kStartSeconds + 1,
                                   vtest::ScratchProgram::kStartSeconds + 7}) {
            SCOPED_TRACE("lesson " + std::to_string(lesson) + ", second " + std::to_string(second));
            // The state's lesson, the clock second and a cleared DrillPrepared are set before each
            // call so that DrillStep builds a new text.
            S().LessonNumber = lesson;
            vclock::SetCalendarSeconds(second);
            S().DrillPrepared = 0;
            // With key 0, DrillStep only prepares and shows the text, and returns 0.
            EXPECT_EQ(f.DrillStep(lesson, 0), 0);
            const std::string text = Text();
            EXPECT_EQ(text.size(), lesson == kLessonExam ? 100u : 50u);
            EXPECT_EQ(text.find_first_not_of(kDrillSets[lesson]), std::string::npos) << text;
            for (size_t i = 1; i < text.size(); ++i) EXPECT_NE(text[i], text[i - 1]) << text;
            // A display call counts nothing.
            EXPECT_EQ(S().DrillPos, 0);
            EXPECT_EQ(S().DrillMisses, 0);
            // The same lesson in the same second draws the same text.
            S().DrillPrepared = 0;
            // Preparing again within the same second must reproduce the text, since the draw
            // depends on the second.
            f.DrillStep(lesson, 0);
            EXPECT_EQ(Text(), text);
        }
    }
    // The final drill is not drawn: its text equals its set.
    S().LessonNumber = kFinalDrill;
    S().DrillPrepared = 0;
    f.DrillStep(kFinalDrill, 0);
    EXPECT_EQ(Text(), kDrillSets[kFinalDrill]);
    // The hidden drill label carries the drill text of the lessons.
    EXPECT_FALSE(f.FLL10->Visible());
    // FLL10's caption must match the state's DrillText after the last prepared drill.
    EXPECT_EQ(f.FLL10->Caption(), S().DrillText);
}

// Five misses pass and six fail, the final drill included; each case follows the pause to the next
// screen.
TEST_F(LessonCourse, DrillPassesWithFiveMissesAndFailsWithSix) {
    TForm2& f = *form;
    const std::string pass = J("  このレッスンは合格です.次に進みます.  ");
    const std::string fail = J("   間違えが多すぎます.もう一度練習します.   ");
    struct Case {
        int lesson, misses;
        bool passes;
        const char* nextTitle;  // after the pause
    } cases[] = {
        {1, 5, true, "lesson 2-1  基本位置"},
        {1, 6, false, "lesson 1-2  ｆｄｓａ の練習"},
        {3, 0, true, "lesson 4-1  基本位置"},
        {12, 5, true, "lesson 13最終練習"},
        {kFinalDrill, 5, true, "lesson 14試験"},
        {kFinalDrill, 6, false, "lesson 13最終練習"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lesson " + std::to_string(c.lesson) + ", " + std::to_string(c.misses) + " misses");
        OpenDrill(c.lesson);
        const std::string text = Text();
        ASSERT_FALSE(text.empty());
        // Misses come before any right key; kNeverAsked is never right, so each counts one.
        TypeTimes(kNeverAsked, c.misses);
        // All but the last character: the drill still runs and the lesson is unchanged.
        Type(text.substr(0, text.size() - 1));
        EXPECT_EQ(S().DrillMisses, c.misses);
        EXPECT_EQ(S().LessonNumber, c.lesson);
        // The last right character ends the drill: a 30-tick pause, DrillPrepared cleared and, on
        // a pass, LessonNumber + 1, so 12 goes to 13 and 13 to the exam.
        Type(text.substr(text.size() - 1));
        EXPECT_EQ(S().LessonDelay, 30);
        EXPECT_EQ(S().DrillPrepared, 0);
        EXPECT_EQ(S().LessonNumber, c.passes ? c.lesson + 1 : c.lesson);
        EXPECT_EQ(f.FLL11->Visible(), c.passes);
        EXPECT_EQ(f.FLL12->Visible(), !c.passes);
        // Both verdict captions are set either way; only their visibility tells the verdict.
        EXPECT_EQ(f.FLL11->Caption(), pass);
        EXPECT_EQ(f.FLL12->Caption(), fail);
        // The verdict stays through 30 ticks and goes at the 31st, when the next screen is drawn.
        Tick(30);
        EXPECT_EQ(f.FLL11->Visible(), c.passes);
        EXPECT_EQ(f.FLL12->Visible(), !c.passes);
        Tick();  // three seconds on: the next screen
        EXPECT_FALSE(f.FLL11->Visible());
        EXPECT_FALSE(f.FLL12->Visible());
        EXPECT_EQ(f.FLL5->Caption(), J(c.nextTitle));
        // A fail keeps the lesson and prepares a fresh drill at once with its counts at 0; the
        // final drill's text is again its fixed set.
        if (!c.passes) {
            // A new text of the same lesson, typed from its start.
            EXPECT_EQ(S().DrillPrepared, 1);
            EXPECT_EQ(S().DrillPos, 0);
            EXPECT_EQ(S().DrillMisses, 0);
            if (c.lesson == kFinalDrill) {
                EXPECT_EQ(Text(), kDrillSets[kFinalDrill]);
            }
        }
    }
}

// Points are 100 minus the misses, not below 0: 37 misses give 63, 104 give 0.
TEST_F(LessonCourse, ExamGivesPointsAndEndsTheCourse) {
    TForm2& f = *form;
    struct Case {
        int misses;
        const char* points;
    } cases[] = {{0, "100 点"}, {37, "63 点"}, {100, "0 点"}, {104, "0 点"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misses);
        OpenLesson(kLessonExam);
        EXPECT_EQ(f.FLL5->Caption(), J("lesson 14試験"));
        const std::string text = Text();
        ASSERT_EQ(text.size(), 100u);
        EXPECT_EQ(text.find_first_not_of(kDrillSets[kLessonExam]), std::string::npos);
        TypeTimes(kNeverAsked, c.misses);
        Type(text);
        // Finishing the exam moves to kLessonsFinished, shows the points and the ending, and hides
        // the prompt, the drill label and both verdicts.
        EXPECT_EQ(S().LessonNumber, kLessonsFinished);
        EXPECT_EQ(f.FLP8->Caption(), J(c.points));
        EXPECT_TRUE(f.FLP8->Visible());
        EXPECT_TRUE(f.FLM1->Visible());
        EXPECT_FALSE(f.FLP7->Visible());
        EXPECT_FALSE(f.FLL13->Visible());
        EXPECT_FALSE(f.FLL11->Visible());
        EXPECT_FALSE(f.FLL12->Visible());
        // The timer leaves the finished screen alone.
        Tick(40);
        EXPECT_EQ(f.FLL5->Caption(), J("lesson 14試験"));
        EXPECT_TRUE(f.FLM1->Visible());
    }
    // The ending's credit lines name this program.
    for (int line = 7; line <= 9; ++line) EXPECT_NE(f.FLM1->Lines()->Strings(line).find("VRNQX"), std::string::npos);
}

// Once finished, a letter, Enter and Tab change nothing; a space alone leaves for the title
// screen.
TEST_F(LessonCourse, FinishedCourseTakesOnlySpaceAndEsc) {
    TForm2& f = *form;
    OpenLesson(kLessonExam);
    Type(Text());
    ASSERT_EQ(S().LessonNumber, kLessonsFinished);
    Type("a\r");
    f.DispatchKeyUp(VK_TAB, 0);
    EXPECT_EQ(S().LessonNumber, kLessonsFinished);
    // The lesson screen stays the only visible screen.
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.FLPanel});
    EXPECT_TRUE(f.FLM1->Visible());
    Type(" ");
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
}

// From seven points of the course, the ESC key or a click on FLP9 must return to the title with
// the course state kept.
TEST_F(LessonCourse, EscReturnsToTheTitleAndKeepsTheCourse) {
    TForm2& f = *form;
    struct Case {
        const char* name;
        std::function<void()> reach;
        bool byClick;  // "ESC:exit" instead of the key
    } cases[] = {
        {"guided step 2", [&] { OpenLesson(1), Type("fd"); }, false},
        {"pause after the guided phase", [&] { OpenLesson(2), Type("jkl;"); }, false},
        {"drill of lesson 5", [&] { OpenDrill(5), Type(Text().substr(0, 3)); }, false},
        {"drill of lesson 9, by click", [&] { OpenDrill(9); }, true},
        {"final drill", [&] { OpenDrill(kFinalDrill); }, false},
        {"exam", [&] { OpenLesson(kLessonExam); }, true},
        {"finished", [&] { OpenLesson(kLessonExam), Type(Text()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the lesson screen alone visible.
        Only(f.FLPanel);
        c.reach();
        const LessonState before = S();
        if (c.byClick) {
            // The click posts its work; ProcessPosted runs it before the checks.
            f.FLP9->Click();
            vtest::ProcessPosted();
        } else {
            // PressKey sends both the key and the character '\x1b', so the character also reaches
            // the lesson dispatch.
            vtest::PressKey(f, VK_ESCAPE, '\x1b');
        }
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
        EXPECT_EQ(S().LessonNumber, before.LessonNumber);
        // ESC types a character first, which the final drill and the exam
        // take as one of theirs.
        if (before.LessonNumber <= 12) {
            // For lessons up to 12 the phase is kept as well.
            EXPECT_EQ(S().LessonPhase, before.LessonPhase);
        }
        EXPECT_EQ(S().GuidedStep, before.GuidedStep);
        EXPECT_EQ(S().DrillPos, before.DrillPos);
        // The lesson timer FLT1 stays enabled after leaving.
        EXPECT_TRUE(f.FLT1->Enabled());
    }
}

// Before the exam, Tab starts the next lesson from the beginning; at the exam and once finished it
// changes nothing.
TEST_F(LessonCourse, TabSkipsToTheNextLessonUpToTheExam) {
    TForm2& f = *form;
    struct Case {
        const char* name;
        std::function<void()> reach;
        int lessonAfter;
        const char* titleAfter;  // at the next tick
    } cases[] = {
        {"guided step 2 of lesson 1", [&] { OpenLesson(1), Type("fd"); }, 2, "lesson 2-1  基本位置"},
        {"drill of lesson 5", [&] { OpenDrill(5), Type(Text().substr(0, 4)); }, 6, "lesson 6-1  基本位置"},
        {"pause after a failed drill",
         [&] { OpenDrill(2), TypeTimes(kNeverAsked, 6), Type(Text()); }, 3, "lesson 3-1  基本位置"},
        {"final drill", [&] { OpenDrill(kFinalDrill); }, kLessonExam, "lesson 14試験"},
        {"exam", [&] { OpenLesson(kLessonExam), Type("ab"); }, kLessonExam, "lesson 14試験"},
        {"finished", [&] { OpenLesson(kLessonExam), Type(Text()); }, kLessonsFinished, "lesson 14試験"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        const LessonState before = S();
        // Tab acts on key release.
        f.DispatchKeyUp(VK_TAB, 0);
        EXPECT_EQ(S().LessonNumber, c.lessonAfter);
        // Where the lesson stays, drill position and preparation are untouched.
        if (c.lessonAfter == before.LessonNumber) {
            EXPECT_EQ(S().DrillPos, before.DrillPos);
            EXPECT_EQ(S().DrillPrepared, before.DrillPrepared);
        } else {
            // A lesson reached by Tab starts clean: guided phase, step 0, no pause, no prepared
            // drill, and key and return lines blanked.
            EXPECT_EQ(S().LessonPhase, 0);
            EXPECT_EQ(S().GuidedStep, 0);
            EXPECT_EQ(S().StepDone, 0);
            EXPECT_EQ(S().DrillPrepared, 0);
            EXPECT_EQ(S().LessonDelay, 0);
            EXPECT_EQ(Captions({f.FLL1, f.FLL2, f.FLL6, f.FLL9}), (std::vector<std::string>(4, " ")));
        }
        // The title appears only at the next tick; the finished course keeps the exam's title.
        Tick();
        EXPECT_EQ(f.FLL5->Caption(), J(c.titleAfter));
    }
}

// BeginLessons restarts at lesson 1 from an ESC exit, a failed drill's pause or the finished
// course.
TEST_F(LessonCourse, BeginLessonsStartsOverFromAnyState) {
    TForm2& f = *form;
    struct Case {
        const char* name;
        std::function<void()> reach;
    } cases[] = {
        {"lesson 9 left by ESC", [&] { OpenDrill(9), vtest::PressKey(f, VK_ESCAPE, '\x1b'); }},
        {"after a failed drill", [&] { OpenDrill(4), TypeTimes(kNeverAsked, 9), Type(Text()); }},
        {"finished", [&] { OpenLesson(kLessonExam), Type(Text()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Only(f.FLPanel);
        c.reach();
        // The timer is disabled first so the check shows BeginLessons enables it.
        f.FLT1->SetEnabled(false);
        f.BeginLessons();
        EXPECT_EQ(S().LessonNumber, 1);
        EXPECT_EQ(S().LessonPhase, 0);
        EXPECT_EQ(S().GuidedStep, 0);
        // The four counters are checked through their sum.
        EXPECT_EQ(S().StepDone + S().DrillPrepared + S().LessonDelay + S().ColorResetDelay, 0);
        EXPECT_TRUE(f.FLT1->Enabled());
        // Verdicts, ending and points hidden, guided lines shown, no red key and no lit legend.
        EXPECT_TRUE(AllShown({f.FLL11, f.FLL12, f.FLM1, f.FLP8}, false));
        EXPECT_TRUE(GuidedLinesShown(true));
        EXPECT_EQ(RedKeys(), "");
        EXPECT_EQ(LitLegends(), "");
        // The timer draws the lesson screen also while it is hidden.
        Only(f.Panel1);
        Tick();
        EXPECT_EQ(f.FLL5->Caption(), J("lesson 1-1  基本位置"));
        EXPECT_EQ(f.FLL1->Caption(), J("f を[左手人差し指]で押す"));
        EXPECT_EQ(RedKeys(), "F");
        EXPECT_TRUE(AllShown({f.FLP7, f.FLL11, f.FLL12, f.FLL13}, false));
    }
}

// A typed character lights its legend, and a shift legend when one is needed, through the typing
// tick and two more, clearing on the third; it lights after the guided phase and once finished
// too, and '<' lights nothing.
TEST_F(LessonCourse, TypedKeyLightsItsLegendForTwoToThreeTicks) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* typed;  // UTF-8, one CP932 byte
        const char* lit;
    } cases[] = {
        {"shift colour on both", [&] { OpenLesson(1); }, "*", "KR:blue,SFT:blue"},
        {"key colour and shift colour", [&] { OpenLesson(1); }, "!", "1:lime,SFTR:blue"},
        {"a right guided key", [&] { OpenLesson(1); }, "f", "F:lime"},
        {"kana on its key", [&] { OpenLesson(1); }, "ﾁ", "A:lime"},
        {"swallowed after the guided phase", [&] { OpenLesson(3), Type("gh"); }, "j", "J:lime"},
        {"finished", [&] { OpenLesson(kLessonExam), Type(Text()); }, "q", "Q:lime"},
        {"no entry on the lesson keyboard", [&] { OpenLesson(1); }, "<", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        // A tick before typing puts every case at the same point of the timer.
        Tick();
        // The UTF-8 case text becomes the single CP932 byte that the lesson dispatch sees.
        Type(ToCp932(c.typed));
        EXPECT_EQ(LitLegends(), c.lit);
        Tick(2);
        EXPECT_EQ(LitLegends(), c.lit);
        // The third tick restores the rest colours and clears ColorResetPending.
        Tick();
        EXPECT_EQ(LitLegends(), "");
        EXPECT_EQ(S().ColorResetPending, 0);
    }
}

}  // namespace
