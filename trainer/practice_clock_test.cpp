// The practice clock and the practice screen, driven by the layer's frozen
// clock: each 100 ms advanced is one tick of F1T1.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "trainer/key_layout.h"
#include "trainer/keyboards.h"
#include "trainer/legends.h"
#include "trainer/tests/practice_fixture.h"

namespace {

// Fixture for clock and screen tests, with helpers to seed a top-10 table and reach the lid lines.
class PracticeClock : public PracticeFixture {
protected:
    // Fills the table of a mode and length with these SCORES, best first.
    void FillTable(int mode, int length, const std::vector<int>& scores) {
        // Expects exactly ten scores, written into ranks 0-9.
        for (int i = 0; i < 10; ++i) {
            Top10Entry e;
            e.Score = static_cast<uint16_t>(scores[static_cast<size_t>(i)]);
            Image().SetEntry(Top10TableIndex(mode, length), i, e);
        }
    }
    // Lid line i: 0 is F1L16 through 4 F1L20.
    TLabel* Line(int i) { return std::array<TLabel*, 5>{form->F1L16, form->F1L17, form->F1L18, form->F1L19, form->F1L20}[static_cast<size_t>(i)]; }
};

TEST_F(PracticeClock, CountsDownFromTheFirstRightKeyAndEndsOneTickAfterZero) {
    Begin(0);
    EXPECT_EQ(form->F1L2->Caption(), "030.0");
    Ticks(20);
    Type("x");
    // A wrong key leaves the clock stopped even after 20 ticks.
    EXPECT_EQ(form->F1L2->Caption(), "030.0") << "the clock waits for a right key";
    Type("a");
    Ticks(1);
    EXPECT_EQ(form->F1L2->Caption(), "029.9");
    const std::regex time("[0-9]{3}\\.[0-9]");
    std::string last = form->F1L2->Caption();
    // 299 more ticks take the clock down to 000.0. Every caption is three digits, a dot and a
    // digit, so the string comparison orders them.
    for (int i = 1; i < 300; ++i) {
        Ticks(1);
        const std::string shown = form->F1L2->Caption();
        ASSERT_TRUE(std::regex_match(shown, time)) << shown;
        ASSERT_LT(shown, last);
        last = shown;
    }
    EXPECT_EQ(last, "000.0");
    EXPECT_TRUE(form->F1Panel->Visible());
    // At 000.0 the session still runs; only the next tick ends it.
    EXPECT_EQ(P().SessionRunning, 1);
    Ticks(1);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F8Panel});
    EXPECT_FALSE(form->F1T1->Enabled());
    EXPECT_EQ(P().SessionRunning, 0);
    EXPECT_TRUE(form->F8T1->Enabled());
    EXPECT_EQ(form->F8T1->Interval(), 1000u);
}

TEST_F(PracticeClock, DriftAgainstTheCalendarClock) {
    struct Case {
        int lag;           // seconds the calendar runs ahead
        int correction;    // tenths taken off besides the tick's own
    };
    // Lag 1 takes 5 tenths off, lags 2-5 nothing, and lags over 5 take off (lag - 1) * 10: 6 → 50
    // and 10 → 90.
    const Case cases[] = {{0, 0}, {1, 5}, {2, 0}, {5, 0}, {6, 50}, {10, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lag);
        Begin(0, 1);
        Type("a");
        Ticks(3);
        vclock::SetCalendarSeconds(vclock::CalendarSeconds() + c.lag);
        form->PracticeClock.DriftTicks = 5;  // this tick checks
        const int before = P().RemainingTenths;
        Ticks(1);
        // The checking tick still takes its own tenth besides the correction.
        EXPECT_EQ(P().RemainingTenths, before - 1 - c.correction);
        EXPECT_EQ(form->PracticeClock.DriftTicks, 0);
    }
    // Between checks the lag is not looked at.
    Begin(0, 1);
    Type("a");
    vclock::SetCalendarSeconds(vclock::CalendarSeconds() + 10);
    // Five ticks only raise DriftTicks from 0 to 5 without checking, so 600 - 5 = 595 despite the
    // 10 s lag.
    form->PracticeClock.DriftTicks = 0;
    Ticks(5);
    EXPECT_EQ(P().RemainingTenths, 595);
}

