// Top-10 screen, the curtain and the missed-key charts.
#include "trainer/form2.h"

#include <cstdio>
#include <cstring>

#include "trainer/digits.h"

void TForm2::Top10KeyUp(WORD) {}
void TForm2::F8T1Timer(TObject*) {}
void TForm2::PlaceNewScore() {}
void TForm2::ShowTop10Table(int table) {
    const int seconds = Top10RateSeconds(Practice.LengthIndex);
    TLabel* const rows[10] = {c_no1, c_no2, c_no3, c_no4, c_no5, c_no6, c_no7, c_no8, c_no9, c_no10};
    for (int p = 0; p < 10; ++p) rows[p]->SetCaption(Top10RowText(DataFile.Image.Entry(table, p), p, seconds));
    if (table >= 0 && table <= 20)
        F4L14->SetCaption(std::string(ModeNames[table / 3]) + "(" + LengthLabels[table % 3] + ")");

    const PracticeState& s = Practice;
    F4L37->SetCaption(Top10ResultText(s.Score, s.GoodCount, s.MissCount));
    F4L26->SetCaption("shot " + FormatKeyRate((s.GoodCount + s.MissCount) * 1000 / seconds) + " key/s");
    const bool result = s.Score != 0 || s.GoodCount != 0;
    for (TLabel* l : {F4L36, F4L37, F4L26}) l->SetVisible(result);
}
void TForm2::F4P1Click(TObject*) {}
void TForm2::CloseTop10Screen() {}
void TForm2::DrawMissedKeyCharts() {}

void TForm2::BindTop10Events() {}

char ClassLetter(int miss) {
    if (miss <= 0) return '*';
    if (miss >= 24) return 'F';
    return "SSSAAAABBBBCCCCDDDDEEEE"[miss - 1];
}

int Top10RateSeconds(int lengthIndex) { return lengthIndex == 1 ? 60 : lengthIndex == 2 ? 120 : 30; }

std::string Top10RowText(const Top10Entry& e, int position, int seconds) {
    char line[42];
    std::memcpy(line, e.Name, 10);
    std::memcpy(line + 10, "  ", 2);
    FormatDigits5(line + 12, e.Score);
    std::memcpy(line + 17, "   ", 3);
    FormatDigits5(line + 20, e.Good);
    std::memcpy(line + 25, "   ", 3);
    FormatDigits5(line + 28, e.Miss);
    std::memcpy(line + 33, "  ", 2);
    std::memcpy(line + 35, FormatKeyRate((e.Good + e.Miss) * 1000 / seconds).data(), 6);
    line[41] = 0;
    // A name byte 0 (a damaged file) ends the row there, as the text would.
    char row[64];
    std::snprintf(row, sizeof row, "%3c    %2d  %s", ClassLetter(e.Miss), position + 1, line);
    return row;
}

std::string Top10ResultText(int score, int good, int miss) {
    char t[22] = "00000   00000   00000";
    FormatDigits5(t, score);
    FormatDigits5(t + 8, good);
    FormatDigits5(t + 16, miss);
    return t;
}
