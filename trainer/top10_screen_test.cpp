// The curtain, the place of a new SCORE, the pages of the top-10 screen and
// the missed-key charts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/components.h"
#include "trainer/tests/top10_fixture.h"

namespace {

// The texts recorded on the image's bitmap.
std::vector<std::string> TextsOf(TImage* image) {
    std::vector<std::string> v;
    for (const DrawOp* op : vtest::Texts(*image->Picture()->Bitmap())) v.push_back(op->text);
    return v;
}

// Each cell is compared whole; 0xC1 shows that a byte above 0x7F goes in as it is, and 255 and
// 65535 fill the 3- and 5-digit fields exactly.
TEST(MissedKeyCell, CharacterSessionCountAndCountSinceStartUp) {
    MissCountsState counts;
    counts.SessionMissCounts['A'] = 3;
    counts.OverallMissCounts['A'] = 17;
    counts.SessionMissCounts[0xC1] = 255;
    counts.OverallMissCounts[0xC1] = 65535;
    counts.OverallMissCounts['0'] = 300;
    struct Case {
        uint8_t ch;
        const char* cell;
    } cases[] = {
        {'A', "A 003(00017)"},
        {0xC1, "\xC1 255(65535)"},
        {'0', "0 000(00300)"},
        {' ', "  000(00000)"},
    };
    // The sentinel at byte 13 shows that the cell writes no more than its 13 bytes; ' ' and '0'
    // check that zero counts still print as digits.
    for (const Case& c : cases) {
        char cell[14];
        cell[13] = '#';
        FormatMissedKeyCell(cell, c.ch, counts);
        EXPECT_STREQ(cell, c.cell);
        EXPECT_EQ(cell[13], '#') << "writes 12 characters and the NUL";
    }
}

class AfterSession : public Top10Fixture {};

// Follows every screen from the session's end to the title. A GOOD of 0 skips the curtain and the
// name entry; switch C adds the missed-key page and switch L adds the certification before the
// title.
TEST_F(AfterSession, FromTheEndOfASessionBackToTheTitle) {
    struct Case {
        const char* what;
        int score, good;
        uint8_t c, l;
        std::vector<std::string> screens;
        bool inTopTen;
    } cases[] = {
        {"GOOD 0", 0, 0, 0, 0, {"top-10", "title"}, false},
        {"GOOD 0, C and L", 0, 0, 1, 1, {"top-10", "top-10 misses", "certification", "title"}, false},
        {"outside the table", 50, 4, 0, 0, {"curtain", "top-10", "title"}, false},
        {"outside, C", 50, 4, 1, 0, {"curtain", "top-10", "top-10 misses", "title"}, false},
        {"outside, L", 50, 4, 0, 1, {"curtain", "top-10", "certification", "title"}, false},
        {"in the top ten", 2000, 125, 0, 0, {"curtain", "name entry", "top-10", "title"}, true},
        {"in the top ten, C and L",
         2000,
         125,
         1,
         1,
         {"curtain", "name entry", "top-10", "top-10 misses", "certification", "title"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        FirstTick();
        FillTable(0);
        Session(0, 0, c.score, c.good, 0);
        form->Title.Switches[SW_C] = c.c;
        form->Title.Switches[SW_L] = c.l;
        EndSession();
        std::vector<std::string> seen{Screen()};
        // The curtain is timed: it must hold at 999 ms and give way at 1000 ms, with its timer
        // disabled afterwards.
        if (seen.back() == "curtain") {
            vclock::Advance(999);
            EXPECT_EQ(Screen(), "curtain") << "the curtain stays one second";
            vclock::Advance(1);
            seen.push_back(Screen());
            EXPECT_FALSE(form->F8T1->Enabled()) << "the curtain timer fires once";
        }
        // At most six steps, so a screen that never leads on fails the comparison instead of
        // looping.
        for (int step = 0; step < 6 && seen.back() != "title"; ++step) {
            GoOn();
            seen.push_back(Screen());
        }
        EXPECT_EQ(seen, c.screens);
        // A result in the table must have been written at place 1 under the name entered.
        if (c.inTopTen) {
            const Top10Entry e = form->DataFile.Image.Entry(0, 0);
            EXPECT_EQ(EntryName(e), "TARO      ");
            EXPECT_EQ(e.Score, 2000);
            EXPECT_EQ(e.Good, 125);
        }
    }
}

// Checks the rank, the screen it opens and the row colours for SCOREs around the table's entries;
// a SCORE equal to the tenth ranks below it.
TEST_F(AfterSession, PlacingTheScoreMarksTheRowOfTheNewEntry) {
    const std::vector<TLabel*> rows = {form->c_no1, form->c_no2, form->c_no3, form->c_no4, form->c_no5,
                                       form->c_no6, form->c_no7, form->c_no8, form->c_no9, form->c_no10};
    struct Case {
        int score, pos;
        const char* screen;
    } cases[] = {
        {2000, 0, "name entry"},
        {550, 5, "name entry"},
        {601, 4, "name entry"},
        {100, 10, "top-10"},  // equal to the tenth: below it, outside
        {0, 10, "top-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        FillTable(3);
        // GOOD is score / 16 + 1, so it is never 0, even for SCORE 0.
        Session(1, 0, c.score, c.score / 16 + 1, 0);
        Only(nullptr);
        // A lime row and memo text left from an earlier session, which PlaceNewScore must clear.
        rows[2]->Font().SetColor(clLime);  // left from an earlier session
        form->F7M1->SetText("OLD");
        form->MissCounts.SessionMissCounts['A'] = 1;
        form->PlaceNewScore();
        EXPECT_EQ(form->Top10.NewScorePos, c.pos);
        EXPECT_EQ(Screen(), c.screen);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i]->Font().Color(), i == c.pos ? clLime : clWhite) << "row " << i + 1;
        if (c.pos < 10) {
            EXPECT_EQ(form->F7L6->Caption(), std::to_string(c.pos + 1));
            EXPECT_EQ(form->F7M1->Text(), "");
            EXPECT_EQ(form->ActiveControl(), form->F7M1);
        }
        // 60 cells: 5 ASCII columns of 12.
        EXPECT_EQ(TextsOf(form->F4I1).size(), 60u) << "the charts are drawn for the session";
    }
}

// Space with switch C first opens the missed-key page, which is the kana chart for modes 4 and up;
// switch L leads to certification unless the idle alternation showed the screen.
TEST_F(AfterSession, SpaceShowsTheMissedKeysFirstThenLeaves) {
    struct Case {
        const char* what;
        uint8_t c, l, idle;
        int mode;
        std::vector<std::string> screens;
    } cases[] = {
        {"no switch", 0, 0, 0, 0, {"top-10", "title"}},
        {"C, ABC", 1, 0, 0, 0, {"top-10", "top-10 misses", "title"}},
        {"C, ZYX", 1, 0, 0, 3, {"top-10", "top-10 misses", "title"}},
        {"C, kana", 1, 0, 0, 4, {"top-10", "top-10 kana misses", "title"}},
        {"C, ｴﾗｲ", 1, 0, 0, 6, {"top-10", "top-10 kana misses", "title"}},
        {"L", 0, 1, 0, 0, {"top-10", "certification"}},
        {"L, idle alternation", 0, 1, 1, 0, {"top-10", "title"}},
        {"C and L, idle alternation", 1, 1, 1, 5, {"top-10", "top-10 kana misses", "title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session(c.mode, 0, 0, 0, 0);
        form->Title.Switches[SW_C] = c.c;
        form->Title.Switches[SW_L] = c.l;
        form->Heartbeat.IdleTop10Shown = c.idle;
        Only(form->F4Panel);
        std::vector<std::string> seen{Screen()};
        // Presses Space until the screen leaves, capped at four screens.
        while (form->F4Panel->Visible() && seen.size() < 4) {
            vtest::PressKey(*form, VK_SPACE, ' ');
            seen.push_back(Screen());
        }
        EXPECT_EQ(seen, c.screens);
        // Leaving puts the table page back for the next showing.
        EXPECT_TRUE(form->F4P2->Visible());
        EXPECT_FALSE(form->F4P3->Visible());
        EXPECT_FALSE(form->F4I1->Visible());
        EXPECT_FALSE(form->F4I2->Visible());
        EXPECT_EQ(form->Top10Screen.MissPageShown, 0);
    }
}

// However the screen was left, the next result opens it on the table, so
// the player sees the new row before the missed keys.
TEST_F(AfterSession, ANewShowingStartsOnTheTable) {
    // Advances the clock in 50 ms steps, at most 400 of them (20 s), and fails if the condition
    // still does not hold.
    const auto tickUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) vclock::Advance(50);
        ASSERT_TRUE(done());
    };
    const auto idleShows = [&] { tickUntil([this] { return form->F4Panel->Visible(); }); };
    const auto idleHides = [&] { tickUntil([this] { return form->Panel1->Visible(); }); };
    const auto space = [this] { vtest::PressKey(*form, VK_SPACE, ' '); };
    // Each way of leaving runs from the title back to the title, leaving the screen in a different
    // page or state.
    struct Leaving {
        const char* name;
        std::function<void()> leave;  // from the title back to the title
    } leavings[] = {
        {"Space on the table page, switch C off",
         [&] {
             form->Title.Switches[SW_C] = 0;
             idleShows();
             space();
             form->Title.Switches[SW_C] = 1;
         }},
        {"Space on the missed-key page",
         [&] {
             idleShows();
             space();
             ASSERT_EQ(Screen(), "top-10 misses");
             space();
         }},
        {"the idle alternation hides the table page", [&] { idleShows(), idleHides(); }},
        {"the idle alternation hides the missed-key page",
         [&] {
             idleShows();
             space();
             ASSERT_EQ(Screen(), "top-10 misses");
             idleHides();
         }},
    };
    struct Showing {
        const char* name;
        int score, good;  // of the session; -1: the idle alternation shows the screen
    } showings[] = {
        {"a result outside the table", 50, 4},
        {"a result in the table, after its name", 2000, 125},
        {"a result with GOOD 0", 0, 0},
        {"the idle alternation", -1, -1},
    };
    // All 16 pairs: each way of leaving followed by each way of showing must open on the table
    // page with MissPageShown at 0, and one Space must then show the missed-key page.
    for (const Leaving& l : leavings) {
        for (const Showing& s : showings) {
            SCOPED_TRACE(std::string(l.name) + ", then " + s.name);
            Start();
            FirstTick();
            FillTable(0);
            form->Title.Switches[SW_C] = 1;
            l.leave();
            ASSERT_EQ(Screen(), "title");
            if (s.score < 0) {
                idleShows();
            } else {
                Only(form->F1Panel);
                Session(0, 0, s.score, s.good, 0);
                form->EndPracticeSession();
                // One second passes the curtain, as the first test measures; a result in the table
                // then opens the name entry, which GoOn passes.
                vclock::Advance(1000);  // the curtain
                if (form->F7Panel->Visible()) GoOn();
            }
            EXPECT_EQ(Screen(), "top-10");
            EXPECT_TRUE(form->F4P2->Visible());
            EXPECT_EQ(form->Top10Screen.MissPageShown, 0);
            space();
            EXPECT_EQ(Screen(), "top-10 misses");
        }
    }
}

// Return, Escape, a letter, F4 and a typed space character leave the screen as it is; only the
// Space key and the F4P1 click lead on.
TEST_F(AfterSession, OnlySpaceOrPressSpaceKeyLeadOn) {
    Only(form->F4Panel);
    for (uint8_t vk : {uint8_t(VK_RETURN), uint8_t(VK_ESCAPE), uint8_t('A'), uint8_t(VK_F4)}) vtest::PressKey(*form, vk);
    vtest::TypeChar(*form, ' ');
    EXPECT_EQ(Screen(), "top-10");

    // Leaving hides the screens that the session left behind it.
    form->F6Panel->Show();
    form->F8Panel->Show();
    form->F4P1->Click();
    EXPECT_EQ(Screen(), "title");
}

// Counts chosen to cover a key missed this session, one missed only earlier (drawn white), the
// space key and two kana bytes, one with a count above 255.
class MissedKeyCharts : public Top10Fixture {
protected:
    void SetUp() override {
        Top10Fixture::SetUp();
        MissCountsState& m = form->MissCounts;
        m.SessionMissCounts['A'] = 3;
        m.OverallMissCounts['A'] = 17;
        m.OverallMissCounts['Z'] = 9;  // missed in an earlier session only
        m.SessionMissCounts[' '] = 1;
        m.OverallMissCounts[' '] = 1;
        m.SessionMissCounts[0xC1] = 2;  // ﾁ
        m.OverallMissCounts[0xC1] = 2;
        m.OverallMissCounts[0xA7] = 300;  // ｧ
    }
    // Finds the drawn cell whose first byte is ch, or answers nullptr.
    static const DrawOp* Cell(TImage* image, uint8_t ch) {
        for (const DrawOp* op : vtest::Texts(*image->Picture()->Bitmap()))
            if (static_cast<uint8_t>(op->text[0]) == ch) return op;
        return nullptr;
    }
};

// Draws both charts on all four images and checks 60 cells on each, the font and its size, the
// black background, and sample cells at (cellWidth × column, cellHeight × row). For example, ' '
// is column 4, row 11 of the ASCII chart, so it lands at (360, 143); ﾁ is column 1, row 6 of the
// kana chart, so it lands at (77, 84).
TEST_F(MissedKeyCharts, EveryCellAtItsPlaceRedWhenMissedThisSession) {
    form->DrawMissedKeyCharts();
    struct Case {
        bool kana;
        uint8_t ch;
        int x, y;
        const char* text;
        TColor colour;
    } cases[] = {
        {false, '0', 0, 0, "0 000(00000)", clWhite},
        {false, 'A', 90, 0, "A 003(00017)", clRed},
        {false, 'Z', 270, 13, "Z 000(00009)", clWhite},
        {false, '\\', 270, 39, "\\ 000(00000)", clWhite},
        {false, '/', 270, 143, "/ 000(00000)", clWhite},
        {false, '"', 360, 13, "\" 000(00000)", clWhite},
        {false, ' ', 360, 143, "  001(00001)", clRed},
        {true, 0xB1, 0, 0, "\xB1 000(00000)", clWhite},           // ｱ
        {true, 0xC1, 77, 84, "\xC1 002(00002)", clRed},           // ﾁ
        {true, 0xA4, 308, 126, "\xA4 000(00000)", clWhite},       // ､
        {true, 0xA7, 385, 0, "\xA7 000(00300)", clWhite},         // ｧ
        {true, 0xB0, 385, 126, "\xB0 000(00000)", clWhite},       // ｰ
    };
    // F4I1 and Image7 carry the ASCII chart, F4I2 and Image6 the kana chart.
    for (TImage* image : {form->F4I1, form->Image7, form->F4I2, form->Image6}) {
        SCOPED_TRACE(image->Name());
        const bool kana = image == form->F4I2 || image == form->Image6;
        const auto texts = vtest::Texts(*image->Picture()->Bitmap());
        ASSERT_EQ(texts.size(), 60u);
        for (const DrawOp* op : texts) {
            EXPECT_EQ(op->font.Name(), form->Font().Name());
            EXPECT_EQ(op->font.Size(), kana ? 8 : 9);
            EXPECT_EQ(op->background, clBlack);
        }
        for (const Case& c : cases) {
            if (c.kana != kana) continue;
            SCOPED_TRACE(c.text);
            const DrawOp* op = Cell(image, c.ch);
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->text, c.text);
            EXPECT_EQ(op->rect.Left, c.x);
            EXPECT_EQ(op->rect.Top, c.y);
            EXPECT_EQ(op->color, c.colour);
        }
    }
}

// After F4I1 shrinks below its layout, a second drawing must still start with a black fill and
// leave only its own 60 cells; 'A' turns white once its session count is 0.
TEST_F(MissedKeyCharts, ARedrawReplacesTheLastDrawing) {
    form->DrawMissedKeyCharts();
    form->MissCounts.SessionMissCounts['A'] = 0;
    form->F4I1->SetWidth(200);  // the window made smaller than the layout
    form->F4I1->SetHeight(70);
    form->DrawMissedKeyCharts();
    for (TImage* image : {form->F4I1, form->Image7, form->F4I2, form->Image6}) {
        SCOPED_TRACE(image->Name());
        const TBitmap* bmp = image->Picture()->Bitmap();
        EXPECT_EQ(vtest::Texts(*bmp).size(), 60u);
        ASSERT_FALSE(bmp->Ops().empty());
        EXPECT_EQ(bmp->Ops()[0].kind, DrawOp::Fill);
        EXPECT_EQ(bmp->Ops()[0].color, clBlack);
    }
    EXPECT_EQ(Cell(form->F4I1, 'A')->color, clWhite);
}

}  // namespace
