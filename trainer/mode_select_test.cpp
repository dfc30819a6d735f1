// The mode-select screen and the start and end of a session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trainer/tests/practice_fixture.h"

namespace {

// Fixture for the mode-select screen; each test reaches the screen through Choose before typing or
// clicking.
class ModeSelect : public PracticeFixture {
protected:
    // Choose returns the form to F6Panel alone, so the key that follows reaches the mode-select
    // screen whatever the last start showed.
    void Choose() { Only(form->F6Panel); }
    // The start counters lie in rows of seven modes per timed length: length 1, mode 2 reads slot
    // 1 * 7 + 2 = 9. Only the three timed lengths have rows, 21 slots in all.
    uint16_t ModeStarts(int length, int mode) { return Image().Get(field::ModeStarts[static_cast<size_t>(length * 7 + mode)]); }
};

TEST_F(ModeSelect, DigitKeysStartTheirMode) {
    struct Case {
        char key;
        const char* caption;
        TColor colour;
        // A null text means the mode builds its text when it starts; the check then looks the
        // expected buffer up in built.
        const char* text;  // nullptr: a text built at the start
    };
    const Case cases[] = {
        {'1', "[ ABC ]", clYellow, Alphabet},        {'2', "[ QUZ ]", clLime, nullptr},
        {'3', "[ RND ]", clAqua, nullptr},           {'4', "[ ZYX ]", clFuchsia, ReverseAlphabet},
        {'5', "[ ｱｲｳ ]", clYellow, KanaOrder},       {'6', "[ ﾇﾎﾗ ]", clLime, nullptr},
        {'7', "[ ｴﾗｲ ]", clAqua, nullptr},
    };
    // Indexed by mode. Modes 0, 3 and 4 use the fixed tables named in their cases, so their null
    // entries here are never read.
    const char* built[] = {nullptr, P().EnglishWordText, P().RandomLetterText, nullptr,
                           nullptr, P().KanaWordText,    P().RandomKanaText};
    uint32_t starts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Digit keys count from '1': '1' starts mode 0 and '7' starts mode 6.
        const int mode = c.key - '1';
        Choose();
        vtest::TypeChar(*form, c.key);
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F1Panel});
        EXPECT_EQ(P().PracticeMode, mode);
        // The katakana captions are stored as CP932 bytes, three to a name, so the expected text
        // is converted before comparing.
        EXPECT_EQ(form->F6P3->Caption(), ToCp932(c.caption));
        EXPECT_EQ(form->F6P3->Font().Color(), c.colour);
        EXPECT_EQ(P().PracticeText, c.text ? c.text : built[mode]);
        EXPECT_NE(P().PracticeText[0], 0);
        // The fixture starts at LengthIndex 0 (30 s), so each mode's first start shows as 1 in row
        // 0.
        EXPECT_EQ(ModeStarts(0, mode), 1);
        // Every practice start adds one to the overall counter, so after the n-th case it reads n.
        EXPECT_EQ(Image().Get(field::TotalStarts), ++starts);
    }
    // "0" opens the lessons instead, counted apart.
    Choose();
    // '0' is mode 7. It opens the lesson screen FLPanel instead of the practice screen and is
    // counted in LessonStarts, not in a mode slot.
    vtest::TypeChar(*form, '0');
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->FLPanel});
    EXPECT_EQ(P().PracticeMode, 7);
    EXPECT_EQ(form->F6P3->Caption(), "[ *** ]");
    EXPECT_EQ(Image().Get(field::LessonStarts), 1);
    EXPECT_EQ(Image().Get(field::TotalStarts), ++starts);
    // With switch K off, as the fixture leaves it, the lesson keyboard shows; WhatAStartCounts
    // checks the opposite case.
    EXPECT_TRUE(form->FLP10->Visible());
}

