// The name-entry screen storing a session's result in its table, and the
// settings screen's reset of all tables.
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "trainer/tests/top10_fixture.h"

namespace {

class NameEntry : public Top10Fixture {
protected:
    // The name-entry screen as the curtain leaves it for place `pos` of the
    // 30 s ABC table.
    void OpenAt(int pos, int score = 2000, int good = 130, int miss = 4) {
        // As the expected lists below show, FillTable leaves SCOREs 1000 down to 100 in the table
        // and names its first entry "p0".
        FillTable(0);
        Session(0, 0, score, good, miss);
        form->Top10.NewScorePos = pos;
        Only(form->F7Panel);
        form->F7M1->Lines()->Clear();
        form->F7M1->SetFocus();
    }
};

// Each case reopens the screen at place 9, so the stored name always lands in the tenth entry of
// table 0.
TEST_F(NameEntry, TheNameIsTenBytesOfTheMemoFilledWithSpaces) {
    struct Case {
        const char* typedUtf8;
        const char* storedUtf8;
        bool asLine = false;  // put in the memo's lines, past its limit
    } cases[] = {
        {"", "          "},
        {"TARO", "TARO      "},
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},
        // The memo refuses an eleventh byte, and never keeps half a
        // double-byte character.
        {"ABCDEFGHIJK", "ABCDEFGHIJ"},
        {"あいうえおか", "あいうえお"},
        {"abcdefghiあ", "abcdefghi "},
        {"ﾀﾛｳ", "ﾀﾛｳ       "},
        // Only the first line: a pasted line break stays out of the name.
        {"AB\r\nCD", "AB        "},
        // Whatever the memo holds, the name ends on a whole character.
        {"abcdefghiあ", "abcdefghi ", true},
        {"あいうえおか", "あいうえお", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedUtf8);
        OpenAt(9);
        // Assigning the lines bypasses the memo's byte limit. These cases check that AcceptName
        // itself cuts "abcdefghiあ", nine bytes plus a two-byte character, to nine bytes and a
        // space.
        if (c.asLine) form->F7M1->Lines()->Assign({ToCp932(c.typedUtf8)});
        else form->F7M1->SetText(ToCp932(c.typedUtf8));
        vtest::PressKey(*form, VK_RETURN, '\r');
        EXPECT_EQ(EntryName(form->DataFile.Image.Entry(0, 9)), ToCp932(c.storedUtf8));
        // The buffer and the image must agree, since StoreNewScore copies the buffer into the
        // entry.
        EXPECT_EQ(std::string(form->Top10.NameBuffer), ToCp932(c.storedUtf8));
    }
}