TEST_F(PracticeClock, SplitLinesOfTimedSessions) {
    struct Case {
        int length;
        int firstTick;  // the tick that writes the first line
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, 51, {"005s  00016  00000", "010s", "015s", "020s", "025s"}},
        {1, 101, {"010s  00016  00000", "020s", "030s", "040s", "050s"}},
        {2, 201, {"020s  00016  00000", "040s", "060s", "080s", "100s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Start();
        FirstTick();
        Begin(0, c.length);
        Type("a");
        // Ticks before firstTick leave the lid line empty: for 30 s, elapsed 50 does not pass the
        // first checkpoint.
        Ticks(c.firstTick - 1);
        EXPECT_EQ(form->F1L16->Caption(), "");
        Ticks(1);
        EXPECT_EQ(form->F1L16->Caption(), c.lines[0]);
        for (int k = 1; k < 5; ++k) {
            // Each later checkpoint comes firstTick - 1 ticks after the previous one, 50 tenths
            // for 30 s.
            Ticks(c.firstTick - 1 - 1);
            EXPECT_EQ(Line(k)->Caption(), "") << k;
            Ticks(1);
            EXPECT_EQ(Line(k)->Caption().substr(0, 4), c.lines[static_cast<size_t>(k)]) << k;
        }
    }
}

// The sessions run one after another in the same fixture, so each best carries into the next
// session's line.
TEST_F(PracticeClock, SplitLinesTurnLimeOnABeatenBest) {
    struct Session {
        const char* keys;
        const char* line;
        TColor colour;
    };
    const Session sessions[] = {
        {"a", "005s  00016  00000", clWhite},     // the first best is stored, white
        {"abc", "005s  00048  00016", clLime},    // beaten
        {"abc", "005s  00048  00048", clWhite},   // equalled
        {"ab", "005s  00032  00048", clWhite},    // lower: the best stays
        {"abcd", "005s  00064  00048", clLime},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.keys);
        Begin(0);
        EXPECT_EQ(form->F1L16->Font().Color(), clWhite) << "a start whitens the lines";
        Type(s.keys);
        Ticks(51);
        EXPECT_EQ(form->F1L16->Caption(), s.line);
        EXPECT_EQ(form->F1L16->Font().Color(), s.colour);
    }
    // Each mode and length keeps its own bests.
    Begin(3);
    Type("z");
    Ticks(51);
    EXPECT_EQ(form->F1L16->Caption(), "005s  00016  00000");
}

TEST_F(PracticeClock, EndlessSessionsShowHistoryLines) {
    Begin(0, 3);
    // An endless start shows the pinned 9999 tenths as "999.9".
    EXPECT_EQ(form->F1L2->Caption(), "999.9");
    EXPECT_EQ(form->Label39->Caption(), ">>>  ETERNAL  <<<");
    EXPECT_EQ(form->Label39->Font().Color(), clYellow);
    EXPECT_EQ(form->F1P2->Caption(), "TIME  TODAY  TYPE/S");
    Type("abc");
    Ticks(1);
    EXPECT_EQ(form->F1L2->Caption(), "999.9");
    // h is 0 and today's GOOD is 3. Three window keys over one tenth give 30000 (30.000 k/s), and
    // 30000 * 60 / 1000 = 1800 k/m.
    EXPECT_EQ(form->F1L16->Caption(), "   0      3  30.000 k/s (1800k/m)");
    Ticks(10);
    EXPECT_EQ(form->F1L16->Caption().substr(0, 4), "   1") << "the live line follows the ticks";
    EXPECT_EQ(form->F1L17->Caption(), "");

    // 1 + 10 + 289 ticks make h 300, the first 30 s period, so F1L17 gets a copy of the live line.
    Ticks(289);  // 30 s after the first right key
    const std::string at30 = form->F1L16->Caption();
    EXPECT_EQ(at30.substr(0, 4), "  30");
    EXPECT_EQ(form->F1L17->Caption(), at30);
    EXPECT_EQ(form->F1L17->Font().Color(), form->F1L21->Font().Color());
    Ticks(300);
    EXPECT_EQ(form->F1L17->Caption().substr(0, 4), "  60");
    EXPECT_EQ(form->F1L18->Caption(), at30);
    // The session has now run 9600 tenths: F1L17 holds the 960 s push, and F1L20, three periods
    // older, holds the 870 s one.
    Ticks(9000);  // 15 minutes on: it never runs out
    EXPECT_EQ(form->F1L2->Caption(), "999.9");
    EXPECT_TRUE(form->F1T1->Enabled());
    EXPECT_EQ(form->F1L17->Caption().substr(0, 4), " 960");
    EXPECT_EQ(form->F1L20->Caption().substr(0, 4), " 870") << "older lines move down to F1L20";
}

