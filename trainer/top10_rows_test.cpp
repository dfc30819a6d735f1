// The rows of the top-10 screen: class letters, key rates, the mode and
// length label and the result line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "trainer/top10_screen.h"
#include "trainer/tests/trainer_fixture.h"

namespace {

TEST(ClassLetter, ByMiss) {
    const struct {
        int miss;
        char letter;
    } rows[] = {{0, '*'},  {1, 'S'},  {3, 'S'},  {4, 'A'},  {7, 'A'},  {8, 'B'},  {11, 'B'},
                {12, 'C'}, {15, 'C'}, {16, 'D'}, {19, 'D'}, {20, 'E'}, {23, 'E'}, {24, 'F'}, {65535, 'F'}};
    for (const auto& r : rows) EXPECT_EQ(ClassLetter(r.miss), r.letter) << r.miss;
}

Top10Entry EntryOf(const char* name10, uint16_t score, uint16_t good, uint16_t miss) {
    Top10Entry e;
    std::memcpy(e.Name, name10, 10);
    e.Score = score;
    e.Good = good;
    e.Miss = miss;
    return e;
}

struct RowCase {
    Top10Entry entry;
    int position, seconds;
    const char* row;
};
class Top10Row : public testing::TestWithParam<RowCase> {};

TEST_P(Top10Row, LinesUpUnderTheHeader) {
    const RowCase& c = GetParam();
    const std::string row = Top10RowText(c.entry, c.position, c.seconds);
    EXPECT_EQ(row, c.row);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Top10Row, testing::Values(
    RowCase{EntryOf("ebo       ", 3000, 187, 0), 0, 30,  "  *     1  ebo         03000   00187   00000   6.233"},
    RowCase{EntryOf("ebo       ", 3000, 187, 0), 0, 60,  "  *     1  ebo         03000   00187   00000   3.116"},
    RowCase{EntryOf("paxi      ", 96, 3, 3),     9, 120, "  S    10  paxi        00096   00003   00003   0.050"},
    RowCase{EntryOf("exactly10b", 65535, 65535, 24), 4, 30, "  F     5  exactly10b  65535   65535   00024  65.535"},
    // Control bytes of a damaged name show as spaces; bytes that are no
    // CP932 character stay, each in its own column.
    RowCase{EntryOf("ab\0cdefghi", 1, 1, 0),     2, 30,  "  *     3  ab cdefghi  00001   00001   00000   0.033"},
    RowCase{EntryOf("\x00\x01\x02\x1b\x7f\xff\xfd\x80\xa0\x9f", 2800, 150, 2), 3, 30,
            "  S     4       \xff\xfd\x80\xa0\x9f  02800   00150   00002   5.066"}));
// clang-format on

class ShowTop10Table : public TrainerFixture {};

TEST_F(ShowTop10Table, FillsRowsLabelAndResultLine) {
    TForm2& f = Start();  // a new data file: the default tables
    EXPECT_EQ(f.c_no1->Caption(), "  *     1  ebo         03000   00187   00000   6.233");
    EXPECT_EQ(f.c_no10->Caption(), "  *    10  paxi        00300   00018   00000   0.600");
    EXPECT_EQ(f.F4L14->Caption(), "ABC( 30s)");
    EXPECT_FALSE(f.F4L36->Visible());  // no session yet
    EXPECT_FALSE(f.F4L37->Visible());
    EXPECT_FALSE(f.F4L26->Visible());

    // The key rates follow the session's length, the label the table's.
    f.Practice.LengthIndex = 2;
    f.Practice.Score = 0;
    f.Practice.GoodCount = 187;
    f.Practice.MissCount = 5;
    f.ShowTop10Table(20);
    EXPECT_EQ(f.F4L14->Caption(), "\xB4\xD7\xB2(120s)");
    EXPECT_EQ(f.c_no1->Caption(), "  *     1  ebo         03000   00187   00000   1.558");
    EXPECT_EQ(f.F4L37->Caption(), "00000   00187   00005");
    EXPECT_EQ(f.F4L26->Caption(), "shot  1.600 key/s");
    for (TLabel* l : {f.F4L36, f.F4L37, f.F4L26}) EXPECT_TRUE(l->Visible()) << l->Name();

    f.Practice.LengthIndex = 1;
    f.Practice.Score = 16;
    f.Practice.GoodCount = 0;
    f.ShowTop10Table(13);
    EXPECT_EQ(f.F4L14->Caption(), "\xB1\xB2\xB3( 60s)");
    EXPECT_TRUE(f.F4L37->Visible());  // SCORE alone shows it
}

}  // namespace
