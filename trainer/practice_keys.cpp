// Practice key check and scoring.
#include <cstring>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "trainer/form2.h"
#include "trainer/legends.h"

namespace {
bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
uint8_t Lower(uint8_t c) { return IsUpper(c) ? static_cast<uint8_t>(c - 'A' + 'a') : c; }
}  // namespace

void TForm2::PracticeKeyPress(uint8_t k) {
    PracticeState& p = Practice;
    p.TypedChar = k;
    // The ろ key comes as "_" from the key-down route and then types "\",
    // with Shift "_": the same key press, counted once.
    const bool roKeyTyped = p.RoKeyFed != 0;
    p.RoKeyFed = 0;
    if (p.PreviousTypedChar == '_' && (k == '\\' || (roKeyTyped && k == '_'))) {
        p.PreviousTypedChar = 0;
        return;
    }
    p.PreviousTypedChar = k;

    if (p.PracticeText[p.TextPos] == 0) p.TextPos = 0;
    uint8_t expected = static_cast<uint8_t>(p.PracticeText[p.TextPos]);
    if (IsKanaMode(p.PracticeMode) && p.TypedChar < 0xA1)
        p.TypedChar = KeyToKana(k, (GetAsyncKeyState(VK_SHIFT) & 0x8000) ? 1 : 0);
    if (Title.Switches[SW_B]) {
        expected = Lower(expected);
        p.TypedChar = Lower(p.TypedChar);
    }
    // A key without a kana maps to 0, which must not match the end of an
    // empty text.
    const bool right = expected != 0 && expected == p.TypedChar;
    if (right) {
        F1T1->SetEnabled(true);
        if (!p.SessionRunning) {
            p.SessionStartTime = vclock::CalendarSeconds();
            p.SessionRunning = 1;
            p.EndlessStart = p.RateWindowStart = static_cast<int>(vclock::TickCount() / 100);
            p.RateWindowKeys = 0;
        }
    }
    // The ESC that ends the session is not counted: the result placed a
    // second later is the one the screen showed when it was pressed.
    if (k == VK_ESCAPE) {
        p.RemainingTenths = 0;
        if (p.LengthIndex == kEndless) p.Score = p.GoodCount = p.MissCount = 0;
        EndPracticeSession();
        if (p.LengthIndex != kEndless) ShowTop10Table(Top10TableIndex(p.PracticeMode, p.LengthIndex));
        return;
    }
    if (!right && !F1T1->Enabled()) return;  // wrong keys before the first right one

    DataImage& image = DataFile.Image;
    if (right) {
        ++p.GoodCount;
        image.Increment(field::TotalGood);
        ++p.TextPos;
        ++p.LookAheadPos;
        p.LastRightChar = p.TypedChar;
        std::memmove(p.DisplayWindow, p.DisplayWindow + 1, 10);
        if (p.PracticeText[p.LookAheadPos] == 0) p.LookAheadPos = 0;
        p.DisplayWindow[10] = p.PracticeText[p.LookAheadPos];
        ++p.RateWindowKeys;
    } else {
        ++p.MissCount;
        CountMissedKey(expected);
        image.Increment(field::TotalMiss);
        if (Title.Switches[SW_PLUS] && p.MissCount >= 9) {
            p.RemainingTenths = 0;
            if (p.LengthIndex == kEndless) p.Score = p.GoodCount = p.MissCount = 0;
            EndPracticeSession();
        }
        ++p.RateWindowKeys;
    }
    image.Increment(field::TotalKeys);
    if (right) {
        image.Increment(field::TodayGood);
        if (p.GoodSinceStart < 65535) ++p.GoodSinceStart;
    }
    p.Score = ScoreOf(p.GoodCount, p.MissCount);
    if (right) ResetKeyBackgrounds();
    RefreshPracticeScreen();
}

void TForm2::CountMissedKey(uint8_t c) {
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (MissCounts.SessionMissCounts[c] < 255) ++MissCounts.SessionMissCounts[c];
    if (MissCounts.OverallMissCounts[c] < 65535) ++MissCounts.OverallMissCounts[c];
}

int ScoreOf(int good, int miss) {
    const int score = (good - miss) * 16;
    return score < 0 ? 0 : score > 65535 ? 65535 : score;
}
