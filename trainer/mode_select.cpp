// Mode select and session start.
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "trainer/form2.h"

const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz";
const char ReverseAlphabet[] = "zyxwvutsrqponmlkjihgfedcba";
// ｱ..ﾜ (0xB1-0xDC), then ｦ and ﾝ.
const char KanaOrder[] =
    "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7"
    "\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xA6\xDD";

// ｱｲｳ, ﾇﾎﾗ and ｴﾗｲ as CP932 bytes.
const char* const ModeNames[8] = {"ABC", "QUZ", "RND", "ZYX", "\xB1\xB2\xB3", "\xC7\xCE\xD7", "\xB4\xD7\xB2", "***"};
// Session lengths in seconds, indexed by LengthIndex alongside LengthLabels; StartPractice turns
// them into tenths, so 60 becomes 600.
const int LengthSeconds[kLengthCount] = {30, 60, 120, 999};
const char* const LengthLabels[kLengthCount] = {" 30s", " 60s", "120s", "000s"};

namespace {
// The colour of the mode indicator, by mode; the mode labels share it.
const TColor kModeColours[8] = {clYellow, clLime, clAqua, clFuchsia, clYellow, clLime, clAqua, clFuchsia};
// Mode 7 starts the lesson course instead of a practice session.
constexpr int kLessonMode = 7;
}  // namespace

// Modes outside 0..7, the range of ModeNames, leave the caption unchanged.
void TForm2::ShowModeCaption(int mode) {
    if (mode < 0 || mode > 7) return;
    F6P3->SetCaption(std::string("[ ") + ModeNames[mode] + " ]");
}

// A mode number 0..7, or the digit key that stands for it ("1"-"7" are
// 0..6, "0" is the lesson mode).
void TForm2::SetPracticeMode(int value) {
    // The digit codes '0'..'7' (48..55) cannot clash with 0..7, so both kinds share one parameter:
    // '3' gives mode 2 and '0' gives 7. Any other value changes neither mode nor indicator colour.
    int mode;
    if (value >= 0 && value <= 7) mode = value;
    else if (value >= '1' && value <= '7') mode = value - '1';
    else if (value == '0') mode = kLessonMode;
    else return;
    Practice.PracticeMode = mode;
    F6P3->Font().SetColor(kModeColours[mode]);
}

// Besides Escape and Enter, a digit both selects and starts: '1'..'7' start practice in modes
// 0..6, '0' starts the lesson course, and a space cycles the session length.
void TForm2::ModeSelectKeyPress(uint8_t key) {
    PracticeState& p = Practice;
    if (key == VK_ESCAPE) {
        Panel1->SetVisible(true);
        F6Panel->SetVisible(false);
    }
    // Enter starts the mode chosen so far.
    if (key == VK_RETURN) {
        if (p.PracticeMode == kLessonMode) {
            StartLessonMode();
            return;
        }
        StartPractice();
    }
    // Only the digit keys choose; a control character is no mode number.
    if (key >= '0' && key <= '7') SetPracticeMode(key);
    ShowModeCaption(p.PracticeMode);
    // E.g. '5' sets mode 4 and starts practice at once.
    if (key >= '1' && key <= '7') {
        p.PracticeMode = key - '1';
        StartPractice();
    } else if (key == '0') {
        p.PracticeMode = kLessonMode;
        StartLessonMode();
    } else if (key == ' ') {
        F6P2Click(F6P2);
    }
}

// Tab, on key release, cycles the mode as a click on F6P3 does.
void TForm2::ModeSelectKeyUp(WORD key) {
    if (key == VK_TAB) F6P3Click(F6P3);
}

void TForm2::F6P3Click(TObject*) {
    // Cycles 0..7, wrapping to 0 after the lesson mode.
    const int next = Practice.PracticeMode >= kLessonMode ? 0 : Practice.PracticeMode + 1;
    Practice.PracticeMode = next;
    SetPracticeMode(next);
    ShowModeCaption(next);
}

void TForm2::F6L11Click(TObject* sender) {
    // Each mode label carries its mode in Tag; all eight labels share this handler.
    const int mode = static_cast<TComponent*>(sender)->Tag();
    Practice.PracticeMode = mode;
    SetPracticeMode(mode);
    ShowModeCaption(Practice.PracticeMode);
}

void TForm2::F6L11DblClick(TObject* sender) {
    const int mode = static_cast<TComponent*>(sender)->Tag();
    Practice.PracticeMode = mode;
    // A double click starts at once: Tag 7 or above opens the lesson course, anything else
    // practice.
    if (mode >= kLessonMode) StartLessonMode();
    else StartPractice();
}

void TForm2::F6P2Click(TObject*) {
    int& length = Practice.LengthIndex;
    // Cycles the lengths, from kEndless back to 0.
    length = length >= kEndless ? 0 : length + 1;
    F6P2->SetCaption(LengthLabels[length]);
}

void TForm2::MakeRandomTexts() {
    // Seeded with the calendar second, so two sessions within one second get the same random
    // texts.
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
    char* letters = Practice.RandomLetterText;
    // Draws bytes and keeps only those in kLetters (26 letters, 10 digits and a space, its
    // terminator excluded), giving 1021 characters before the NUL.
    for (int i = 0; i < 1021; ++i) {
        char c;
        do {
            c = static_cast<char>(crt::rand() & 0xFF);
        } while (!std::memchr(kLetters, c, sizeof kLetters - 1) || c == 0);
        letters[i] = c;
    }
    letters[1021] = 0;
    char* kana = Practice.RandomKanaText;
    // rand() % 46 indexes the 46 bytes of KanaOrder, giving 1022 characters before the NUL.
    for (int i = 0; i < 1022; ++i) kana[i] = KanaOrder[crt::rand() % 46];
    kana[1022] = 0;
}

