// Certification and certificate.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/text.h"
#include "trainer/digits.h"
#include "trainer/form2.h"
#include "trainer/form9.h"

namespace {
// Grade 1..8 as its full-width digit, １ to ８.
std::string FullWidthDigit(int grade) { return {'\x82', static_cast<char>(0x4F + grade)}; }

// Writes `with` over the bytes of `text` from `at` on.
void Overwrite(std::string& text, size_t at, const std::string& with) { text.replace(at, with.size(), with); }

// `value` as exactly `width` digits, leading zeros included.
std::string Digits(int value, int width) {
    // Fills from the right, so a short value keeps its leading zeros (month 3 at width 2 gives
    // "03"). Zero or a negative value leaves all zeros. Digits beyond the width are dropped: 12345
    // at width 4 gives "2345".
    std::string d(static_cast<size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10) d[static_cast<size_t>(i)] = char('0' + value % 10);
    return d;
}

// Keeps exactly the five characters FormatDigits5 writes, with no terminator read, so the result
// always has five bytes.
std::string Digits5(int value) {
    char d[5];
    FormatDigits5(d, value);
    return std::string(d, 5);
}

// Any mode outside 0..6 takes entry 7; the threshold-column test shows it as "***" for the
// lessons.
const char* ModeLabel(int mode) { return ModeNames[mode >= 0 && mode <= 6 ? mode : 7]; }

// The length between the brackets of the grade lines, and the length whose
// thresholds the grade table lists (the endless length lists those of 30 s).
struct LengthField {
    const char* text;
    int thresholdLength;
};
// Each text is three bytes, so it exactly covers the "XXX" inside the brackets. Index 3 (endless),
// and anything else unknown, shows "@30" and uses the 30 s thresholds.
LengthField LengthFieldOf(int lengthIndex) {
    switch (lengthIndex) {
    case 0: return {" 30", 0};
    case 1: return {" 60", 1};
    case 2: return {"120", 2};
    default: return {"@30", 0};
    }
}

// The registered name up to its first NUL, at most 10 bytes.
std::string RegisteredNameText(const DataImage& image) {
    // With no NUL, find returns npos and substr keeps all the bytes.
    const std::string bytes = image.RegisteredName();
    return bytes.substr(0, bytes.find('\0'));
}

// The colour is set on the canvas font before each text, so it carries over to any later drawing
// on that canvas.
void GridText(TImage* image, int column, int row, TColor colour, const char* text) {
    TCanvas* c = image->Canvas();
    c->Font.SetColor(colour);
    c->TextOut(GridX(column), GridY(row), text);
}
}  // namespace

// Each key runs one CertifyStep, and only a step that returns 1 leaves the screen for Panel1; a 0
// keeps the certification screen for the next key.
void TForm2::CertificationKeyPress() {
    if (CertifyStep() != 1) return;
    for (TLabel* l : {LmL1, LmL2, LmL3, LmL4}) l->Hide();
    Panel1->Show();
    LmPanel->Hide();
}

// Clears both flags, so a new certification neither closes on its first key nor counts as having
// granted a grade.
void TForm2::ResetCertStep() {
    Cert.CertDrawn = 0;
    Cert.CertPending = 0;
}

// One call per key: it grants at most one grade and returns 1 when the screen should close. ABC 30
// s with SCORE 2400 grants 8 (1800), then 7 (2100), then 6 (2400); 5 needs 2700, so CertPending is
// set and the fourth key closes.
int TForm2::CertifyStep() {
    const PracticeState& p = Practice;
    const int mode = p.PracticeMode, length = p.LengthIndex;
    std::string result = "SCORE:00000 GOOD:00000 MISS:00000";
    FormatDigits5(&result[6], p.Score);
    FormatDigits5(&result[17], p.GoodCount);
    FormatDigits5(&result[28], p.MissCount);
    LmL4->SetCaption(result);
    for (TLabel* l : {LmL1, LmL2, LmL3, LmL4}) l->Hide();

    // An endless session returns 1 before any grade is read or written.
    if (length == kEndless) return 1;
    // Set by a miss, low-score or last-grade step, so the key after that message closes the
    // screen.
    if (Cert.CertPending) {
        Cert.CertPending = 0;
        return 1;
    }
    // Ten or more misses fail the certification whatever the SCORE.
    if (p.MissCount >= 10) {
        DrawCertificate(0);
        LmL2->Show();
        LmL4->Show();
        Cert.CertPending = 1;
        return 0;
    }
    const int held = GetCertGrade(DataFile.Image, mode, length);
    // Grade 1 is the top, so nothing more can be granted; this is also the step reached on the key
    // after grade 1 is granted, and it closes the screen.
    if (held == 1) {
        DrawCertificate(0);
        LmL1->Show();
        LmL4->Show();
        return 1;
    }
    if (!Cert.CertDrawn) DrawCertificate(0);
    // The next grade to try: none held starts at 8, otherwise one better than the held grade.
    const int grade = held == 0 ? 8 : held - 1;
    if (p.Score < GradeThreshold(mode, length, grade)) {
        Cert.CertPending = 1;
        DrawCertificate(0);
        LmL3->Show();
        LmL4->Show();
        return 0;
    }
    Cert.CertDrawn = 1;
    SetCertGrade(DataFile.Image, mode, length, grade);
    DrawCertificate(grade);
    // After grade 1 no pending flag is set; the next key reaches the held-grade branch above,
    // which closes the screen.
    if (grade == 1) return 0;
    // When the SCORE already reaches the next grade up, the step returns without setting
    // CertPending, so the next key grants that grade too.
    if (p.Score >= GradeThreshold(mode, length, grade - 1)) return 0;
    Cert.CertPending = 1;
    return 0;
}

