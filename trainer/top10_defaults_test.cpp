// The table operations over the data image: one entry written, a slot
// opened, the 21 built-in tables.
#include <gtest/gtest.h>

#include <string>

#include "trainer/top10_tables.h"

namespace {

std::string NameOf(const Top10Entry& e) { return std::string(e.Name, 10); }

struct EntryRow {
    const char* name;
    const char* stored;  // the 10 bytes
};
class SetEntry : public testing::TestWithParam<EntryRow> {};

TEST_P(SetEntry, NameIsCutAndFilledWithSpaces) {
    DataImage image;
    image.Bytes()[Top10EntryOffset(13, 4) + 16] = 0xEE;  // the next entry stays
    SetTop10Entry(image, 4, 1, 4, GetParam().name, 0x1234, 0xABCD, 0x0102);
    const Top10Entry e = image.Entry(13, 4);
    EXPECT_EQ(NameOf(e), GetParam().stored);
    EXPECT_EQ(e.Score, 0x1234);
    EXPECT_EQ(e.Good, 0xABCD);
    EXPECT_EQ(e.Miss, 0x0102);
    EXPECT_EQ(image.Bytes()[Top10EntryOffset(13, 4) + 16], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Table, SetEntry,
                         testing::Values(EntryRow{"", "          "}, EntryRow{"ebo", "ebo       "},
                                         EntryRow{"exactly10b", "exactly10b"},
                                         EntryRow{"longer than ten", "longer tha"},
                                         // 山 (0x8E 0x52) would cross byte 10: left out whole.
                                         EntryRow{"abcdefghi\x8E\x52", "abcdefghi "}));

struct SlotRow {
    int position;
    const char* order;  // the first letters of the ten names afterwards
};
class OpenSlot : public testing::TestWithParam<SlotRow> {};

TEST_P(OpenSlot, MovesTheEntriesBelowDownOnePlace) {
    DataImage image;
    for (int p = 0; p < 10; ++p) SetTop10Entry(image, 3, 0, p, std::string(1, char('a' + p)).c_str(), 100 - p, p, 0);
    const uint8_t behind = image.Bytes()[Top10EntryOffset(10, 0)] = 0x77;
    OpenTop10Slot(image, 9, GetParam().position);
    std::string order;
    for (int p = 0; p < 10; ++p) order += image.Entry(9, p).Name[0];
    EXPECT_EQ(order, GetParam().order);
    EXPECT_EQ(image.Bytes()[Top10EntryOffset(10, 0)], behind);  // the next table stays
}

INSTANTIATE_TEST_SUITE_P(Table, OpenSlot,
                         testing::Values(SlotRow{0, "aabcdefghi"}, SlotRow{4, "abcdeefghi"}, SlotRow{8, "abcdefghii"},
                                         SlotRow{9, "abcdefghij"}, SlotRow{10, "abcdefghij"}));

TEST(DefaultTables, AllTwentyOneInDescendingOrder) {
    DataImage image;
    image.Bytes()[field::CheckWord.Offset] = 0x99;
    ResetTop10Tables(image);
    const Top10Entry first = image.Entry(0, 0), last = image.Entry(0, 9);
    EXPECT_EQ(NameOf(first), "ebo       ");
    EXPECT_EQ(first.Score, 3000);
    EXPECT_EQ(first.Good, 187);
    EXPECT_EQ(NameOf(image.Entry(0, 1)), "da        ");
    EXPECT_EQ(image.Entry(0, 1).Good, 125);
    EXPECT_EQ(NameOf(last), "paxi      ");
    EXPECT_EQ(last.Score, 300);
    EXPECT_EQ(last.Good, 18);
    // 120 s of mode 1 (QUZ): list B.
    EXPECT_EQ(NameOf(image.Entry(5, 0)), "chokkan   ");
    EXPECT_EQ(image.Entry(5, 0).Score, 5000);
    EXPECT_EQ(image.Entry(5, 0).Good, 312);
    // The rows that break the pattern.
    EXPECT_EQ(image.Entry(15, 6).Score, 500);   // 30 s of ﾇﾎﾗ skips 600
    EXPECT_EQ(image.Entry(2, 9).Score, 500);    // 120 s of ABC ends in 500
    EXPECT_EQ(image.Entry(11, 9).Score, 500);   // and so does 120 s of ZYX
    EXPECT_EQ(image.Entry(20, 0).Score, 3000);  // the last table, behind the check word
    EXPECT_EQ(NameOf(image.Entry(20, 9)), "paxi      ");
    for (int t = 0; t < field::kTop10Tables; ++t)
        for (int p = 0; p < 10; ++p) {
            const Top10Entry e = image.Entry(t, p);
            EXPECT_EQ(e.Miss, 0) << t << "/" << p;
            if (p > 0) {
                EXPECT_LT(e.Score, image.Entry(t, p - 1).Score) << t << "/" << p;
            }
        }
    EXPECT_EQ(image.Bytes()[field::CheckWord.Offset], 0x99);  // nothing but the tables changes
}

}  // namespace
