// Top-10 tables and name entry.
#include <cstring>

#include "platform/keyboard.h"
#include "platform/text.h"
#include "trainer/form2.h"

namespace {
// Enter on the name-entry screen and its "[Enter]" panel: store the session
// under the typed name and show the table.
void AcceptName(TForm2& f) {
    // The table index is mode times kTimedLengths plus the length index; in the tests, mode 3 with
    // length 0 gives table 9, and mode 6 with length 2 gives table 20.
    const int table = Top10TableIndex(f.Practice.PracticeMode, f.Practice.LengthIndex);
    // Only the memo's first line counts, so a pasted line break cannot land
    // in the name.
    const AnsiString name = f.F7M1->Lines()->Count() > 0 ? (*f.F7M1->Lines())[0] : AnsiString();
    // StoredName's result is copied at its full kNameBytes width. The terminator written next
    // keeps NameBuffer a C string for the tests and for StoreNewScore, which copies it into the
    // entry.
    std::memcpy(f.Top10.NameBuffer, StoredName(name).data(), kNameBytes);
    f.Top10.NameBuffer[kNameBytes] = 0;
    // The table is shown here even when StoreNewScore returns early for an endless session or an
    // out-of-range place, because StoreNewScore only shows the table after a store.
    f.StoreNewScore();
    f.ShowTop10Table(table);
    f.ShowTop10Screen();
    f.F7Panel->Hide();
}
}  // namespace

// Only Enter accepts the name. Every other key is left to the memo, so Space, Esc, Tab or F4
// neither store anything nor leave the screen.
void TForm2::NameEntryKeyDown(WORD key) {
    if (key == VK_RETURN) AcceptName(*this);
}

void TForm2::F7P1Click(TObject*) { AcceptName(*this); }

void TForm2::StoreNewScore() {
    const PracticeState& p = Practice;
    // Endless sessions have no table, so their result is never stored.
    if (p.LengthIndex == kEndless) return;
    // A place outside the table would write into the next table.
    const int pos = Top10.NewScorePos;
    if (pos < 0 || pos > 9) return;
    const int table = Top10TableIndex(p.PracticeMode, p.LengthIndex);
    // The slot is opened before the write, so entries from pos down to place 8 move one place
    // lower and the old tenth is dropped. For example, 150 stored at place 5 of 1000..100 pushes
    // 500..200 to places 6..9 and drops 100.
    OpenTop10Slot(DataFile.Image, table, pos);
    Top10Entry e;
    std::memcpy(e.Name, Top10.NameBuffer, sizeof e.Name);
    // The fields are 16 bits wide, so only the low 16 bits of each count are kept.
    e.Score = static_cast<uint16_t>(p.Score);
    e.Good = static_cast<uint16_t>(p.GoodCount);
    e.Miss = static_cast<uint16_t>(p.MissCount);
    DataFile.Image.SetEntry(table, pos, e);
    ShowTop10Table(table);
}

void TForm2::Button3Click(TObject*) {
    // The tables are reset only on IDYES; any other answer leaves the image untouched.
    if (Application->MessageBox(J("全得点と名前を初期化してもよいですか？"), "VRNQX32", MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        ResetTop10Tables(DataFile.Image);
}

void TForm2::BindNameEntryEvents() {
    F7P1->OnClick = [this](TObject* s) { F7P1Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
}

// This assumes the table is sorted in descending order. It counts the leading entries whose SCORE
// is at least the given one. With 1000..100 in steps of 100, a SCORE of 150 gives 9, and a SCORE
// of 100 gives 10 because the tie ranks below the existing entry.
int RankOfScore(const DataImage& image, int score, int mode, int lengthIndex) {
    const int table = Top10TableIndex(mode, lengthIndex);
    int rank = 0;
    while (rank < 10 && image.Entry(table, rank).Score >= score) ++rank;
    return rank;
}

int ScoreAtRank(const DataImage& image, int position, int mode, int lengthIndex) {
    if (position < 0 || position > 9) return 0;
    return image.Entry(Top10TableIndex(mode, lengthIndex), position).Score;
}

void OpenTop10Slot(DataImage& image, int table, int position) {
    // A negative place also returns here, so nothing outside the table is moved.
    if (position < 0 || position >= 9) return;  // the tenth is simply overwritten
    uint8_t* at = image.Bytes() + Top10EntryOffset(table, position);
    // memmove is needed because the source and target ranges overlap. 9 - position entries move
    // one stride down; for example, position 5 moves places 5..8 to 6..9, and place 9's old bytes
    // are overwritten.
    std::memmove(at + field::kTop10EntryBytes, at, static_cast<size_t>(9 - position) * field::kTop10EntryBytes);
}

void SetTop10Entry(DataImage& image, int mode, int lengthIndex, int position, const char* name, int score, int good,
                   int miss) {
    Top10Entry e;
    std::memcpy(e.Name, StoredName(name).data(), sizeof e.Name);
    e.Score = static_cast<uint16_t>(score);
    e.Good = static_cast<uint16_t>(good);
    e.Miss = static_cast<uint16_t>(miss);
    image.SetEntry(Top10TableIndex(mode, lengthIndex), position, e);
}

namespace {
// List A serves modes 0, 2, 4, 6 and list B modes 1, 3, 5.
const char* const DefaultTop10Names[2][10] = {
    {"ebo", "da", "nibel", "zoba", "sefu", "oza", "rulo", "chokkan", "wadle", "paxi"},
    {"chokkan", "fuita", "sefu", "hiita", "dada", "net", "hd", "cpu", "mem", "8bit"},
};

// By length index, mode and position.
const int DefaultTop10Scores[kTimedLengths][7][10] = {
    {
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
        {2000, 1500, 1000, 900, 800, 700, 600, 500, 400, 300},
        {1200, 1000, 900, 800, 700, 600, 500, 400, 300, 200},
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
        {2800, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
        {1500, 1200, 1000, 900, 800, 700, 500, 400, 300, 200},
        {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
    },
    {
        {5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500},
        {4000, 3000, 2000, 1000, 900, 800, 700, 600, 500, 400},
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
        {5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500},
        {5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500},
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
    },
    {
        {10000, 8000, 5000, 4000, 3000, 2000, 1500, 1300, 1000, 500},
        {5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500},
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
        {8000, 7000, 5000, 4000, 3000, 2000, 1000, 900, 800, 500},
        {7000, 5000, 3000, 2000, 1000, 900, 800, 700, 600, 500},
        {5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500},
        {3000, 2000, 1000, 900, 800, 700, 600, 500, 400, 300},
    },
};
}  // namespace

// Every mode and timed length is walked, giving 7 × kTimedLengths tables of 10 places. Note that
// the score array is indexed length first, then mode.
void ResetTop10Tables(DataImage& image) {
    for (int mode = 0; mode < 7; ++mode)
        for (int length = 0; length < kTimedLengths; ++length)
            for (int pos = 0; pos < 10; ++pos) {
                int score = DefaultTop10Scores[length][mode][pos];
                // Good is the SCORE divided by 16 (3000 gives 187) and Miss is 0. Even modes take
                // name list A and odd modes take list B.
                SetTop10Entry(image, mode, length, pos, DefaultTop10Names[mode % 2][pos], score, score / 16, 0);
            }
}
