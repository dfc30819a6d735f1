// The title screen's controls near its edges, as the real widgets draw
// them: the "100%" button and the "データは保存不可" mark inside the title
// picture's frame, and the credits line whole inside the window.
#include "screen_checks.h"

namespace {
using namespace screenchecks;
using TitleLayout = FormPictures;

// The built-in title picture's frame: a teal ring two pixels wide at 3
// pixels from the edge, a navy line at 7.
TEST_F(TitleLayout, CornerControlsLeaveTheTitlePicturesFrameWhole) {
    Only(form->Panel1);
    form->SpeedButton2->Show();  // as the reveal does
    form->Image4->Show();  // as when the data cannot be saved
    const PixelImage img = Picture("title-corner");
    ASSERT_EQ(img.Width, 480);
    ASSERT_EQ(img.Height, 300);
    EXPECT_TRUE(HasColour(Histogram(img, BoxOnForm(*form->SpeedButton2)), kNavy)) << "the button's glyph";
    EXPECT_TRUE(HasColour(Histogram(img, BoxOnForm(*form->Image4)), kRed)) << "the mark";

    struct Ring {
        const char* name;
        int inset, width;
        uint32_t rgb;
    } rings[] = {{"teal ring", 3, 2, kTeal}, {"navy line", 7, 1, kNavy}};
    for (const Ring& r : rings) {
        SCOPED_TRACE(r.name);
        int covered = 0;
        for (int k = 0; k < r.width; ++k) {
            const int left = r.inset + k, top = r.inset + k, right = 479 - r.inset - k, bottom = 299 - r.inset - k;
            for (int x = left; x <= right; ++x) covered += (Rgb(img, x, top) != r.rgb) + (Rgb(img, x, bottom) != r.rgb);
            for (int y = top; y <= bottom; ++y) covered += (Rgb(img, left, y) != r.rgb) + (Rgb(img, right, y) != r.rgb);
        }
        EXPECT_EQ(covered, 0) << "pixels of the frame hidden by a control";
    }
}

// Without a dictionary the fallback's credits line replaces the layout's.
TEST_F(TitleLayout, TheCreditsLineShowsWholeBesideTheDate) {
    Only(form->Panel1);
    RevealTitle(*form);
    const PixelImage img = Picture("title-credits");
    const TRect credits = BoxOnForm(*form->Label1), date = BoxOnForm(*form->Label22);
    EXPECT_LE(credits.Right, 476);
    EXPECT_GT(credits.Left, date.Right);
    EXPECT_TRUE(HasColour(Histogram(img, credits), kNavy));
    // Its last character is drawn, in the window: the cell is not all white.
    auto lastCell = Histogram(img, {credits.Right - 6, credits.Top, credits.Right, credits.Bottom});
    EXPECT_LT(lastCell[kWhite], 6 * (credits.Bottom - credits.Top));
}

}  // namespace