// A fresh fixture holds mode 0 and length 0, so Enter starts ABC for 300 tenths.
TEST_F(ModeSelect, EnterOnAFreshStartPlaysAbcFor30Seconds) {
    Choose();
    vtest::TypeChar(*form, '\r');
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F1Panel});
    EXPECT_EQ(P().PracticeText, Alphabet);
    // The window holds five blanks for the typed part, then 'a' to type, then the five coming
    // letters "bcdef".
    EXPECT_STREQ(P().DisplayWindow, "     abcdef");
    EXPECT_EQ(form->F1L9->Caption(), "     abcdef");
    EXPECT_EQ(form->F1L15->Caption(), "     a");
    // 300 tenths formatted digit by digit become "030.0".
    EXPECT_EQ(form->F1L2->Caption(), "030.0");
    EXPECT_EQ(form->F1L4->Caption(), "00000");
    EXPECT_EQ(form->F1L6->Caption(), "0");
    EXPECT_EQ(form->F1L8->Caption(), "0");
    EXPECT_EQ(ModeStarts(0, 0), 1);
    // The clock stays off until the first right key; see
    // CountsDownFromTheFirstRightKeyAndEndsOneTickAfterZero.
    EXPECT_FALSE(form->F1T1->Enabled());

    // Enter restarts the mode and length of the last start; in mode 7 it
    // opens the lessons.
    P().LengthIndex = 2;
    P().PracticeMode = 3;
    Choose();
    vtest::TypeChar(*form, '\r');
    // Length 2 restarts at 1200 tenths, the 120 s entry of the length clocks.
    EXPECT_EQ(P().RemainingTenths, 1200);
    // Row 2, mode 3: slot 2 * 7 + 3 = 17.
    EXPECT_EQ(ModeStarts(2, 3), 1);
    P().PracticeMode = 7;
    Choose();
    vtest::TypeChar(*form, '\r');
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->FLPanel});
}

// Space steps LengthIndex 0→1→2→3→0. The endless length is labelled "000s".
TEST_F(ModeSelect, SpaceAndTheLengthPanelStepThroughTheLengths) {
    Choose();
    const char* labels[] = {" 60s", "120s", "000s", " 30s"};
    for (int i = 0; i < 4; ++i) {
        vtest::TypeChar(*form, ' ');
        EXPECT_EQ(form->F6P2->Caption(), labels[i]);
        EXPECT_EQ(P().LengthIndex, (i + 1) % 4);
    }
    for (int i = 0; i < 4; ++i) {
        // After four spaces the index is back at 0, so four clicks on the length panel walk the
        // same labels in the same order.
        form->F6P2->Click();
        EXPECT_EQ(form->F6P2->Caption(), labels[i]);
    }
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F6Panel});
    EXPECT_EQ(Image().Get(field::TotalStarts), 0u) << "choosing counts nothing";
}

TEST_F(ModeSelect, TabAndTheIndicatorStepThroughTheModes) {
    const char* captions[] = {"[ QUZ ]", "[ RND ]", "[ ZYX ]", "[ ｱｲｳ ]", "[ ﾇﾎﾗ ]", "[ ｴﾗｲ ]", "[ *** ]", "[ ABC ]"};
    // The colour follows the mode modulo 4 (yellow, lime, aqua, fuchsia), so modes 3 and 7 are
    // both fuchsia.
    const TColor colours[] = {clLime, clAqua, clFuchsia, clYellow, clLime, clAqua, clFuchsia, clYellow};
    // Eight steps bring the mode back to 0, so the click pass begins where the Tab pass began.
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "Tab");
        Choose();
        for (int i = 0; i < 8; ++i) {
            // Tab steps the mode only through the key-down route; a '\t' arriving as a typed
            // character only refreshes the indicator (see OtherKeysOnlyRefreshTheIndicator).
            if (click) form->F6P3->Click();
            else vtest::PressKey(*form, VK_TAB, '\t');
            EXPECT_EQ(P().PracticeMode, (i + 1) % 8);
            EXPECT_EQ(form->F6P3->Caption(), ToCp932(captions[i]));
            EXPECT_EQ(form->F6P3->Font().Color(), colours[i]);
        }
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F6Panel});
    }
}

