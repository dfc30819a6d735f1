// The title screen as the heartbeat reveals it, with switches on, the
// statistics page of a filled data image and the pages of the missed-key
// charts: pictures drawn by the real widgets offscreen, the heartbeat
// driven by the frozen clock. They stay in build/screens for review.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "trainer/form2.h"
#include "trainer/tests/statistics_fixture.h"

#include "screen_checks.h"

namespace {
using namespace screenchecks;

constexpr uint32_t kMaroon = 0x800000, kOlive = 0x808000;

class TitlePictures : public FormPictures {
protected:
    static void Ticks(int n) { vclock::Advance(static_cast<uint32_t>(50 * n)); }
};

TEST_F(TitlePictures, RevealedTitleWithSwitchesOn) {
    TForm2& f = *form;
    for (size_t i = 0; i < 15; ++i) f.DataFile.Image.Set(field::Grades[i], 1);  // "★☆"
    f.DataFile.Image.Set(field::TodayGood, 12345);
    Ticks(41);
    const PixelImage splash = Picture("title-splash-end");
    Ticks(1);  // the reveal
    for (char key : {'r', 'k', 'l', 't'}) f.DispatchKeyPress(key);
    Ticks(58);  // the logo has landed; the prompt is in its "on" phase
    ASSERT_EQ(f.Image2->Top(), 16);
    ASSERT_EQ(f.Heartbeat.BlinkOn, 1);
    const PixelImage title = Picture("title-switches");

    EXPECT_NE(title.Pixels, splash.Pixels);
    EXPECT_EQ(MostCommon(Histogram(title, {0, 0, 480, 300})), kWhite) << "the title picture is gone";
    EXPECT_FALSE(HasColour(ColoursIn(splash, *f.Label6), kSilver)) << "no switch label in the splash";
    struct Switch {
        TLabel* label;
        uint32_t face, text;
    } on[] = {{f.Label6, kSilver, kMaroon}, {f.Label9, kFuchsia, kNavy}, {f.Label8, kRed, kWhite},
              {f.Label11, kYellow, kBlack}};
    for (const Switch& s : on) {
        SCOPED_TRACE(s.label->Name());
        const auto colours = ColoursIn(title, *s.label);
        EXPECT_EQ(MostCommon(colours), s.face);
        EXPECT_TRUE(HasColour(colours, s.text));
    }
    for (TLabel* off : {f.Label7, f.Label2, f.Label10}) {
        SCOPED_TRACE(off->Name());
        const auto colours = ColoursIn(title, *off);
        EXPECT_EQ(MostCommon(colours), kWhite);
        EXPECT_TRUE(HasColour(colours, kSilver));
    }
    EXPECT_FALSE(HasColour(ColoursIn(title, *f.Label7), kAqua));
    EXPECT_TRUE(HasColour(ColoursIn(title, *f.Label45), kRed));
    EXPECT_TRUE(HasColour(ColoursIn(title, *f.Label21), kOlive));
    EXPECT_TRUE(HasColour(ColoursIn(title, *f.Image2), kNavy));
    EXPECT_TRUE(HasColour(ColoursIn(title, *f.Image1), kYellow));
    EXPECT_TRUE(HasColour(ColoursIn(title, *f.Label48), kRed));
}

TEST_F(TitlePictures, StatisticsPageOfAFilledImage) {
    TForm2& f = *form;
    FillStatisticsFixture(f.DataFile.Image);
    Ticks(42);
    f.DispatchKeyPress('i');
    ASSERT_EQ(f.Title.InfoPage, 1);
    const PixelImage page = Picture("title-statistics");

    const TRect box = BoxOnForm(*f.Image5);
    auto row = [&](const PixelImage& img, int r) {
        return Histogram(img, {box.Left, box.Top + 13 * r, box.Right, box.Top + 13 * r + 13});
    };
    EXPECT_EQ(MostCommon(Histogram(page, box)), kBlack);
    struct Row {
        int row;
        uint32_t rgb;
    } rows[] = {{0, kWhite}, {1, kAqua}, {4, kAqua}, {5, kFuchsia}, {7, kYellow}, {9, kLime}, {11, kWhite}, {18, kFuchsia}};
    for (const Row& r : rows) EXPECT_TRUE(HasColour(row(page, r.row), r.rgb)) << r.row;
    for (int empty : {2, 6, 17}) EXPECT_EQ(row(page, empty).size(), 1u) << empty;

    // The numbers come from the image: the same page of an empty image differs in them.
    f.DataFile.Image.Clear();
    f.DrawStatistics();
    const PixelImage empty = Picture("title-statistics-empty");
    for (int r : {4, 5, 8, 16, 18}) EXPECT_NE(row(page, r), row(empty, r)) << r;
    EXPECT_EQ(row(page, 7), row(empty, 7));
}

// The charts of pages 2 and 3 show whole over the side labels, with the
// explanations shown or not: the chart's place on the window is the chart
// as drawn alone. A click where "SPC" lies under the pages turns them.
TEST_F(TitlePictures, ChartPagesShowWholeAndAClickAtSpcTurnsThem) {
    TForm2& f = *form;
    for (int c : {int('A'), int('3'), int('7'), 0xB2 /* ｲ */, 0xB8 /* ｸ */}) f.MissCounts.SessionMissCounts[c] = 2;
    Ticks(42);
    ASSERT_TRUE(f.Label49->Visible()) << "the title is revealed";
    const TRect spc = BoxOnForm(*f.Label49);
    auto clickSpc = [&] {
        qtprobe::ClickAt(f, (spc.Left + spc.Right) / 2, (spc.Top + spc.Bottom) / 2);
        Application->ProcessMessages();
    };
    struct Chart {
        int page;
        TImage* image;
        const char* file;
    } charts[] = {{2, f.Image7, "title-info-ascii-chart"}, {3, f.Image6, "title-info-kana-chart"}};
    for (bool explained : {false, true}) {
        SCOPED_TRACE(explained ? "explanations shown" : "explanations hidden");
        if (explained) f.ToggleExplanations();
        ASSERT_EQ(f.Title.ExplanationsShown, explained ? 1 : 0);
        f.DispatchKeyPress('i');
        ASSERT_EQ(f.Title.InfoPage, 1);
        for (const Chart& c : charts) {
            SCOPED_TRACE(c.file);
            clickSpc();
            ASSERT_EQ(f.Title.InfoPage, c.page);
            const PixelImage page = Picture(std::string(c.file) + (explained ? "-explained" : ""));
            const PixelImage alone = qtprobe::RenderBitmap(*c.image->Picture()->Bitmap());
            const TRect box = BoxOnForm(*c.image);
            ASSERT_EQ(alone.Width, box.Right - box.Left);
            ASSERT_EQ(alone.Height, box.Bottom - box.Top);
            // The first column holds key names, some of them red.
            const auto firstColumn = Histogram(alone, {0, 0, 60, alone.Height});
            int ink = 0;
            for (const auto& [rgb, n] : firstColumn) ink += rgb == kBlack ? 0 : n;
            ASSERT_GT(ink, 1500);
            ASSERT_TRUE(HasColour(firstColumn, kRed));
            int hidden = 0;
            for (int y = 0; y < alone.Height; ++y)
                for (int x = 0; x < alone.Width; ++x) hidden += Rgb(page, box.Left + x, box.Top + y) != Rgb(alone, x, y);
            EXPECT_EQ(hidden, 0) << "pixels of the chart covered";
        }
        clickSpc();
        EXPECT_EQ(f.Title.InfoPage, 4);
        clickSpc();
        EXPECT_EQ(f.Title.InfoPage, 0);
    }
}

}  // namespace