TEST_F(NameEntry, EnterAndTheEnterPanelStoreTheSessionAndShowTheTable) {
    struct Case {
        const char* how;
        void (*accept)(TForm2&);
    } cases[] = {
        {"Enter", [](TForm2& f) { vtest::PressKey(f, VK_RETURN, '\r'); }},
        {"[Enter]", [](TForm2& f) { f.F7P1->Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        OpenAt(9, 150, 12, 3);
        // Typed characters go into the memo, so the name is typed rather than set, and the screen
        // stays on name entry until accepted.
        for (char ch : std::string("Ken")) vtest::TypeChar(*form, ch);  // typed into the memo, nowhere else
        EXPECT_EQ(Screen(), "name entry");
        c.accept(*form);
        EXPECT_EQ(Screen(), "top-10");
        const Top10Entry e = form->DataFile.Image.Entry(0, 9);
        EXPECT_EQ(EntryName(e), "Ken       ");
        EXPECT_EQ(e.Score, 150);
        EXPECT_EQ(e.Good, 12);
        EXPECT_EQ(e.Miss, 3);
        // At place 9 nothing moves, so the 200 in the ninth place survives while the old 100 is
        // replaced.
        EXPECT_EQ(form->DataFile.Image.Entry(0, 8).Score, 200) << "the ninth entry stays";
    }
}

TEST_F(NameEntry, NoOtherKeyLeavesTheScreen) {
    OpenAt(9);
    // A full copy of the image lets the whole file be compared byte for byte after the keys are
    // pressed.
    const DataImage before = form->DataFile.Image;
    for (uint8_t vk : {uint8_t(VK_SPACE), uint8_t(VK_ESCAPE), uint8_t('A'), uint8_t(VK_TAB), uint8_t(VK_F4)})
        vtest::PressKey(*form, vk);
    EXPECT_EQ(Screen(), "name entry");
    EXPECT_EQ(std::memcmp(before.Bytes(), form->DataFile.Image.Bytes(), DataImage::kSize), 0);
}

// Each case stores 150 into the filled table 1000..100. Everything from the chosen place down
// shifts one lower, and the 100 falls off the end.
TEST_F(NameEntry, StoringAtAPlaceMovesTheEntriesBelowIt) {
    struct Case {
        int pos;
        const char* scores;  // the table's SCOREs afterwards
    } cases[] = {
        {9, "1000 900 800 700 600 500 400 300 200 150"},
        {5, "1000 900 800 700 600 150 500 400 300 200"},
        {0, "150 1000 900 800 700 600 500 400 300 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        OpenAt(c.pos, 150, 9, 0);
        form->F7M1->SetText("new");
        form->F7P1->Click();
        std::string scores;
        for (int p = 0; p < 10; ++p) scores += (p ? " " : "") + std::to_string(form->DataFile.Image.Entry(0, p).Score);
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(EntryName(form->DataFile.Image.Entry(0, c.pos)), "new       ");
    }
}

TEST_F(NameEntry, StoresIntoTheTableOfTheSessionsModeAndLength) {
    struct Case {
        int mode, lengthIndex, table;
    } cases[] = {{0, 2, 2}, {3, 0, 9}, {6, 2, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        OpenAt(9);
        // Session is called after OpenAt and overrides OpenAt's mode and length. Place 9 of the
        // target table is then checked against mode × 3 + length.
        Session(c.mode, c.lengthIndex, 777, 50, 1);
        form->F7P1->Click();
        EXPECT_EQ(form->DataFile.Image.Entry(c.table, 9).Score, 777);
    }
}

TEST_F(NameEntry, AnEndlessSessionOrAPlaceOutsideTheTableStoresNothing) {
    struct Case {
        const char* what;
        int lengthIndex, pos;
    } cases[] = {{"endless", 3, 9}, {"place 10", 0, 10}, {"place -1", 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAt(9);
        form->Practice.LengthIndex = c.lengthIndex;
        form->Top10.NewScorePos = c.pos;
        const DataImage before = form->DataFile.Image;
        // StoreNewScore is called directly, bypassing AcceptName, so only its own early returns
        // are tested.
        form->StoreNewScore();
        EXPECT_EQ(std::memcmp(before.Bytes(), form->DataFile.Image.Bytes(), DataImage::kSize), 0);
    }
}

TEST_F(NameEntry, ResetOfAllTablesAsksFirst) {
    // The loop runs No first, then Yes, so the Yes pass starts from tables FillTable has just
    // refilled.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        const size_t shown = vtest::ShownBoxes().size();
        FillTable(0);
        FillTable(20);
        form->DataFile.Image.Set(field::Grades[0], int8_t{5});
        vtest::QueueMessageBoxAnswer(answer);
        form->Button3->Click();
        // Each click must show exactly one box, counted against the boxes already shown.
        ASSERT_EQ(vtest::ShownBoxes().size(), shown + 1);
        const vtest::ShownBox& box = vtest::ShownBoxes().back();
        EXPECT_EQ(box.text, J("全得点と名前を初期化してもよいですか？"));
        EXPECT_EQ(box.caption, "VRNQX32");
        EXPECT_EQ(box.flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        const DataImage& image = form->DataFile.Image;
        if (answer == IDNO) {
            EXPECT_EQ(EntryName(image.Entry(0, 0)), "p0        ");
            // 100 is FillTable's last SCORE. After a reset, table 20 (mode 6, length 2) ends with
            // the built-in 300, and table 0 starts with list A's first name.
            EXPECT_EQ(image.Entry(20, 9).Score, 100);
        } else {
            EXPECT_EQ(EntryName(image.Entry(0, 0)), "ebo       ");
            EXPECT_EQ(image.Entry(20, 9).Score, 300);
        }
        EXPECT_EQ(image.Get(field::Grades[0]), 5) << "only the tables are reset";
    }
}

}  // namespace
