// The statistics page, drawn from a data image with known totals, counts
// and dates: every line with its grid place and colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/text.h"
#include "tests/support/components.h"
#include "trainer/form2.h"
#include "trainer/tests/statistics_fixture.h"
#include "trainer/tests/trainer_fixture.h"

namespace {

// Holds one recorded text draw: its pixel left and top on Image5, its font colour and its bytes.
struct Line {
    int x, y;
    TColor colour;
    std::string text;
};

class StatisticsPage : public TrainerFixture {
protected:
    void FillImage() { FillStatisticsFixture(form->DataFile.Image); }
    // Reads the text operations of Image5's bitmap in drawing order. It also checks that each line
    // was drawn on black in the page font of height -12.
    std::vector<Line> Drawn() const {
        std::vector<Line> lines;
        for (const DrawOp* op : vtest::Texts(*form->Image5->Picture()->Bitmap())) {
            lines.push_back({op->rect.Left, op->rect.Top, op->color, op->text});
            EXPECT_EQ(op->background, clBlack) << op->text;
            EXPECT_EQ(op->font.Height(), -12) << op->text;
        }
        return lines;
    }
};

TEST_F(StatisticsPage, EveryLineOnItsGridPlaceInItsColour) {
    Start();
    // The image is filled only after Start, because the form and its data file exist from then on.
    FillImage();
    form->DrawStatistics();

    // The period ends on today's date from the program's clock, so the expected line is built from
    // that same clock.
    const LocalDateTime now = vclock::LocalNow();
    char period[32];
    std::snprintf(period, sizeof period, "(2024/03/07 - %04d/%02d/%02d)", now.Year, now.Month, now.Day);
    // Columns at trunc(6.03 x c): 0, 60, 78, 90 and 126 pixels; rows 13 pixels apart.
    const std::vector<Line> expected = {
        {0, 0, clWhite, " -----------------+   VRN data   +-----------------"},
        {78, 13, clAqua, period},
        {0, 39, clWhite, "   ----------  key record.(MAX 32bit)  ----------"},
        {60, 52, clAqua, "GOOD:4294967295  MISS:0000012345"},
        {90, 65, clFuchsia, "total:1234567890(G+M+etc)"},
        {0, 91, clYellow, "--------------selected mode(MAX 65535)  ------------"},
        {0, 104, clAqua, "ABC [30] ... 00001   [60] ... 00100  [120] ... 02000"},
        {0, 117, clLime, "QUZ [30] ... 00002   [60] ... 00101  [120] ... 02001"},
        {0, 130, clYellow, "RND [30] ... 00003   [60] ... 00102  [120] ... 02002"},
        {0, 143, clWhite, "ZYX [30] ... 00004   [60] ... 00103  [120] ... 02003"},
        {0, 156, clYellow, J("ｱｲｳ") + " [30] ... 00005   [60] ... 00104  [120] ... 02004"},
        {0, 169, clLime, J("ﾇﾎﾗ") + " [30] ... 00006   [60] ... 00105  [120] ... 02005"},
        {0, 182, clAqua, J("ｴﾗｲ") + " [30] ... 00007   [60] ... 00106  [120] ... 65535"},
        {126, 195, clWhite, "...  ... 00042"},
        {78, 208, clFuchsia, "total(MAX 32bit):3000000000"},
        {78, 234, clFuchsia, " total time.[00012:34.56s]"},  // no hundredths
    };
    const std::vector<Line> drawn = Drawn();
    // This is asserted rather than expected so that the loop below never indexes past the drawn
    // lines.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each failure is labelled with the expected text of its line.
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(drawn[i].text, expected[i].text);
        EXPECT_EQ(drawn[i].x, expected[i].x);
        EXPECT_EQ(drawn[i].y, expected[i].y);
        EXPECT_EQ(drawn[i].colour, expected[i].colour);
    }
}

TEST_F(StatisticsPage, HiddenPageIsClearedAndLeftEmpty) {
    Start();
    FillImage();
    form->Image5->SetVisible(false);
    form->DrawStatistics();
    const TBitmap* page = form->Image5->Picture()->Bitmap();
    // When hidden, the page gets only the black fill over its whole 313 by 249 pixels and no text.
    ASSERT_EQ(page->Ops().size(), 1u);
    EXPECT_EQ(page->Ops()[0].kind, DrawOp::Fill);
    EXPECT_EQ(page->Ops()[0].color, clBlack);
    const TRect r = page->Ops()[0].rect;
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}), (std::vector<int>{0, 0, 313, 249}));

    // Shown again, the same data draws all 16 lines, so hiding leaves nothing that blocks a later
    // draw.
    form->Image5->SetVisible(true);
    form->DrawStatistics();
    EXPECT_EQ(Drawn().size(), 16u);
}

}  // namespace