TEST_F(PracticeClock, LivePositionAgainstTheTop10Table) {
    struct Case {
        int score;
        const char* text;
        TColor colour;
    };
    const Case cases[] = {
        {2000, "No. 1 ### TOP ###", clRed},   {1500, "No. 2(next->1600)", clYellow},
        {1300, "No. 3(next->1440)", clAqua},  {900, "No. 6(next->960)", clLime},
        {800, "No. 7(next->800)", clGreen},   {200, "No.10(next->320)", clBlue},
        {160, "*****(next->160)", clBlue},    {0, "*****(next->160)", clBlue},
    };
    // Ranks 0-9 hold 1600 down to 160 in steps of 160.
    FillTable(0, 1, {1600, 1440, 1280, 1120, 960, 800, 640, 480, 320, 160});
    Begin(0, 1);
    EXPECT_EQ(form->F1P2->Caption(), "TIME  SCORE  HSCORE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // 800 equals rank 5 and is placed below it, at "No. 7" with 800 above. 160 equals the last
        // entry, so it falls outside with stars.
        P().Score = c.score;
        form->RefreshPracticeScreen();
        EXPECT_EQ(form->Label39->Caption(), c.text);
        EXPECT_EQ(form->Label39->Font().Color(), c.colour);
    }
}

TEST(RankOfScore, PlacesAScoreBelowItsEquals) {
    DataImage image;
    const int scores[10] = {1000, 900, 800, 700, 700, 500, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        Top10Entry e;
        e.Score = static_cast<uint16_t>(scores[i]);
        image.SetEntry(Top10TableIndex(2, 1), i, e);
    }
    struct Case {
        int score, rank;
    } cases[] = {{1001, 0}, {1000, 1}, {950, 1}, {800, 3}, {700, 5}, {600, 5}, {1, 6}, {0, 10}};
    for (const Case& c : cases) EXPECT_EQ(RankOfScore(image, c.score, 2, 1), c.rank) << c.score;
    // An empty table: every SCORE above 0 comes first, 0 never enters.
    EXPECT_EQ(RankOfScore(image, 16, 2, 0), 0);
    EXPECT_EQ(RankOfScore(image, 0, 2, 0), 10);
    EXPECT_EQ(ScoreAtRank(image, 0, 2, 1), 1000);
    EXPECT_EQ(ScoreAtRank(image, 9, 2, 1), 0);
    EXPECT_EQ(ScoreAtRank(image, 4, 2, 1), 700);
    // Ranks outside 0-9 read 0.
    EXPECT_EQ(ScoreAtRank(image, -1, 2, 1), 0);
    EXPECT_EQ(ScoreAtRank(image, 10, 2, 1), 0);
    // Modes 3-6 lie behind the check word.
    Top10Entry e;
    e.Score = 4242;
    image.SetEntry(Top10TableIndex(3, 0), 0, e);
    EXPECT_EQ(ScoreAtRank(image, 0, 3, 0), 4242);
    // Equal to the entry at rank 0, so 4242 places at rank 1.
    EXPECT_EQ(RankOfScore(image, 4242, 3, 0), 1);
}