// A click on the prompt counts as a key press.
void TForm2::LmP1Click(TObject*) { CertificationKeyPress(); }

// Grade 0 draws the tables and name captions with the certificate image hidden. Offsets in
// gradeLine count bytes of J's result; for grade 8, QUZ at 60 s, they give "第８級 QUZ( 60)".
void TForm2::DrawCertificate(int grade) {
    // Each image is cleared to its brush and takes the form's font, so a redraw replaces the
    // previous texts rather than adding to them.
    ClearDrawnImage(LmI1, clNavy, Font())->Font.SetColor(clWhite);
    ClearDrawnImage(LmI2, clBlack, Font());
    ClearDrawnImage(Image8, clBlack, Font());

    const DataImage& image = DataFile.Image;
    const std::string name = RegisteredNameText(image);
    std::string gradeLine = J("第XX級 XXX(XXX)");
    if (grade == 0) {
        LmI1->Hide();
        const std::string nameLine = J("登録名:") + name;
        LmP3->SetCaption(nameLine);
        Panel8->SetCaption(image.HasRegisteredName() ? nameLine : J("< 未登録 >"));
    } else {
        LmI1->Show();
        Overwrite(gradeLine, 2, FullWidthDigit(grade));
    }

    const LocalDateTime now = vclock::LocalNow();
    // The year lands at byte 0, the month at byte 7 and the day at byte 12, after the converted 年
    // and 月 and their spaces.
    std::string dateLine = J("xxxx年 xx月 xx日 quz develop");
    Overwrite(dateLine, 0, Digits(now.Year, 4));
    Overwrite(dateLine, 7, Digits(now.Month, 2));
    Overwrite(dateLine, 12, Digits(now.Day, 2));

    const int mode = Practice.PracticeMode;
    const LengthField length = LengthFieldOf(Practice.LengthIndex);
    const char* label = ModeLabel(mode);
    Overwrite(gradeLine, 7, label);
    Overwrite(gradeLine, 11, length.text);
    std::string modeLength = "XXX(XXX)";
    Overwrite(modeLength, 0, label);
    Overwrite(modeLength, 4, length.text);

    // The score goes at byte 5 and the ten name bytes at byte 16, just before 殿.
    std::string scoreLine = J("得点 XXXXX      XXXXXXXXXX殿");
    Overwrite(scoreLine, 5, Digits5(Practice.Score));
    Overwrite(scoreLine, 16, image.RegisteredName());
    // RegisteredName has ten bytes, NULs included. An unregistered name starts with NUL, so the
    // line keeps only "得点 01000      " and 殿 is cut as well.
    scoreLine.resize(std::min(scoreLine.find('\0'), scoreLine.size()));  // no name: the line ends before it

    DrawCertText(0, 0, clWhite, J("++++++      認      定     ++++++").c_str());
    DrawCertText(14, 2, clYellow, gradeLine.c_str());
    DrawCertText(3, 4, clLime, scoreLine.c_str());
    DrawCertText(1, 7, clAqua, J("　あなたは、キーボード練習[VRNQX] ").c_str());
    DrawCertText(1, 9, clAqua, J("において、上記の位に値することを").c_str());
    DrawCertText(1, 11, clAqua, J("ここに認定します.").c_str());
    DrawCertText(1, 14, clWhite, dateLine.c_str());

    DrawGradeTableText(6, 0, clAqua, J("認定級").c_str());
    DrawGradeTableText(0, 2, clYellow, J("種別 [30][60][120]").c_str());
    // Rows follow mode order 0..6. Each length's two-byte cell sits at byte 6, 10 or 14 and shows
    // "--" or the held grade's full-width digit.
    for (int m = 0; m < 7; ++m) {
        std::string row = " XXX  XX  XX  XX";
        Overwrite(row, 1, ModeNames[m]);
        for (int l = 0; l < kTimedLengths; ++l) {
            const int held = GetCertGrade(image, m, l);
            Overwrite(row, static_cast<size_t>(6 + 4 * l), held == 0 ? std::string("--") : FullWidthDigit(held));
        }
        DrawGradeTableText(0, 3 + m, clWhite, row.c_str());
    }
    DrawGradeTableText(20, 0, clYellow, modeLength.c_str());
    DrawGradeTableText(20, 1, clAqua, J("級 SCORE").c_str());
    // k runs 0..7, so grade 8 goes on row 9 and grade 1 on row 2. The row for the grade just
    // granted is drawn in lime.
    for (int k = 0; k < 8; ++k) {
        const int g = 8 - k;
        std::string line = "XX XXXXX";
        Overwrite(line, 0, FullWidthDigit(g));
        // A mode without grades (the lessons) lists 9999, the threshold no
        // SCORE of its own needs.
        Overwrite(line, 3, Digits5(GradeThreshold(mode, length.thresholdLength, g)));
        DrawGradeTableText(20, 9 - k, g == grade ? clLime : clWhite, line.c_str());
    }
}