// These labels send Escape and Enter as keys, so the keyboard path handles them.
void TForm2::F6L3Click(TObject*) { SendKey(VK_ESCAPE); }
void TForm2::F6L20Click(TObject*) { SendKey(VK_RETURN); }

void TForm2::StartPractice() {
    PracticeState& p = Practice;
    p.RemainingTenths = LengthSeconds[p.LengthIndex] * 10;
    p.Score = p.GoodCount = p.MissCount = 0;
    F1T1->SetEnabled(false);
    SelectPracticeText();
    InitPracticeSession();
    DataImage& image = DataFile.Image;
    // Per-mode counters have seven slots per length at LengthIndex * 7 + mode, so length 1 in mode
    // 2 is slot 9; endless sessions add only to TotalStarts.
    if (p.LengthIndex != kEndless) image.Increment(field::ModeStarts[p.LengthIndex * 7 + p.PracticeMode]);
    image.Increment(field::TotalStarts);
    F1Panel->SetVisible(true);
    F6Panel->SetVisible(false);
}

void TForm2::StartLessonMode() {
    DataImage& image = DataFile.Image;
    image.Increment(field::LessonStarts);
    image.Increment(field::TotalStarts);
    // FLP10 is shown only while switch SW_K is off.
    FLP10->SetVisible(!Title.Switches[SW_K]);
    BeginLessons();
    FLPanel->SetVisible(true);
    F6Panel->SetVisible(false);
}

// The random texts and the word texts are rebuilt in place, so the pointer
// stays good across later rebuilds.
void TForm2::SelectPracticeText() {
    PracticeState& p = Practice;
    // Mode 7 falls to default and leaves PracticeText as it was.
    switch (p.PracticeMode) {
    case 0: p.PracticeText = Alphabet; break;
    case 1:
        MakeEnglishText();
        p.PracticeText = p.EnglishWordText;
        break;
    case 2: p.PracticeText = p.RandomLetterText; break;
    case 3: p.PracticeText = ReverseAlphabet; break;
    case 4: p.PracticeText = KanaOrder; break;
    case 5:
        MakeKanaText();
        p.PracticeText = p.KanaWordText;
        break;
    case 6: p.PracticeText = p.RandomKanaText; break;
    default: break;
    }
}

void TForm2::InitPracticeSession() {
    PracticeState& p = Practice;
    std::memset(MissCounts.SessionMissCounts, 0, sizeof MissCounts.SessionMissCounts);
    DrawMissedKeyCharts();
    p.SessionRunning = 0;
    p.Score = p.GoodCount = p.MissCount = 0;
    p.TypedChar = 0;
    // This runs after SelectPracticeText set the pointer; modes 2 and 6 then read the rebuilt text
    // through it.
    MakeRandomTexts();
    // The window holds 11 characters: five blanks, then the first six bytes of the text at 5..10,
    // and a NUL at 11.
    std::memset(p.DisplayWindow, ' ', 11);
    p.DisplayWindow[11] = 0;
    std::memcpy(p.DisplayWindow + 5, p.PracticeText, 6);
    p.TextPos = 0;
    p.LookAheadPos = 5;
    ResetKeyBackgrounds();
    ResetKeyFonts();
    p.LastRightChar = 0;
    if (IsKanaMode(p.PracticeMode)) ShowKanaLegends();
    else ShowAsciiLegends();
    F1P1->SetVisible(Title.Switches[SW_K] != 0);
    for (TLabel* line : {F1L16, F1L17, F1L18, F1L19, F1L20}) {
        line->SetCaption("");
        line->Font().SetColor(clWhite);
    }
    F1L23->SetVisible(Title.Switches[SW_T] != 0);
    p.CheckpointIndex = 0;
    p.RateWindowKeys = 0;
    RefreshPracticeScreen();
}

// The session's end leaves the clock to its callers: they have set the
// remaining time to 0 or stopped it.
void TForm2::EndPracticeSession() {
    // A session with right keys goes to F8Panel with a one-second timer; otherwise timed sessions
    // show the top-10 screen and endless ones return to the title.
    if (Practice.GoodCount > 0) {
        F8Panel->SetVisible(true);
        F8T1->SetInterval(1000);
        F8T1->SetEnabled(true);
    } else if (Practice.LengthIndex != kEndless) {
        ShowTop10Screen();
    } else {
        Panel1->SetVisible(true);
    }
    F1Panel->SetVisible(false);
}

// All eight mode labels get the same two handlers, which tell them apart by Tag.
void TForm2::BindModeSelectEvents() {
    F6L3->OnClick = [this](TObject* s) { F6L3Click(s); };
    F6L20->OnClick = [this](TObject* s) { F6L20Click(s); };
    F6P3->OnClick = [this](TObject* s) { F6P3Click(s); };
    F6P2->OnClick = [this](TObject* s) { F6P2Click(s); };
    for (TLabel* mode : {F6L11, F6L12, F6L13, F6L14, F6L15, F6L16, F6L17, F6L5}) {
        mode->OnClick = [this](TObject* s) { F6L11Click(s); };
        mode->OnDblClick = [this](TObject* s) { F6L11DblClick(s); };
    }
}