TEST_F(PracticeClock, KeyRate) {
    SetSwitch(SW_T, true);
    Begin(0);
    EXPECT_EQ(form->F1L23->Caption(), " 0.000 k/s");
    EXPECT_TRUE(form->F1L23->Visible());
    Type("a");
    // 'a' starts the clock; after 9 + 1 ticks, 10 keys over 10 tenths show 10.000.
    Ticks(9);
    Type("bcdefghij");
    Ticks(1);
    EXPECT_EQ(form->F1L23->Caption(), "10.000 k/s");  // 10 keys in 1 s
    Type("x");
    // The redraw on each key recounts: 11 keys over the same 10 tenths.
    EXPECT_EQ(form->F1L23->Caption(), "11.000 k/s");  // wrong keys count too
    // Endless: the keys of the rate window.
    Begin(0, 3);
    Type("a");
    // Endless uses the rate window: 4 keys over 20 tenths give 2.000.
    Ticks(20);
    Type("bcd");
    EXPECT_EQ(form->F1L23->Caption(), " 2.000 k/s");  // 4 keys in 2 s
    SetSwitch(SW_T, false);
    form->RefreshPracticeScreen();
    EXPECT_FALSE(form->F1L23->Visible());
}

// The key to type next is marked; the previous mark goes, so exactly one
// key (with its shift key when shifted) shows marked at a time.
TEST_F(PracticeClock, OnlyTheNextKeyIsMarked) {
    // A key counts as marked when its face is not black (switch R) or its legend differs from the
    // resting colour: silver for the 41-wide shift keys, white for the others.
    auto marked = [&](bool byFace) {
        std::vector<std::string> keys;
        for (int i = 0; i < kKeyCount; ++i) {
            TPanel* p = form->PracticeKeys[i];
            const bool shiftKey = kKeyPlaces[i].width == 41;
            const bool on = byFace ? p->Color() != clBlack : p->Font().Color() != (shiftKey ? clSilver : clWhite);
            if (on) keys.push_back(kKeyPlaces[i].name);
        }
        return keys;
    };
    for (bool byFace : {false, true}) {
        SCOPED_TRACE(byFace ? "switch R: faces" : "legends");
        SetSwitch(SW_R, byFace);
        for (int mode = 0; mode <= 6; ++mode) {
            SCOPED_TRACE(ModeNames[mode]);
            Begin(mode);
            for (int i = 0; i < 150; ++i) {
                uint8_t c = static_cast<uint8_t>(P().PracticeText[P().TextPos]);
                if (!c) c = static_cast<uint8_t>(P().PracticeText[0]);
                const std::vector<std::string> keys = marked(byFace);
                // 'ｦ' needs a shift, so the shift key shows marked along with it.
                ASSERT_EQ(keys.size(), c == B("ｦ") ? 2u : 1u) << int(c);
                EXPECT_EQ(keys[0], kKeyPlaces[KeyOfChar(c).Key].name);
                if (keys.size() == 2) {
                    EXPECT_EQ(keys, (std::vector<std::string>{"0", "SFT"}));
                }
                // Always the due character, so the loop of 150 keys makes no miss.
                Type(std::string(1, static_cast<char>(c)));
            }
            EXPECT_EQ(P().MissCount, 0);
        }
    }
}

