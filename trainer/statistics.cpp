// Statistics page: the first info page of the title screen, drawn as text
// on a character grid from the data image.
#include "platform/clock.h"
#include "trainer/digits.h"
#include "trainer/form2.h"
#include "trainer/mode_select.h"

namespace {
// A narrower field is written by a wider writer starting one character
// early, and that character is put back.
void WriteYear(char* at, int year) {
    // FormatDigits5 fills five places from `at`, and the kept character is then put back, so four
    // digits remain. For example, 2024 written at "(XXXX" gives "02024" and then "(2024". A year
    // of 10000 or more would lose its leading digit.
    const char keep = *at;
    FormatDigits5(at, year);
    *at = keep;
}
// This uses the same idea with three places: month 3 written at "/XX" gives "003" and then "/03".
// A value of 100 or more loses its hundreds digit.
void WriteTwoDigits(char* at, int value) {
    const char keep = *at;
    FormatDigits3(at, static_cast<uint16_t>(value));
    *at = keep;
}
}  // namespace

// The image is cleared to black before the visibility check, so a hidden page ends up blank rather
// than keeping its last drawing. After that, each line is drawn at a grid column and row, with the
// X runs of its template overwritten in place.
void TForm2::DrawStatistics() {
    TCanvas* c = Image5->Canvas();
    c->Brush.Color = clBlack;
    c->FillRect(Rect(0, 0, Image5->Width(), Image5->Height()));
    c->Font = Font();
    c->Font.SetColor(clWhite);
    if (!Image5->Visible()) return;

    const DataImage& image = DataFile.Image;
    DrawInfoText(0, 0, clWhite, " -----------------+   VRN data   +-----------------");

    // In this template the reset date's year, month and day start at 1, 6 and 9, and today's start
    // at 14, 19 and 22. Each writer starts one place earlier, on the separator it restores.
    char period[] = "(XXXX/XX/XX - XXXX/XX/XX)";
    const DataDate reset = image.Get(field::ResetDate);
    const LocalDateTime today = vclock::LocalNow();
    WriteYear(period, reset.Year);
    WriteTwoDigits(period + 5, reset.Month);
    WriteTwoDigits(period + 8, reset.Day);
    WriteYear(period + 13, today.Year);
    WriteTwoDigits(period + 18, today.Month);
    WriteTwoDigits(period + 21, today.Day);
    DrawInfoText(13, 1, clAqua, period);

    DrawInfoText(0, 3, clWhite, "   ----------  key record.(MAX 32bit)  ----------");
    char keys[] = "GOOD:XXXXXXXXXX  MISS:XXXXXXXXXX";
    FormatDigits10(keys + 5, image.Get(field::TotalGood));
    FormatDigits10(keys + 22, image.Get(field::TotalMiss));
    DrawInfoText(10, 4, clAqua, keys);
    char total[] = "total:XXXXXXXXXX(G+M+etc)";
    FormatDigits10(total + 6, image.Get(field::TotalKeys));
    DrawInfoText(15, 5, clFuchsia, total);

    DrawInfoText(0, 7, clYellow, "--------------selected mode(MAX 65535)  ------------");
    static const TColor modeColours[7] = {clAqua, clLime, clYellow, clWhite, clYellow, clLime, clAqua};
    // The first three bytes are replaced for each mode. The counts start at 13, 30 and 47, and a
    // mode's counts for the three lengths lie 7 apart in ModeStarts (m, 7+m, 14+m).
    char mode[] = "ABC [30] ... XXXXX   [60] ... XXXXX  [120] ... XXXXX";
    for (int m = 0; m < 7; ++m) {
        for (int i = 0; i < 3; ++i) mode[i] = ModeNames[m][i];
        FormatDigits5(mode + 13, image.Get(field::ModeStarts[static_cast<size_t>(m)]));
        FormatDigits5(mode + 30, image.Get(field::ModeStarts[static_cast<size_t>(7 + m)]));
        FormatDigits5(mode + 47, image.Get(field::ModeStarts[static_cast<size_t>(14 + m)]));
        DrawInfoText(0, 8 + m, modeColours[m], mode);
    }
    char lessons[] = "...  ... XXXXX";
    FormatDigits5(lessons + 9, image.Get(field::LessonStarts));
    DrawInfoText(21, 15, clWhite, lessons);
    char starts[] = "total(MAX 32bit):XXXXXXXXXX";
    FormatDigits10(starts + 17, image.Get(field::TotalStarts));
    DrawInfoText(13, 16, clFuchsia, starts);

    // The hundredths are not shown.
    char runTime[] = " total time.[XXXXX:XX.XXs]";
    // Hours fill five places from 13, while minutes and seconds each keep the ':' or '.' before
    // them. RunTime{12, 34, 56, 78} therefore shows as 00012:34.56, and the 56 there is the
    // seconds.
    const RunTime t = image.Get(field::TotalRunTime);
    FormatDigits5(runTime + 13, t.Hours);
    WriteTwoDigits(runTime + 18, t.Minutes);
    WriteTwoDigits(runTime + 21, t.Seconds);
    DrawInfoText(13, 18, clFuchsia, runTime);
}

void TForm2::DrawInfoText(int column, int row, TColor colour, const char* text) {
    TCanvas* c = Image5->Canvas();
    // The colour is set on the shared canvas on each call, which overrides the white chosen at the
    // top of DrawStatistics.
    c->Font.SetColor(colour);
    c->TextOut(GridX(column), GridY(row), text);
}
