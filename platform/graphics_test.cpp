/*
 * Checks that a deferred drawing runs exactly once and before anything drawn after it, whichever
 * way the bitmap is first looked at, and that it notifies only when it is asked for.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

namespace {
// A drawing asked for later reads as if done at once, whoever looks first.
TEST(DrawWhenNeeded, ReadsAsIfDrawnAtOnce) {
    struct Row {
        const char* name;
        std::function<void(TBitmap&)> look;
    } rows[] = {
        {"its operations", [](TBitmap& b) { (void)b.Ops(); }},
        {"its generation", [](TBitmap& b) { (void)b.Generation(); }},
        {"its canvas", [](TBitmap& b) { (void)b.Canvas(); }},
        {"a drawing on a canvas taken before", [](TBitmap&) {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TBitmap bmp(40, 20);
        TCanvas* early = bmp.Canvas();
        int changes = 0, runs = 0;
        bmp.SetOnChange([&] { ++changes; });
        bmp.DrawWhenNeeded([&](TCanvas& c) {
            ++runs;
            c.Brush.Color = clBlack;
            c.FillRect(Rect(0, 0, 40, 20));
            c.Font.SetColor(clWhite);
            c.TextOut(8, 10, "X");
        });
        EXPECT_EQ(changes, 1) << "told once, when asked";
        EXPECT_EQ(runs, 0);
        r.look(bmp);
        // In the last row nothing has looked yet, so this fill's AddOp runs the pending drawing
        // first.
        early->Brush.Color = clRed;
        early->FillRect(Rect(0, 0, 5, 5));  // after the asked-for drawing
        EXPECT_EQ(runs, 1);
        // The black fill covers the whole 40x20 bitmap and so starts the list; the 5x5 red fill
        // clears nothing.
        ASSERT_EQ(bmp.Ops().size(), 3u);
        EXPECT_EQ(bmp.Ops()[0].color, clBlack);
        EXPECT_EQ(bmp.Ops()[1].text, "X");
        EXPECT_EQ(bmp.Ops()[1].color, clWhite);
        EXPECT_EQ(bmp.Ops()[2].color, clRed);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(changes, 2) << "and once for the red fill";
        // The drawing was handed the bitmap's own canvas, so its font change stays.
        EXPECT_EQ(bmp.Canvas()->Font.Color(), clWhite) << "the canvas as the drawing left it";
    }
}
}  // namespace
