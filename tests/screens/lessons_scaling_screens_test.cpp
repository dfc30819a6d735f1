// Pictures of the lesson screen in its guided phase and in a drill, and of
// the title and practice screens dragged to 960 x 600, drawn by the real
// widgets offscreen (build/screens/*.png). At 960 x 600 every part must show
// where and as large as twice its place at 480 x 300.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "platform/keyboard.h"
#include "platform/qt/qt_probe.h"
#include "tests/support/offscreen.h"
#include "trainer/form2.h"
#include "trainer/key_layout.h"

#include "screen_checks.h"

namespace {
using namespace screenchecks;

// A 960 x 600 window needs a larger screen than the offscreen display's
// own, set before Qt starts.
class LargerOffscreenScreen : public ::testing::Environment {
public:
    void SetUp() override { vtest::UseOffscreenScreen(1280, 1024); }
};
[[maybe_unused]] const auto* const kLargerScreen = ::testing::AddGlobalTestEnvironment(new LargerOffscreenScreen);

// How far a colour may stray and still count as itself at both sizes.
constexpr int kTolerance = 24;

// The smallest box around the pixels of a colour within a part of a
// picture; empty when it has none.
TRect Extent(const PixelImage& img, const TRect& within, uint32_t rgb) {
    TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = std::max(0, within.Top); y < std::min(img.Height, within.Bottom); ++y)
        for (int x = std::max(0, within.Left); x < std::min(img.Width, within.Right); ++x)
            if (Near(Rgb(img, x, y), rgb, kTolerance)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.Left == INT32_MAX ? TRect{} : box;
}
bool Shows(const PixelImage& img, const TRect& within, uint32_t rgb) { return Extent(img, within, rgb).Right > 0; }
std::string Str(const TRect& r) {
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + ", " +
           std::to_string(r.Bottom) + ")";
}

class LessonAndScalingScreens : public FormPictures {
protected:
    void AfterShow() override { vclock::Advance(50); }  // the first heartbeat tick lets resizes through
    void LessonTicks(int n) {
        for (int i = 0; i < n; ++i) vclock::Advance(form->FLT1->Due() - vclock::TickCount());
    }
    TPanel* LessonKey(const char* name) const { return form->LessonKeys[KeyIndexByName(name)]; }
    // Drags the window to a size, as the user does.
    void Drag(int w, int h) {
        qtprobe::ResizeWindow(*form, w, h);
        ASSERT_TRUE(qtprobe::RunUntil([&] { return form->ClientWidth() == w && form->ClientHeight() == h; }, 3000))
            << "the form is " << form->ClientWidth() << " x " << form->ClientHeight();
    }
    // A part of the screen at 480 x 300 and a colour it shows.
    struct Part {
        const char* name;
        TRect place;
        uint32_t rgb;
        int slack;  // pixels: text is smoothed a little differently at each size
    };
    // A colour's box within a part at 960 x 600 is twice its box at
    // 480 x 300.
    static void ExpectTwiceAsLarge(const PixelImage& small, const PixelImage& large, const Part& p) {
        SCOPED_TRACE(p.name);
        const TRect& part = p.place;
        const uint32_t rgb = p.rgb;
        const int slack = p.slack;
        const TRect a = Extent(small, part, rgb);
        const TRect b = Extent(large, TRect{2 * part.Left, 2 * part.Top, 2 * part.Right, 2 * part.Bottom}, rgb);
        ASSERT_GT(a.Right, 0) << "nothing of the colour at 480 x 300 in " << Str(part);
        ASSERT_GT(b.Right, 0) << "nothing of the colour at 960 x 600 in twice " << Str(part);
        EXPECT_NEAR(b.Left, 2 * a.Left, slack) << Str(a) << " became " << Str(b);
        EXPECT_NEAR(b.Top, 2 * a.Top, slack) << Str(a) << " became " << Str(b);
        EXPECT_NEAR(b.Right, 2 * a.Right, slack) << Str(a) << " became " << Str(b);
        EXPECT_NEAR(b.Bottom, 2 * a.Bottom, slack) << Str(a) << " became " << Str(b);
    }