TEST_F(PracticeClock, MarkColours) {
    struct Case {
        bool byFace;
        const char* text;
        const char* key;
        TColor keyColour;
        const char* shift;  // nullptr: unshifted
        TColor shiftColour;
    };
    const Case cases[] = {
        {false, "ab", "A", clLime, nullptr, clBlack},
        {false, "ｦa", "0", clBlue, "SFT", clBlue},
        {false, "!a", "1", clBlue, "SFTR", clBlue},
        {true, "ab", "A", clRed, nullptr, clBlack},
        {true, "ｦa", "0", clBlue, "SFT", clBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetSwitch(SW_R, c.byFace);
        // The ASCII texts run in mode 0 and the kana text in mode 4.
        Begin(c.text[0] == 'a' || c.text[0] == '!' ? 0 : 4);
        UseText(ToCp932(c.text));
        TPanel* key = form->PracticeKeys[KeyIndexByName(c.key)];
        EXPECT_EQ(c.byFace ? key->Color() : key->Font().Color(), c.keyColour);
        if (c.shift) {
            TPanel* shift = form->PracticeKeys[KeyIndexByName(c.shift)];
            EXPECT_EQ(c.byFace ? shift->Color() : shift->Font().Color(), c.shiftColour);
            // Typed, the mark goes: the shift key back to its resting colour.
            Type(ToCp932(c.text).substr(0, ToCp932(c.text).size() - 1));
            EXPECT_EQ(c.byFace ? shift->Color() : shift->Font().Color(), c.byFace ? clBlack : clSilver);
            EXPECT_EQ(c.byFace ? key->Color() : key->Font().Color(), c.byFace ? clBlack : clWhite);
        }
    }
}

TEST_F(PracticeClock, LegendsFollowTheMode) {
    for (int mode : {4, 0, 6, 2}) {
        SCOPED_TRACE(mode);
        Begin(mode);
        const bool kana = mode >= 4;
        for (int i = 0; i < kKeyCount; ++i)
            EXPECT_EQ(form->PracticeKeys[i]->Caption(), kana ? KanaLegend(i) : AsciiLegend(i)) << kKeyPlaces[i].name;
        // Key 6 checks one kana legend and one ASCII legend explicitly.
        EXPECT_EQ(form->PracticeKeys[KeyIndexByName("6")]->Caption(), kana ? ToCp932("ｵｫ") : "6&&");
    }
}

// The redraw runs at every key and tick: a control whose content stays as
// it was must not be touched (each touch costs its view a repaint).
TEST_F(PracticeClock, TheRedrawTouchesOnlyWhatChanged) {
    // Counts every Sync a control's view receives, by control name.
    struct Counter : IControlView {
        std::map<std::string, int>* touched;
        std::string name;
        void Sync(unsigned) override { ++(*touched)[name]; }
    };
    std::map<std::string, int> touched;
    Begin(0);
    Type("ab");
    std::vector<TControl*> watched = {form->F1L2,  form->F1L4,  form->F1L6,    form->F1L8, form->F1L9,
                                      form->F1L15, form->F1L23, form->Label39, form->F1P2};
    for (TPanel* key : form->PracticeKeys) watched.push_back(key);
    for (TControl* c : watched) {
        auto view = std::make_unique<Counter>();
        view->touched = &touched;
        view->name = c->Name();
        c->SetView(std::move(view));
    }
    form->RefreshPracticeScreen();
    // A redraw with nothing changed must reach no view.
    EXPECT_TRUE(touched.empty()) << touched.begin()->first;

    // SCORE, GOOD, the key rate, the window, the cursor, the keys of c and d.
    Type("c");
    EXPECT_EQ(touched, (std::map<std::string, int>{{"F1L4", 1},
                                                   {"F1L6", 1},
                                                   {"F1L23", 1},
                                                   {"F1L9", 1},
                                                   {"F1L15", 1},
                                                   {"P_C", 1},
                                                   {"P_D", 1}}));
    touched.clear();
    Type("x");  // SCORE, MISS and the key rate
    EXPECT_EQ(touched, (std::map<std::string, int>{{"F1L4", 1}, {"F1L8", 1}, {"F1L23", 1}}));
    touched.clear();
    Ticks(1);  // the time
    // Nothing else in the redraw changed, so only F1L2 is touched.
    EXPECT_EQ(touched, (std::map<std::string, int>{{"F1L2", 1}}));
}

// Switch K puts the lid over the keyboard, and the lines and the live
// position on it show only then.
TEST_F(PracticeClock, TheLidFollowsSwitchK) {
    for (bool lid : {true, false}) {
        SetSwitch(SW_K, lid);
        Begin(0);
        EXPECT_EQ(form->F1P1->Visible(), lid);
        // The live position sits on the lid in both cases, so it shows only when switch K shows
        // the lid.
        EXPECT_EQ(form->Label39->Parent(), form->F1P1);
        EXPECT_TRUE(form->F1P3->Visible());
    }
}

}  // namespace
