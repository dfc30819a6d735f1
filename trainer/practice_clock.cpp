// Practice clock and practice screen.
#include <array>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "trainer/digits.h"
#include "trainer/form2.h"

namespace {

// Per length: the whole time in tenths and the spacing of the checkpoints
// (factor x 5 s).
struct LengthClock {
    // total: the session length in tenths; factor: checkpoint spacing in units of 5 s.
    int total, factor;
};
// The 60 s entry counts 600 tenths with a checkpoint every 10 s. The endless entry's factor is
// never used, because checkpoints skip endless sessions.
constexpr LengthClock kLengthClocks[kLengthCount] = {{300, 1}, {600, 2}, {1200, 4}, {9999, 1}};

// Tick count divided by 100, the unit EndlessStart and the rate window are kept in.
int TickTenths() { return static_cast<int>(vclock::TickCount() / 100); }

// The five lines on the keyboard lid: split lines or history lines.
std::array<TLabel*, 5> LidLines(const TForm2& f) { return {f.F1L16, f.F1L17, f.F1L18, f.F1L19, f.F1L20}; }

}  // namespace

// Writes into a fixed 18-character template at offsets 0, 6 and 13. SplitLine(5, 160, 144) gives
// "005s  00160  00144".
std::string SplitLine(int elapsedSeconds, int score, int best) {
    char line[19] = "000s  00000  00000";
    FormatDigits3(line, static_cast<uint16_t>(elapsedSeconds));
    FormatDigits5(line + 6, score);
    FormatDigits5(line + 13, best);
    return line;
}

// Ranks 0-9 print as No. 1-10, and any rank from 10 on prints as stars. Only rank 0 omits the next
// score.
std::string LivePositionText(int rank, int scoreAbove) {
    char text[64];
    if (rank < 10) std::snprintf(text, sizeof text, "No.%2d", rank + 1);
    else std::snprintf(text, sizeof text, "*****");
    if (rank == 0) return std::string(text) + " ### TOP ###";
    return std::string(text) + "(next->" + std::to_string(scoreAbove) + ")";
}

// Rank 0 red, 1 yellow, 2 aqua, 3-5 lime, 6-8 green, 9 and beyond blue.
TColor LivePositionColour(int rank) {
    if (rank == 0) return clRed;
    if (rank == 1) return clYellow;
    if (rank == 2) return clAqua;
    if (rank <= 5) return clLime;
    if (rank <= 8) return clGreen;
    return clBlue;
}

