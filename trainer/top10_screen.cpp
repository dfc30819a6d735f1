// Top-10 screen, the curtain and the missed-key charts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <array>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/text.h"
#include "trainer/digits.h"
#include "trainer/form2.h"

namespace {
// The ten row labels in place order, so index p is place p + 1; PlaceNewScore and ShowTop10Table
// both go through this, which keeps the lime mark and the row text on the same label.
std::array<TLabel*, 10> RowLabels(TForm2& f) {
    return {f.c_no1, f.c_no2, f.c_no3, f.c_no4, f.c_no5, f.c_no6, f.c_no7, f.c_no8, f.c_no9, f.c_no10};
}

// The charts' columns, top to bottom.
const char* const kAsciiColumns[5] = {"0123456789:;", "ABCDEFGHIJKL", "MNOPQRSTUVWX", "YZ[\\]^*+,-./",
                                      "!\"#$%&'()?= "};
// Six columns of ten kana, each passed through J once in DrawMissedKeyCharts; DrawChart makes one
// cell per byte of the result, and with the ASCII chart's 5 columns of 12, both charts hold 60
// cells.
const char* const kKanaColumnsUtf8[6] = {"ｱｲｳｴｵｶｷｸｹｺ", "ｻｼｽｾｿﾀﾁﾂﾃﾄ", "ﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎ",
                                         "ﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘ", "ﾙﾚﾛﾜｦﾝﾞﾟ｡､", "ｧｨｩｪｫｬｭｮｯｰ"};

// A cell's top-left corner is (cellWidth × column, cellHeight × row); with the ASCII grid, 'Z' in
// column 3, row 1 lands at (270, 13).
struct ChartGrid {
    int fontPoints, cellWidth, cellHeight;
};

// Draws the same chart on each image. The canvas is cleared and given the window font first, and
// only then sized, because ClearDrawnImage's font copy would replace the size. A cell is red when
// the key was missed this session and white otherwise, whatever its count since start-up.
void DrawChart(const std::vector<TImage*>& images, const std::vector<std::string>& columns, const ChartGrid& grid,
               const TFont& windowFont, const MissCountsState& counts) {
    for (TImage* image : images) {
        TCanvas* c = ClearDrawnImage(image, clBlack, windowFont);
        c->Font.SetSize(grid.fontPoints);
        for (size_t col = 0; col < columns.size(); ++col) {
            for (size_t k = 0; k < columns[col].size(); ++k) {
                // Unsigned, so kana bytes of 0x80 and up index the count arrays instead of going
                // negative.
                const auto ch = static_cast<uint8_t>(columns[col][k]);
                char cell[13];
                FormatMissedKeyCell(cell, ch, counts);
                c->Font.SetColor(counts.SessionMissCounts[ch] ? clRed : clWhite);
                c->TextOut(grid.cellWidth * static_cast<int>(col), grid.cellHeight * static_cast<int>(k), cell);
            }
        }
    }
}
}  // namespace

void TForm2::Top10KeyUp(WORD key) {
    if (key == VK_SPACE) CloseTop10Screen();
}

// The curtain timer is disabled first so that it fires only once per session end. The table is
// refreshed only for timed lengths, so after the endless length the row labels keep their earlier
// text.
void TForm2::F8T1Timer(TObject*) {
    F8T1->SetEnabled(false);  // once per session end
    F8Panel->Hide();
    PlaceNewScore();
    if (IsTimedLength(Practice.LengthIndex))
        ShowTop10Table(Top10TableIndex(Practice.PracticeMode, Practice.LengthIndex));
}

// Ranks the session's SCORE, then resets every row to white before marking one, so a lime mark
// from an earlier session never stays. A place from 0 to 9 opens the name entry with an empty memo
// that has the focus; any other rank goes straight to the top-10 screen. The charts are drawn in
// both cases.
void TForm2::PlaceNewScore() {
    const PracticeState& p = Practice;
    Top10.NewScorePos = RankOfScore(DataFile.Image, p.Score, p.PracticeMode, p.LengthIndex);
    const std::array<TLabel*, 10> rows = RowLabels(*this);
    for (TLabel* row : rows) row->Font().SetColor(clWhite);
    const int pos = Top10.NewScorePos;
    if (pos >= 0 && pos <= 9) {
        F7M1->Lines()->Clear();
        F7L6->SetCaption(std::to_string(pos + 1));
        rows[static_cast<size_t>(pos)]->Font().SetColor(clLime);  // where the new entry will stand
        F7Panel->Show();
        F7M1->SetFocus();
    } else {
        ShowTop10Screen();
    }
    DrawMissedKeyCharts();
}

// Tables outside 0 to kTop10Tables − 1 are ignored. The key rates of the rows and of the shot line
// use the session's length, while the label names the table's mode (table / kTimedLengths) and
// length (table % kTimedLengths). For example, GOOD 187 and MISS 5 over 120 s give (192 × 1000) /
// 120 = 1600, shown as 1.600.
void TForm2::ShowTop10Table(int table) {
    if (table < 0 || table >= field::kTop10Tables) return;
    const int seconds = Top10RateSeconds(Practice.LengthIndex);
    const std::array<TLabel*, 10> rows = RowLabels(*this);
    for (int p = 0; p < 10; ++p) rows[p]->SetCaption(Top10RowText(DataFile.Image.Entry(table, p), p, seconds));
    F4L14->SetCaption(std::string(ModeNames[table / kTimedLengths]) + "(" + LengthLabels[table % kTimedLengths] + ")");

    const PracticeState& s = Practice;
    F4L37->SetCaption(Top10ResultText(s.Score, s.GoodCount, s.MissCount));
    F4L26->SetCaption("shot " + FormatKeyRate((s.GoodCount + s.MissCount) * 1000 / seconds) + " key/s");
    // The result line shows when either SCORE or GOOD is nonzero, so a SCORE of 16 with GOOD 0
    // still shows it.
    const bool result = s.Score != 0 || s.GoodCount != 0;
    for (TLabel* l : {F4L36, F4L37, F4L26}) l->SetVisible(result);
}

