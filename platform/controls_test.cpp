#include "platform/controls.h"

#include <gtest/gtest.h>

#include "platform/forms.h"

namespace {
// Without a display the text is measured fixed-pitch: a byte is half the
// character height wide.
TEST(AutoSizedLabel, KeepsTheEdgeOfItsAlignmentWhenItsTextChanges) {
    struct Row {
        const char* name;
        TAlignment alignment;
        const char* caption;
        int fontHeight;
        int left, right;  // where the text then stands
    } rows[] = {
        {"left: longer text grows right", taLeftJustify, "0123456789", -12, 100, 160},
        {"left: shorter text", taLeftJustify, "01", -12, 100, 112},
        {"centred: as left", taCenter, "0123456789", -12, 100, 160},
        {"right: longer text grows left", taRightJustify, "0123456789", -12, 90, 150},
        {"right: shorter text", taRightJustify, "01", -12, 138, 150},
        {"right: a larger font grows left", taRightJustify, "0123", -24, 102, 150},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TForm form(nullptr);
        TLabel label(&form, &form);
        label.Font().SetHeight(-12);
        label.SetCaption("012345");  // 36 pixels wide
        label.SetAlignment(r.alignment);
        label.SetLeft(100);
        ASSERT_EQ(label.Left() + label.Width(), 136);
        if (r.alignment == taRightJustify) label.SetLeft(150 - label.Width());
        label.SetCaption(r.caption);
        label.Font().SetHeight(r.fontHeight);
        EXPECT_EQ(label.Left(), r.left);
        EXPECT_EQ(label.Left() + label.Width(), r.right);
    }
}

// With accelerator marks each "&" is left out and the character after it
// stays ("&&" is one "&"); without, every byte counts. Switching takes the
// new width at once.
TEST(AutoSizedLabel, CountsTheCharactersItShows) {
    struct Row {
        const char* caption;
        int withMarks, asItIs;  // characters wide
    } rows[] = {
        {"ab&cdefgh", 8, 9}, {"6&&", 2, 3}, {"a&&&b", 3, 5}, {"x&", 1, 2}, {"&", 0, 1}, {"&&\n&a&", 1, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        TForm form(nullptr);
        TLabel label(&form, &form);
        label.Font().SetHeight(-12);
        label.SetCaption(r.caption);
        EXPECT_TRUE(label.ShowAccelChar());
        EXPECT_EQ(label.Width(), 6 * r.withMarks);
        label.SetShowAccelChar(false);
        EXPECT_EQ(label.Width(), 6 * r.asItIs);
    }
}
}  // namespace