// One clock tick runs in this order: the drift check, one tenth off, the end check, the rate
// window, one checkpoint, the history line (endless only), then the redraw.
void TForm2::F1T1Timer(TObject*) {
    PracticeState& p = Practice;
    PracticeClockState& c = PracticeClock;
    const LengthClock clock = kLengthClocks[p.LengthIndex];
    const bool endless = p.LengthIndex == kEndless;
    const std::time_t now = vclock::CalendarSeconds();
    // In endless mode the start time follows the calendar. Since RefreshPracticeScreen keeps
    // RemainingTenths at 9999, counted and real are both 0 and no correction is made.
    if (endless) p.SessionStartTime = now;

    // Late ticks are made up against the calendar clock every sixth tick.
    if (c.DriftTicks < 5) {
        ++c.DriftTicks;
    } else {
        // Whole seconds run so far: 600 total with 570 left gives 3.
        const int counted = (clock.total - p.RemainingTenths) / 10;
        const long long real = static_cast<long long>(now - p.SessionStartTime);
        if (counted < real) {
            const long long lag = real - counted;
            // A lag of 1 s takes off 5 tenths, lags of 2-5 s are left alone, and larger lags take
            // off (lag - 1) * 10, so a lag of 6 takes off 50.
            if (lag == 1) p.RemainingTenths -= 5;
            else if (lag > 5) p.RemainingTenths -= static_cast<int>((lag - 1) * 10);
        }
        c.DriftTicks = 0;
    }

    // The tick after 000.0 goes below zero and ends the session, so a 30 s session ends on the
    // 301st tick.
    if (--p.RemainingTenths < 0) {
        p.RemainingTenths = 1;
        F1T1->SetEnabled(false);
        // Zeroing the endless counters before EndPracticeSession means it sees GOOD 0 for an
        // endless session.
        if (endless) p.Score = p.GoodCount = p.MissCount = 0;
        EndPracticeSession();
        p.SessionRunning = 0;
    }

    const int t = TickTenths();
    // Once the window is over 100 tenths old, it shrinks to the last 10 tenths and its key count
    // to a tenth. For example, 120 keys become 12, counted from t - 10.
    if (t - p.RateWindowStart > 100) {
        p.RateWindowStart = t - 10;
        p.RateWindowKeys /= 10;
    }

    const int elapsed = clock.total - p.RemainingTenths;
    const int k = p.CheckpointIndex;
    // Checkpoint k fires on the first tick whose elapsed time passes factor * 50 * (k + 1). For 30
    // s that is elapsed 51 for k = 0, and only one checkpoint fires per tick.
    if (!endless && k < 5 && elapsed > clock.factor * 50 * (k + 1)) {
        // 7 modes × 3 lengths × 5 checkpoints = 105 slots. Mode 3, length 1, checkpoint 2 is slot
        // 45 + 5 + 2 = 52.
        uint16_t& best = p.SplitTable[p.PracticeMode * 15 + p.LengthIndex * 5 + k];
        TLabel* line = LidLines(*this)[static_cast<size_t>(k)];
        line->SetCaption(SplitLine(elapsed / 10, p.Score, best));
        if (best < p.Score) {
            // The line shows the old best. A best of 0 is replaced without lime, and a SCORE equal
            // to the best keeps it white and unchanged.
            if (best != 0) line->Font().SetColor(clLime);
            best = static_cast<uint16_t>(p.Score);
        }
        ++p.CheckpointIndex;
    }

    if (endless) PushHistoryLine();
    RefreshPracticeScreen();
}

// The history of an endless session: the live line in F1L16, and every
// 30 s a copy pushed into F1L17, the older ones moving down.
void TForm2::PushHistoryLine() {
    PracticeState& p = Practice;
    PracticeClockState& c = PracticeClock;
    // Tenths since the first right key. If the value is negative, the start is reset to now.
    int h = TickTenths() - p.EndlessStart;
    if (h < 0) {
        p.EndlessStart = TickTenths();
        h = 0;
    }
    // Within the first 5 s the period count returns to 0, so the first push waits until h reaches
    // 300.
    if (h < 50) c.HistoryPeriod = 0;
    char text[96];
    // Fields: seconds, today's GOOD, the key-rate caption, and keys per minute. KeyRate 30000
    // gives 30000 * 60 / 1000 = 1800.
    std::snprintf(text, sizeof text, "%4d  %5d  %8s (%dk/m)", h / 10, DataFile.Image.Get(field::TodayGood),
                  F1L23->Caption().c_str(), p.KeyRate * 60 / 1000);
    const TColor colour = F1L21->Font().Color();
    const std::array<TLabel*, 5> lines = LidLines(*this);
    // Entering a new 30 s period shifts F1L18-F1L19 down into F1L19-F1L20, moves F1L17 to F1L18,
    // drops what F1L20 held, and writes the new line into F1L17.
    if (h / 300 != c.HistoryPeriod) {
        for (size_t i = 4; i > 1; --i) {
            lines[i]->SetCaption(lines[i - 1]->Caption());
            lines[i]->Font().SetColor(lines[i - 1]->Font().Color());
        }
        lines[1]->SetCaption(text);
        lines[1]->Font().SetColor(colour);
        c.HistoryPeriod = h / 300;
    }
    // The live line in F1L16 is rewritten only when the session time has moved on.
    if (h != c.HistoryTenths) {
        lines[0]->SetCaption(text);
        lines[0]->Font().SetColor(colour);
        c.HistoryTenths = h;
    }
}