void TForm2::F4P1Click(TObject*) { CloseTop10Screen(); }

// However the screen was left last time (its missed-key page open when the
// idle alternation hid it), it opens on the table.
void TForm2::ShowTop10Screen() {
    ShowTop10TablePage();
    F4Panel->Show();
}

// Shows the table page, hides both charts and the missed-key page, and clears MissPageShown, so
// that with switch C on the next Space opens the missed-key page again.
void TForm2::ShowTop10TablePage() {
    F4P2->Show();
    for (TControl* c : std::initializer_list<TControl*>{F4I1, F4I2, F4P3}) c->Hide();
    Top10Screen.MissPageShown = 0;
}

// With switch C on, the first call only swaps the table page for the missed-key page and returns;
// modes 4 and up get the kana chart. The next call leaves the screen. Leaving resets the table
// page for the next showing and hides F6Panel and F8Panel. It then goes to certification when
// switch L is on outside the idle alternation, and to the title otherwise.
void TForm2::CloseTop10Screen() {
    if (Title.Switches[SW_C] && Top10Screen.MissPageShown == 0) {
        F4P2->Hide();
        const bool kana = Practice.PracticeMode >= 4;
        F4I2->SetVisible(kana);
        F4I1->SetVisible(!kana);
        F4P3->Show();
        Top10Screen.MissPageShown = 1;
        return;
    }
    ShowTop10TablePage();
    F6Panel->Hide();
    F8Panel->Hide();
    if (Title.Switches[SW_L] && !Heartbeat.IdleTop10Shown) {
        ResetCertStep();
        CertifyStep();
        LmPanel->Show();
    } else {
        Panel1->Show();
    }
    F4Panel->Hide();
}

void TForm2::DrawMissedKeyCharts() {
    static const std::vector<std::string> ascii(std::begin(kAsciiColumns), std::end(kAsciiColumns));
    static const std::vector<std::string> kana = [] {
        std::vector<std::string> v;
        for (const char* column : kKanaColumnsUtf8) v.push_back(J(column));
        return v;
    }();
    DrawChart({F4I1, Image7}, ascii, ChartGrid{9, 90, 13}, Font(), MissCounts);
    DrawChart({F4I2, Image6}, kana, ChartGrid{8, 77, 14}, Font(), MissCounts);
}

void TForm2::BindTop10Events() {
    F8T1->OnTimer = [this](TObject* s) { F8T1Timer(s); };
    F4P1->OnClick = [this](TObject* s) { F4P1Click(s); };
}

TCanvas* ClearDrawnImage(TImage* image, TColor brush, const TFont& font) {
    TCanvas* c = image->Canvas();
    c->Brush.Color = brush;
    const TBitmap* bmp = image->Picture()->Bitmap();
    // The whole bitmap, whatever size the control has now: a redraw must
    // replace the last drawing, not pile up behind it.
    c->FillRect(Rect(0, 0, std::max(bmp->Width(), image->Width()), std::max(bmp->Height(), image->Height())));
    c->Font.Assign(font);
    return c;
}

// Fixed layout: byte 0 holds the key, bytes 2–4 this session's count, bytes 6–10 the count since
// start-up, and byte 12 the NUL. For example, 'A' with counts 3 and 17 gives "A 003(00017)".
void FormatMissedKeyCell(char* cell, uint8_t ch, const MissCountsState& counts) {
    cell[0] = static_cast<char>(ch);
    cell[1] = ' ';
    FormatDigits3(cell + 2, counts.SessionMissCounts[ch]);
    cell[5] = '(';
    FormatDigits5(cell + 6, counts.OverallMissCounts[ch]);
    cell[11] = ')';
    cell[12] = 0;
}

// Indexes the 23-letter string by miss − 1: 1–3 give S, 4–7 A, 8–11 B, 12–15 C, 16–19 D and 20–23
// E.
char ClassLetter(int miss) {
    if (miss <= 0) return '*';
    if (miss >= 24) return 'F';
    return "SSSAAAABBBBCCCCDDDDEEEE"[miss - 1];
}

int Top10RateSeconds(int lengthIndex) { return IsTimedLength(lengthIndex) ? LengthSeconds[lengthIndex] : 30; }

// Builds the 41 columns that follow the place in line, then prefixes the class letter in 3 columns
// and the place in 2, for 52 in all. For example, GOOD 187 and MISS 0 over 30 s give 6233, shown
// as 6.233.
std::string Top10RowText(const Top10Entry& e, int position, int seconds) {
    char line[42];
    // Control bytes of a damaged name, NUL among them, show as spaces: the
    // row goes on, and no glyph of another width pushes its columns aside.
    for (size_t i = 0; i < 10; ++i) {
        const auto b = static_cast<uint8_t>(e.Name[i]);
        line[i] = b < 0x20 || b == 0x7F ? ' ' : e.Name[i];
    }
    std::memcpy(line + 10, "  ", 2);
    FormatDigits5(line + 12, e.Score);
    std::memcpy(line + 17, "   ", 3);
    FormatDigits5(line + 20, e.Good);
    std::memcpy(line + 25, "   ", 3);
    FormatDigits5(line + 28, e.Miss);
    std::memcpy(line + 33, "  ", 2);
    std::memcpy(line + 35, FormatKeyRate((e.Good + e.Miss) * 1000 / seconds).data(), 6);
    line[41] = 0;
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