void TForm2::DrawCertText(int column, int row, TColor colour, const char* text) {
    GridText(LmI1, column, row, colour, text);
}

// The grade table is drawn identically on both images.
void TForm2::DrawGradeTableText(int column, int row, TColor colour, const char* text) {
    GridText(LmI2, column, row, colour, text);
    GridText(Image8, column, row, colour, text);
}

// A "No" leaves everything unchanged. A "Yes" zeroes every grade byte and the ten name bytes,
// turns switch L off and refreshes the switch labels; all other bytes of the image stay.
void TForm2::Button2Click(TObject*) {
    if (Application->MessageBox(J("認定書の記録を消去してもよいですか？"), "VRNQX32", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    for (size_t i = 0; i < field::Grades.Count; ++i) DataFile.Image.Set(field::Grades[i], int8_t{0});
    const char none[field::RegisteredNameBytes] = {};
    DataFile.Image.SetRegisteredName(none);
    Title.Switches[SW_L] = 0;
    UpdateSwitchLabels();
}

// Copies exactly RegisteredNameBytes bytes from StoredName's result, so that result must be at
// least that long; the dialog test shows names padded with spaces to ten bytes.
void TForm2::StoreRegisteredName(const AnsiString& tenBytes) {
    char name[field::RegisteredNameBytes];
    std::memcpy(name, StoredName(tenBytes).data(), sizeof name);
    DataFile.Image.SetRegisteredName(name);
    UpdateSwitchLabels();
}

void TForm2::BindCertificationEvents() {
    LmP1->OnClick = [this](TObject* s) { LmP1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
}

// Does nothing without a dialog, so it has effect only after one has been set.
void TForm2::BindNameDialog() {
    if (!nameDialog_) return;
    nameDialog_->OnNameStored = [this](const AnsiString& tenBytes) { StoreRegisteredName(tenBytes); };
}

// Per mode 0..6: GradeStep is the SCORE between adjacent grades, and GradeBase is the grade 8
// threshold at 30 s.
const int GradeStep[7] = {300, 200, 100, 300, 300, 100, 100};
const int GradeBase[7] = {1800, 1200, 600, 1800, 1800, 1200, 600};

namespace {
bool HasGrade(int mode, int lengthIndex) { return mode >= 0 && mode <= 6 && IsTimedLength(lengthIndex); }
// Length-major layout: mode 5 at 120 s is slot 2 * 7 + 5 = 19.
size_t GradeIndex(int mode, int lengthIndex) { return static_cast<size_t>(lengthIndex * 7 + mode); }
}  // namespace

// Length factors 1, 2 and 4 scale only the base. For example, QUZ (mode 1) at 60 s needs 0 + 1200
// * 2 = 2400 for grade 8 and 200 * 7 + 2400 = 3800 for grade 1.
int GradeThreshold(int mode, int lengthIndex, int grade) {
    static const int kLengthFactor[3] = {1, 2, 4};
    if (!HasGrade(mode, lengthIndex) || grade < 1 || grade > 8) return 9999;
    return GradeStep[mode] * (8 - grade) + GradeBase[mode] * kLengthFactor[lengthIndex];
}

// A byte outside 0..8 (a damaged file) reads as no grade; the byte itself
// stays until a grade is granted over it.
int GetCertGrade(const DataImage& image, int mode, int lengthIndex) {
    if (!HasGrade(mode, lengthIndex)) return 0;
    const int grade = image.Get(field::Grades[GradeIndex(mode, lengthIndex)]);
    return grade >= 0 && grade <= 8 ? grade : 0;
}

// A negative grade, or a mode or length outside the graded ranges, writes nothing.
void SetCertGrade(DataImage& image, int mode, int lengthIndex, int grade) {
    if (HasGrade(mode, lengthIndex) && grade >= 0)
        image.Set(field::Grades[GradeIndex(mode, lengthIndex)], static_cast<int8_t>(grade));
}