// Runs at every key and tick: the time text is formatted only when it
// changed, and only the old and the new key are recoloured.
void TForm2::RefreshPracticeScreen() {
    PracticeState& p = Practice;
    PracticeClockState& c = PracticeClock;
    // Guards against a redraw that starts while another is running; the flag is cleared only at
    // the end.
    if (c.RefreshBusy) return;
    c.RefreshBusy = 1;
    const bool endless = p.LengthIndex == kEndless;
    // The endless clock is pinned at 9999, which shows as "999.9" and keeps the drift check at
    // zero.
    if (endless && p.RemainingTenths >= 1000) p.RemainingTenths = 9999;
    // The time text is formatted again only when the tenths change. The redraw test expects F1L2's
    // view to see nothing when the caption is unchanged.
    if (p.RemainingTenths != c.ShownTenths) {
        FormatRemainingTime();
        c.ShownTenths = p.RemainingTenths;
    }
    F1L2->SetCaption(c.RemainingTimeText);
    char score[6] = "00000";
    FormatDigits5(score, p.Score);
    F1L4->SetCaption(score);
    F1L6->SetCaption(std::to_string(p.GoodCount));
    F1L8->SetCaption(std::to_string(p.MissCount));
    F1L9->SetCaption(p.DisplayWindow);

    uint8_t next = static_cast<uint8_t>(p.PracticeText[p.TextPos]);
    // At the terminating zero the cursor wraps to the text's first character.
    if (next == 0) next = static_cast<uint8_t>(p.PracticeText[0]);
    const char cursor[7] = {' ', ' ', ' ', ' ', ' ', static_cast<char>(next), 0};
    F1L15->SetCaption(cursor);

    const bool byFace = Title.Switches[SW_R] != 0;
    // The old mark is cleared only when the key changes, so a repeated character keeps its mark
    // without a clear-and-set.
    if (p.LastRightChar != next) {
        if (byFace) ClearKeyBackground(p.LastRightChar);
        else ClearKeyFont(p.LastRightChar);
    }
    if (byFace) MarkKeyBackground(next);
    else MarkKeyFont(next);

    long long keys, tenths;
    if (!endless) {
        keys = p.GoodCount + p.MissCount;
        tenths = kLengthClocks[p.LengthIndex].total - p.RemainingTenths;
    } else {
        keys = p.RateWindowKeys;
        tenths = TickTenths() - p.RateWindowStart;
    }
    // Avoids a division by zero on the first tick or key.
    if (tenths <= 0) tenths = 1;
    // Keys per second × 1000. For example, 10 keys over 10 tenths give 10 * 10000 / 10 = 10000,
    // shown as "10.000".
    p.KeyRate = static_cast<int>(keys * 10000 / tenths);
    F1L23->SetCaption(FormatKeyRate(p.KeyRate) + " k/s");
    F1L23->SetVisible(Title.Switches[SW_T] != 0);

    if (!endless) {
        const DataImage& image = DataFile.Image;
        // At rank 0 the score one place up is asked for rank -1, which reads 0 and is not printed.
        const int rank = RankOfScore(image, p.Score, p.PracticeMode, p.LengthIndex);
        Label39->SetCaption(LivePositionText(rank, ScoreAtRank(image, rank - 1, p.PracticeMode, p.LengthIndex)));
        Label39->Font().SetColor(LivePositionColour(rank));
        F1P2->SetCaption("TIME  SCORE  HSCORE");
    } else {
        Label39->SetCaption(">>>  ETERNAL  <<<");
        Label39->Font().SetColor(clYellow);
        F1P2->SetCaption("TIME  TODAY  TYPE/S");
    }
    c.RefreshBusy = 0;
}

// Writes the digits at positions 0, 1, 2 and 4, leaving the '.' at position 3 from the initial
// text. 1200 becomes "120.0".
void TForm2::FormatRemainingTime() {
    const int r = Practice.RemainingTenths;
    char* text = PracticeClock.RemainingTimeText;
    text[0] = static_cast<char>('0' + r / 1000);
    text[1] = static_cast<char>('0' + r % 1000 / 100);
    text[2] = static_cast<char>('0' + r % 100 / 10);
    text[4] = static_cast<char>('0' + r % 10);
}

// A click on F1P50 acts as the Escape key.
void TForm2::F1P50Click(TObject*) { SendKey(VK_ESCAPE); }

// Connects the practice panel's click and the clock tick to their handlers.
void TForm2::BindPracticeEvents() {
    F1P50->OnClick = [this](TObject* s) { F1P50Click(s); };
    F1T1->OnTimer = [this](TObject* s) { F1T1Timer(s); };
}