    // The screen at 480 x 300, then dragged to 960 x 600: each part twice as
    // large at twice its place, and most of the picture the small one at
    // twice the size. Answers the small picture.
    template <size_t N>
    PixelImage ExpectDoubled(const std::string& screen, const Part (&parts)[N]) {
        const PixelImage small = Picture(screen + "-480");
        Drag(960, 600);
        const PixelImage large = Picture(screen + "-960");
        EXPECT_EQ(large.Width, 960);
        EXPECT_EQ(large.Height, 600);
        if (large.Width != 960 || large.Height != 600) return small;
        for (const Part& p : parts) ExpectTwiceAsLarge(small, large, p);
        int same = 0;
        for (int y = 0; y < small.Height; y += 3)
            for (int x = 0; x < small.Width; x += 3) same += Near(Rgb(small, x, y), Rgb(large, 2 * x, 2 * y), kTolerance);
        EXPECT_GT(same, (small.Width / 3) * (small.Height / 3) * 9 / 10);
        return small;
    }
};

TEST_F(LessonAndScalingScreens, LessonInTheGuidedPhase) {
    TForm2& f = *form;
    Only(f.FLPanel);
    f.BeginLessons();
    f.DispatchKeyUp(VK_TAB, 0);  // lesson 2: j k l ;
    LessonTicks(1);
    Type("jk");
    const PixelImage img = Picture("lesson-guided");
    EXPECT_TRUE(Shows(img, BoxOnForm(*f.FLL5), kWhite));
    for (TLabel* line : {f.FLL1, f.FLL2, f.FLL3, f.FLL6, f.FLL7}) EXPECT_TRUE(Shows(img, BoxOnForm(*line), kWhite)) << line->Name();
    EXPECT_FALSE(Shows(img, BoxOnForm(*f.FLL4), kWhite)) << "a row not reached yet";
    // The key to press in red, the key just typed with a lime legend.
    EXPECT_TRUE(Shows(img, BoxOnForm(*LessonKey("L")), kRed));
    EXPECT_FALSE(Shows(img, BoxOnForm(*LessonKey("K")), kRed));
    EXPECT_TRUE(Shows(img, BoxOnForm(*LessonKey("K")), kLime));
    EXPECT_FALSE(Shows(img, BoxOnForm(*LessonKey("J")), kLime));
    EXPECT_FALSE(Shows(img, BoxOnForm(*f.FLL13), kBlue)) << "no drill prompt in the guided phase";
}

TEST_F(LessonAndScalingScreens, LessonInADrill) {
    TForm2& f = *form;
    Only(f.FLPanel);
    f.BeginLessons();
    LessonTicks(1);
    Type("fdsa");
    LessonTicks(11);
    const char next = f.Lessons.DrillText[0];
    const PixelImage img = Picture("lesson-drill");
    EXPECT_TRUE(Shows(img, BoxOnForm(*f.FLL13), kBlue));
    EXPECT_TRUE(Shows(img, BoxOnForm(*f.FLL13), kWhite));
    EXPECT_TRUE(Shows(img, BoxOnForm(*f.FLP7), kLime)) << "the character to type";
    EXPECT_TRUE(Shows(img, BoxOnForm(*f.FLL5), kWhite));
    const char name[2] = {static_cast<char>(next - 'a' + 'A'), 0};
    EXPECT_TRUE(Shows(img, BoxOnForm(*LessonKey(name)), kRed)) << name;
    for (const char* other : {"F", "D", "S", "A"}) {
        if (other[0] != name[0]) {
            EXPECT_FALSE(Shows(img, BoxOnForm(*LessonKey(other)), kRed)) << other;
        }
    }
}

TEST_F(LessonAndScalingScreens, TitleAt960x600) {
    TForm2& f = *form;
    Only(f.Panel1);
    RevealTitle(f);
    f.Scaling.SpecialLayout.Image2.Top = 16;
    const Part parts[] = {{"ESC", BoxOnForm(*f.Label48), kRed, 3},
                          {"SPC", BoxOnForm(*f.Label49), kBlue, 3},
                          {"設定", BoxOnForm(*f.Label50), kPurple, 3},
                          {"prompt picture", BoxOnForm(*f.Image1), kYellow, 3}};
    const PixelImage small = ExpectDoubled("title", parts);
    // The logo comes a little higher, to fall into place again.
    EXPECT_EQ(f.Image2->Top(), 25);
    // "100%(F9 key)" brings back the first picture, but for the logo,
    // which falls into place again.
    f.SpeedButton2->Click();
    const PixelImage back = Picture("title-back");
    ASSERT_EQ(back.Width, 480);
    ASSERT_EQ(back.Height, 300);
    const TRect logo{f.Image2->Left(), f.Image2->Top(), f.Image2->Left() + f.Image2->Width(), 16 + f.Image2->Height()};
    int differ = 0;
    for (int y = 0; y < back.Height; ++y)
        for (int x = 0; x < back.Width; ++x)
            if (!(x >= logo.Left && x < logo.Right && y >= logo.Top && y < logo.Bottom))
                differ += Rgb(back, x, y) != Rgb(small, x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(LessonAndScalingScreens, PracticeAt960x600) {
    TForm2& f = *form;
    Only(f.F1Panel);
    f.F1P1->SetVisible(false);  // the keyboard lid, as a session opens it with switch K off
    f.MarkKeyBackground('f');
    f.MarkKeyFont('j');
    const Part parts[] = {{"key face", BoxOnForm(*f.PracticeKeys[KeyIndexByName("F")]), kRed, 1},
                          {"key legend", BoxOnForm(*f.PracticeKeys[KeyIndexByName("J")]), kLime, 3},
                          {"TIME:", BoxOnForm(*f.F1L1), kAqua, 3},
                          {"display window", BoxOnForm(*f.F1L9), kFuchsia, 3}};
    ExpectDoubled("practice", parts);
}

// The mode labels and the display window show their glyphs whole, "g", "y"
// and "Q" with their tails, at 480 x 300 and at the largest window the
// screen takes: their rows of ink are those of their texts drawn uncut.
TEST_F(LessonAndScalingScreens, LabelsKeepTheirDescendersAtEverySize) {
    TForm2& f = *form;
    TLabel* const modes[] = {f.F6L11, f.F6L12, f.F6L13, f.F6L14, f.F6L15, f.F6L16, f.F6L17, f.F6L5};
    for (const auto& [w, h] : {std::pair{480, 300}, std::pair{1272, 795}}) {
        if (w != 480) Drag(w, h);
        for (bool practice : {false, true}) {
            Only(practice ? f.F1Panel : f.F6Panel);
            if (practice) f.F1L9->SetCaption("     ghijkl");
            const PixelImage img =
                Picture(std::string(practice ? "practice" : "mode-select") + "-descenders-" + std::to_string(w));
            ASSERT_EQ(img.Width, w);
            const std::vector<TLabel*> labels =
                practice ? std::vector<TLabel*>{f.F1L9} : std::vector<TLabel*>(std::begin(modes), std::end(modes));
            for (TLabel* l : labels) {
                SCOPED_TRACE(l->Name() + " at " + std::to_string(w));
                const PixelImage whole =
                    qtprobe::TextUnclipped(l->Font(), l->Caption(), clBlack, l->Width(), l->Height(), l->Height());
                const std::vector<int> want = qtprobe::InkRows(whole, TRect{0, 0, whole.Width, whole.Height}, kBlack, l->Height());
                ASSERT_FALSE(want.empty());
                const TRect box = BoxOnForm(*l);
                const TRect reach{box.Left, box.Top + want.front(), box.Right, box.Top + want.back() + 1};
                EXPECT_EQ(qtprobe::InkRows(img, reach, kBlack, box.Top), want);
            }
        }
    }
}

}  // namespace