TEST_F(ModeSelect, OtherKeysOnlyRefreshTheIndicator) {
    Choose();
    vtest::TypeChar(*form, '4');  // mode 3 starts ...
    Choose();                     // ... and the screen is back
    for (char key : {'8', '9', 'x', '\t', '\x01', '\b'}) {
        SCOPED_TRACE(int(key));
        // The caption is spoiled first, so reading "[ ZYX ]" afterwards shows that the key rewrote
        // it.
        form->F6P3->SetCaption("?");
        vtest::TypeChar(*form, key);
        EXPECT_EQ(P().PracticeMode, 3);
        EXPECT_EQ(form->F6P3->Caption(), "[ ZYX ]");
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F6Panel});
    }
    // Escape leaves the mode-select screen for the title panel Panel1.
    vtest::TypeChar(*form, '\x1b');
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->Panel1});
    // Only the '4' start was counted; none of the ignored keys added to it.
    EXPECT_EQ(Image().Get(field::TotalStarts), 1u);
}

TEST_F(ModeSelect, ModeLabelsChooseOnClickAndStartOnDoubleClick) {
    Choose();
    // F6L14 chooses mode 3; a single click only chooses and stays on the screen.
    form->F6L14->Click();
    EXPECT_EQ(P().PracticeMode, 3);
    EXPECT_EQ(form->F6P3->Caption(), "[ ZYX ]");
    EXPECT_EQ(form->F6P3->Font().Color(), clFuchsia);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F6Panel});

    // A double click delivers the click first, then starts.
    form->F6L16->Click();
    // The click has already set mode 5, so the double click starts it at length 0.
    form->F6L16->DblClick();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F1Panel});
    EXPECT_EQ(P().PracticeMode, 5);
    EXPECT_EQ(form->F6P3->Font().Color(), clLime);
    EXPECT_EQ(ModeStarts(0, 5), 1);

    Choose();
    // F6L5 stands for the lessons; its double click opens FLPanel and counts a lesson start.
    form->F6L5->Click();
    form->F6L5->DblClick();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->FLPanel});
    EXPECT_EQ(Image().Get(field::LessonStarts), 1);
}

TEST_F(ModeSelect, WhatAStartCounts) {
    // Endless: one start in all, none for the mode.
    P().LengthIndex = 3;
    Choose();
    vtest::TypeChar(*form, '1');
    EXPECT_EQ(P().RemainingTenths, 9999);
    EXPECT_EQ(Image().Get(field::TotalStarts), 1u);
    // All 21 timed slots stay 0 after the endless start.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(Image().Get(field::ModeStarts[static_cast<size_t>(i)]), 0) << i;
    // Counters stop at their largest value.
    P().LengthIndex = 1;
    // Slot 9 is length 1, mode 2, the start made by '3' below.
    Image().Set(field::ModeStarts[1 * 7 + 2], 65535);
    Image().Set(field::TotalStarts, UINT32_MAX);
    Choose();
    vtest::TypeChar(*form, '3');
    EXPECT_EQ(ModeStarts(1, 2), 65535);
    EXPECT_EQ(Image().Get(field::TotalStarts), UINT32_MAX);
    Image().Set(field::LessonStarts, 65535);
    // Switch K on: the lesson keyboard panel FLP10 stays hidden when the lessons open.
    SetSwitch(SW_K, true);
    Choose();
    vtest::TypeChar(*form, '0');
    EXPECT_EQ(Image().Get(field::LessonStarts), 65535);
    EXPECT_FALSE(form->FLP10->Visible()) << "switch K hides the lesson keyboard";
}

