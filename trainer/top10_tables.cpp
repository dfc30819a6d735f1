// Top-10 tables and name entry.
#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "trainer/form2.h"

namespace {
// Enter on the name-entry screen and its "[Enter]" panel: store the session
// under the typed name and show the table.
void AcceptName(TForm2& f) {
    const int table = Top10TableIndex(f.Practice.PracticeMode, f.Practice.LengthIndex);
    // The memo holds at most 10 bytes and never half a double-byte
    // character; only its first line counts, so a pasted line break cannot
    // land in the name.
    const AnsiString name = f.F7M1->Lines()->Count() > 0 ? (*f.F7M1->Lines())[0] : AnsiString();
    char* buffer = f.Top10.NameBuffer;
    std::memset(buffer, ' ', 10);
    std::memcpy(buffer, name.data(), std::min<size_t>(name.size(), 10));
    buffer[10] = 0;
    f.StoreNewScore();
    f.ShowTop10Table(table);
    f.F4Panel->Show();
    f.F7Panel->Hide();
}
}  // namespace

void TForm2::NameEntryKeyDown(WORD key) {
    if (key == 13) AcceptName(*this);
}

void TForm2::F7P1Click(TObject*) { AcceptName(*this); }

void TForm2::StoreNewScore() {
    const PracticeState& p = Practice;
    if (p.LengthIndex == 3) return;
    // A place outside the table would write into the next table.
    const int pos = Top10.NewScorePos;
    if (pos < 0 || pos > 9) return;
    const int table = Top10TableIndex(p.PracticeMode, p.LengthIndex);
    OpenTop10Slot(DataFile.Image, table, pos);
    Top10Entry e;
    std::memcpy(e.Name, Top10.NameBuffer, sizeof e.Name);
    e.Score = static_cast<uint16_t>(p.Score);
    e.Good = static_cast<uint16_t>(p.GoodCount);
    e.Miss = static_cast<uint16_t>(p.MissCount);
    DataFile.Image.SetEntry(table, pos, e);
    ShowTop10Table(table);
}

void TForm2::Button3Click(TObject*) {
    if (Application->MessageBox(J("全得点と名前を初期化してもよいですか？"), "VRNQX32", MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        ResetTop10Tables(DataFile.Image);
}

void TForm2::BindNameEntryEvents() {
    F7P1->OnClick = [this](TObject* s) { F7P1Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
}

int RankOfScore(const DataImage&, int, int, int) { return 10; }
int ScoreAtRank(const DataImage&, int, int, int) { return 0; }
void OpenTop10Slot(DataImage&, int, int) {}
void SetTop10Entry(DataImage&, int, int, int, const char*, int, int, int) {}
void ResetTop10Tables(DataImage&) {}