TEST_F(ModeSelect, EveryStartRebuildsTheRandomTextsFromTheSecond) {
    // Begin(2) starts mode 2 at length 0.
    Begin(2);
    const std::string first = P().RandomLetterText;
    const std::string firstKana = P().RandomKanaText;
    // The generated texts have fixed lengths: 1021 letter bytes, 1022 kana bytes.
    EXPECT_EQ(first.size(), 1021u);
    EXPECT_EQ(firstKana.size(), 1022u);
    // Five ticks of 100 ms stay within the same calendar second, so the rebuilt texts come out
    // identical.
    Ticks(5);  // the same second
    Begin(2);
    EXPECT_EQ(P().RandomLetterText, first);
    EXPECT_EQ(P().RandomKanaText, firstKana);
    // Ten more ticks cross into the next second, and any start, even mode 0, rebuilds both texts
    // differently.
    Ticks(10);
    Begin(0);  // whatever the mode
    EXPECT_NE(P().RandomLetterText, first);
    EXPECT_NE(P().RandomKanaText, firstKana);
    // The letter text uses only lowercase letters, digits and spaces.
    EXPECT_EQ(std::string(P().RandomLetterText).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789 "),
              std::string::npos);
}

// A start forgets the session before: counters, lines, marks, the clock.
TEST_F(ModeSelect, AStartResetsTheSession) {
    Begin(0);
    // 'x' arrives where 'c' is due, so the session has a miss and a nonzero SCORE to forget.
    Type("abx");
    Ticks(60);
    ASSERT_NE(form->F1L16->Caption(), "");
    form->F1L16->Font().SetColor(clLime);
    // Both switches on, so the lid F1P1 and the key-rate label F1L23 must show after the start.
    SetSwitch(SW_K, true);
    SetSwitch(SW_T, true);
    // Mode 3 at length 1: a 60 s clock and the reverse alphabet, starting at 'z'.
    Begin(3, 1);
    EXPECT_EQ(P().GoodCount, 0);
    EXPECT_EQ(P().MissCount, 0);
    EXPECT_EQ(P().Score, 0);
    EXPECT_EQ(P().SessionRunning, 0);
    EXPECT_EQ(P().TextPos, 0);
    EXPECT_EQ(P().CheckpointIndex, 0);
    EXPECT_FALSE(form->F1T1->Enabled());
    EXPECT_EQ(form->F1L2->Caption(), "060.0");
    EXPECT_STREQ(P().DisplayWindow, "     zyxwvu");
    for (TLabel* l : {form->F1L16, form->F1L17, form->F1L18, form->F1L19, form->F1L20}) {
        EXPECT_EQ(l->Caption(), "");
        EXPECT_EQ(l->Font().Color(), clWhite);
    }
    EXPECT_TRUE(form->F1P1->Visible());
    EXPECT_TRUE(form->F1L23->Visible());
    int marked = 0;
    // Exactly one practice key carries the lime mark: Z, the first letter to type.
    for (TPanel* key : form->PracticeKeys) marked += key->Font().Color() == clLime;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(form->PracticeKeys[KeyIndexByName("Z")]->Font().Color(), clLime);
    EXPECT_EQ(form->MissCounts.SessionMissCounts['C'], 0);
}

TEST_F(ModeSelect, TheScreenAfterASession) {
    struct Case {
        const char* name;
        int length;
        const char* keys;
        // A pointer to member, so each case names its expected panel before any form exists.
        TPanel* TForm2::*screen;
    };
    const Case cases[] = {
        {"GOOD above 0: the curtain", 0, "a", &TForm2::F8Panel},
        {"timed, GOOD 0: the top-10 screen", 0, "", &TForm2::F4Panel},
        {"endless, GOOD 0: the title", 3, "", &TForm2::Panel1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(0, c.length);
        Type(c.keys);
        // F8T1 is switched off first, so its state afterwards shows whether EndPracticeSession
        // started it.
        form->F8T1->SetEnabled(false);
        form->EndPracticeSession();
        // Only the chosen screen remains visible after the session ends.
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form.get()->*c.screen});
        EXPECT_EQ(form->F8T1->Enabled(), c.screen == &TForm2::F8Panel);
    }
    // The curtain timer is set to a 1000 ms interval.
    EXPECT_EQ(form->F8T1->Interval(), 1000u);
}

}  // namespace
