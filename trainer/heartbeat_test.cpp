// The heartbeat, driven by the frozen clock: every 50 ms of Advance is one
// tick. The drift cases call the handler themselves, so that the tick count
// can move by other amounts than the ticks counted.
#include "trainer/heartbeat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/tests/trainer_fixture.h"

namespace {

// Writes a RunTime as H:MM:SS.hh with unpadded hours, so expected values read as plain strings.
std::string Str(const RunTime& t) {
    char b[32];
    std::snprintf(b, sizeof b, "%u:%02u:%02u.%02u", t.Hours, t.Minutes, t.Seconds, t.Hundredths);
    return b;
}

// ---------------------------------------------------------------- rules

struct StarRow {
    int top;
    const char* utf8;
    TColor colour;
};
// Shared by the rule test and the form test; the rows reach each branch of StarDisplay: 7 is 5
// plus 2, 19 is 10, 5 and 4, and 20 and 21 change the colour.
const StarRow kStarRows[] = {
    {0, "", clRed},          {4, "++++", clRed},      {7, "☆++", clRed},     {15, "★☆", clRed},
    {19, "★☆++++", clRed}, {20, "★★", clGreen}, {21, "★☆★", clBlue},
};

TEST(StarDisplay, TopGradesGiveMarksAndColour) {
    for (const StarRow& r : kStarRows) {
        SCOPED_TRACE(r.top);
        const StarDisplayText s = StarDisplay(r.top);
        EXPECT_EQ(s.Text, ToCp932(r.utf8));
        EXPECT_EQ(s.Colour, r.colour);
    }
}

// The 74-second row stands for a positive drift that ApplyDrift left unfolded; the last two rows
// show the cap holding 59:59 while the hundredths still run.
TEST(RunTimeRules, ATickAddsFiveHundredthsAndFoldsUpToTheCap) {
    struct Row {
        RunTime from;
        const char* to;
    } rows[] = {
        {{0, 0, 0, 0}, "0:00:00.05"},
        {{0, 0, 0, 95}, "0:00:01.00"},
        {{0, 0, 59, 95}, "0:01:00.00"},
        {{0, 59, 59, 95}, "1:00:00.00"},
        {{12, 34, 56, 90}, "12:34:56.95"},
        // A drift correction above 59 seconds goes to the minutes at the next second.
        {{0, 0, 74, 95}, "0:01:15.00"},
        {{65534, 59, 59, 95}, "65535:00:00.00"},
        {{65535, 59, 59, 95}, "65535:59:59.00"},
        {{65535, 59, 59, 0}, "65535:59:59.05"},
    };
    for (const Row& r : rows) EXPECT_EQ(Str(AddTickToRunTime(r.from)), r.to) << Str(r.from);
}

// A positive correction leaves seconds above 59, as in 1:02:78; the last row has nothing to borrow
// and drops to zero, hundredths included.
TEST(RunTimeRules, DriftMovesTheSecondsAndBorrowsFromTheMinutes) {
    struct Row {
        RunTime from;
        int seconds;
        const char* to;
    } rows[] = {
        {{1, 2, 10, 50}, 3, "1:02:13.50"},
        {{1, 2, 10, 50}, -3, "1:02:07.50"},
        {{1, 2, 59, 0}, 19, "1:02:78.00"},  // folded by the next whole second
        {{1, 2, 5, 0}, -19, "1:01:46.00"},
        {{1, 0, 5, 0}, -19, "0:59:46.00"},
        {{65535, 59, 59, 0}, 19, "65535:59:78.00"},
        {{0, 0, 5, 40}, -19, "0:00:00.00"},  // never below zero
    };
    for (const Row& r : rows) EXPECT_EQ(Str(ApplyDrift(r.from, r.seconds)), r.to) << Str(r.from) << " " << r.seconds;
}

// The cap 921658 is 256 hours and 58 seconds, so it reads 256:00.58s; 256 hours need the third
// hour digit.
TEST(TimeSinceStartText, HoursMinutesSeconds) {
    struct Row {
        int seconds;
        const char* text;
    } rows[] = {
        {0, "000:00.00s"},        {59, "000:00.59s"},       {3599, "000:59.59s"},
        {3600, "001:00.00s"},     {3723, "001:02.03s"},     {255 * 3600 + 3599, "255:59.59s"},
        {256 * 3600, "256:00.00s"}, {kMaxSecondsSinceStart, "256:00.58s"},
    };
    for (const Row& r : rows) EXPECT_EQ(TimeSinceStartText(r.seconds), r.text) << r.seconds;
}

// ---------------------------------------------------------------- the form

class HeartbeatTest : public TrainerFixture {
protected:
    using TrainerFixture::TrainerFixture;
    // Moving the frozen clock is what fires the timer: n ticks are n × 50 ms.
    static void Ticks(int n) { vclock::Advance(static_cast<uint32_t>(50 * n)); }
    // Without STARTZKEY the title controls appear on the 42nd tick.
    void Reveal() {
        Ticks(42);
        ASSERT_EQ(form->Heartbeat.SplashPhase, 2);
    }
    // One tick by hand, the tick count set to `tick` first.
    void TickAt(uint32_t tick) {
        // The clock is set rather than advanced and the handler called directly, so a drift case
        // can make the tick count jump.
        vclock::SetTickCount(tick);
        form->Timer1Timer(form->Timer1);
    }
    RunTime TotalRunTime() const { return form->DataFile.Image.Get(field::TotalRunTime); }
};

TEST_F(HeartbeatTest, RevealsTheTitleOnThe42ndTickOrThe2ndWithStartZKey) {
    struct Row {
        bool startZ;
        int revealTick;
        bool titlePictureStays;
    } rows[] = {{false, 42, false}, {true, 2, true}};
    // Each setting starts a fresh form; on the tick before the reveal the time since start is
    // still blank, because Timer1Timer stops after RunSplashPhase while it returns false.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.startZ);
        TForm2& f = Start();
        f.CheckBox5->SetChecked(r.startZ);
        f.Title.Switches[SW_R] = 1;
        const std::vector<TControl*> revealed = {f.Image2,  f.Image1,  f.Label1,  f.Label6,  f.Label7,
                                                 f.Label2,  f.Label8,  f.Label9,  f.Label10, f.Label11,
                                                 f.Label21, f.Label24, f.Label25, f.Label22, f.Label45,
                                                 f.Label47, f.Label48, f.Label49, f.Label50, f.Label51,
                                                 f.SpeedButton2};
        Ticks(r.revealTick - 1);
        EXPECT_EQ(f.Heartbeat.InputReady, 1);
        EXPECT_EQ(f.Heartbeat.SplashPhase, 0);
        for (TControl* c : revealed) EXPECT_FALSE(c->Visible()) << c->Name();
        EXPECT_TRUE(f.Image3->Visible());
        EXPECT_EQ(f.Label25->Caption(), "000:00.00s") << "nothing below the splash runs";

        Ticks(1);
        EXPECT_EQ(f.Heartbeat.SplashPhase, 2);
        // The prompt picture shows with the blink's first "on" phase.
        for (TControl* c : revealed) EXPECT_EQ(c->Visible(), c != f.Image1) << c->Name();
        // Only without the Z box does phase 1 hide the splash picture Image3.
        EXPECT_EQ(f.Image3->Visible(), r.titlePictureStays);
        EXPECT_FALSE(f.Panel4->Visible());
        EXPECT_FALSE(f.Label3->Visible());
        // The switch labels are painted from the switches at the reveal.
        EXPECT_FALSE(f.Label6->Transparent());
        EXPECT_EQ(f.Label6->Font().Color(), clMaroon);
        EXPECT_TRUE(f.Label7->Transparent());
    }
}

// With TodayGood at 65000, Label21 and F1L21 are hidden exactly in the on phase. Runs of equal
// BlinkOn are collected; the first and last are cut by the loop's ends, so only the inner ones
// must be 11 ticks long.
TEST_F(HeartbeatTest, BlinksEvery11TicksAndPausesThePromptsDuringASession) {
    TForm2& f = Start();
    Reveal();
    f.DataFile.Image.Set(field::TodayGood, 65000);  // today's GOOD blinks too
    std::vector<int> runs;
    int last = f.Heartbeat.BlinkOn;
    for (int i = 0; i < 80; ++i) {
        Ticks(1);
        const bool on = f.Heartbeat.BlinkOn == 1;
        EXPECT_EQ(f.Image1->Visible(), on);
        EXPECT_EQ(f.Label12->Color(), on ? clBlue : clBlack);
        EXPECT_EQ(f.Label12->Font().Color(), on ? clAqua : clWhite);
        EXPECT_EQ(f.F4P1->Font().Color(), on ? clYellow : clBlack);
        EXPECT_EQ(f.Label21->Visible(), !on);
        EXPECT_EQ(f.F1L21->Visible(), !on);
        if (f.Heartbeat.BlinkOn != last || runs.empty()) runs.push_back(0);
        ++runs.back();
        last = f.Heartbeat.BlinkOn;
    }
    ASSERT_GE(runs.size(), 6u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 11) << i;

    // In a session the blink goes on; the prompts keep their state.
    f.Practice.SessionRunning = 1;
    const bool prompt = f.Image1->Visible();
    const TColor label12 = f.Label12->Color();
    bool todayGoodBlinked = false;
    // 23 ticks hold at least two flips of an 11-tick blink, so today's GOOD must change visibility
    // while the prompts stand still.
    for (int i = 0; i < 23; ++i) {
        const bool shown = f.Label21->Visible();
        Ticks(1);
        EXPECT_EQ(f.Image1->Visible(), prompt);
        EXPECT_EQ(f.Label12->Color(), label12);
        todayGoodBlinked |= f.Label21->Visible() != shown;
    }
    EXPECT_TRUE(todayGoodBlinked);
}

TEST_F(HeartbeatTest, StarDisplayCountsTheTopGrades) {
    TForm2& f = Start();
    Reveal();
    for (const StarRow& r : kStarRows) {
        SCOPED_TRACE(r.top);
        // Other grades than the top one do not count.
        for (int i = 0; i < 21; ++i)
            f.DataFile.Image.Set(field::Grades[static_cast<size_t>(i)], static_cast<int8_t>(i < r.top ? 1 : 2 + i % 7));
        do Ticks(1);
        while (f.Heartbeat.BlinkOn == 1);  // until a tick with the blink off
        EXPECT_EQ(f.Label45->Caption(), ToCp932(r.utf8));
        EXPECT_EQ(f.Label45->Font().Color(), r.colour);
    }
    // While the blink is on the display keeps its last text.
    do Ticks(1);
    while (f.Heartbeat.BlinkOn == 0);
    f.DataFile.Image.Set(field::Grades[0], 2);
    Ticks(5);
    EXPECT_EQ(f.Label45->Caption(), J("★☆★"));
}

TEST_F(HeartbeatTest, GoodCountersAndTheirColours) {
    TForm2& f = Start();
    Reveal();
    struct Row {
        int today;
        const char* digits;
        TColor title, practice;
        bool blinks;
    } rows[] = {
        {0, "00000", clBlue, clAqua, false},      {9999, "09999", clBlue, clAqua, false},
        {10000, "10000", clOlive, clYellow, false}, {39999, "39999", clOlive, clYellow, false},
        {40000, "40000", clRed, clRed, false},    {64999, "64999", clRed, clRed, false},
        {65000, "65000", clRed, clRed, true},     {65535, "65535", clRed, clRed, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.today);
        f.DataFile.Image.Set(field::TodayGood, static_cast<uint16_t>(r.today));
        // Both phases are checked per row: the colours hold in both, and from 65000 the labels are
        // hidden only while the blink is on.
        for (int phase = 0; phase < 2; ++phase) {
            Ticks(11);  // the other blink phase
            EXPECT_EQ(f.Label21->Caption(), r.digits);
            EXPECT_EQ(f.F1L21->Caption(), r.digits);
            EXPECT_EQ(f.Label21->Font().Color(), r.title);
            EXPECT_EQ(f.F1L21->Font().Color(), r.practice);
            const bool shown = !r.blinks || f.Heartbeat.BlinkOn == 0;
            EXPECT_EQ(f.Label21->Visible(), shown);
            EXPECT_EQ(f.F1L21->Visible(), shown);
        }
    }
    f.Practice.GoodSinceStart = 1234;
    Ticks(1);
    EXPECT_EQ(f.Label24->Caption(), "01234");
    EXPECT_EQ(f.F1L24->Caption(), "01234");
    // The test expects the five-digit text for a count above 65535 to stop at 65535.
    f.Practice.GoodSinceStart = 70000;
    Ticks(1);
    EXPECT_EQ(f.Label24->Caption(), "65535");
}

TEST_F(HeartbeatTest, SpinnerAndPulsingPanelStepWithTheTicks) {
    TForm2& f = Start();
    Reveal();
    // By the spinner's value after the step: the caption, and the bevel (0: unchanged).
    const char* captions[8] = {"―", nullptr, "＼", nullptr, "｜", nullptr, "／", nullptr};
    // 3 and 8 match the ＼ and ／ steps at a scale of 1.
    const int bevels[8] = {0, 0, 3, 0, 0, 0, 8, 0};
    // The caption and bevel taken before each tick are what the odd steps and the 0 bevels must
    // leave in place.
    for (int i = 0; i < 16; ++i) {
        const std::string caption = f.F6L1->Caption();
        const int bevel = f.F5P7->BevelWidth();
        Ticks(1);
        const int n = f.Heartbeat.SpinnerCounter;
        SCOPED_TRACE(n);
        EXPECT_EQ(f.F6L1->Caption(), captions[n] ? ToCp932(captions[n]) : caption);
        EXPECT_EQ(f.F5P7->BevelWidth(), bevels[n] ? bevels[n] : bevel);
    }
    // Both stand still during a session.
    f.Practice.SessionRunning = 1;
    const int n = f.Heartbeat.SpinnerCounter;
    Ticks(5);
    EXPECT_EQ(f.Heartbeat.SpinnerCounter, n);
}

// The rows expect a step of 2 and a rest of 16 at width 480 and twice both at 960; the first
// expected top shows the Reveal tick has already moved the logo once from -100.
TEST_F(HeartbeatTest, LogoFallsToItsPlaceAndNeverRises) {
    struct Row {
        int clientWidth;
        int step, rest;
    } rows[] = {{480, 2, 16}, {960, 4, 32}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clientWidth);
        TForm2& f = Start();
        f.SetClientWidth(r.clientWidth);
        Reveal();
        EXPECT_EQ(f.Image2->Top(), -100 + r.step);
        int top = f.Image2->Top(), ticks = 0;
        // The bound of 200 ticks keeps a logo that never arrives from hanging the test.
        while (top < r.rest && ticks < 200) {
            Ticks(1);
            ++ticks;
            EXPECT_EQ(f.Image2->Top(), std::min(top + r.step, r.rest));
            top = f.Image2->Top();
        }
        Ticks(3);
        EXPECT_EQ(f.Image2->Top(), r.rest);
        EXPECT_EQ(f.Scaling.SpecialLayout.Image2.Top, r.rest);
    }
    // Sent above the screen by a double click, it falls again.
    form->Image2->DblClick();
    Ticks(1);
    EXPECT_EQ(form->Image2->Top(), -100 + 4);
    // A client height dragged below 300 comes back on the next tick.
    form->SetClientHeight(250);
    Ticks(1);
    EXPECT_EQ(form->ClientHeight(), 300);
}

TEST_F(HeartbeatTest, DateAndTimeOnBothScreens) {
    TForm2& f = Start();
    Reveal();
    // The caption is rebuilt from the frozen clock's local time, with the day name through
    // FormatDateTime, and checked twice a second apart.
    for (int i = 0; i < 2; ++i) {
        const LocalDateTime now = vclock::LocalNow();
        char date[32], time[32];
        std::snprintf(date, sizeof date, "%04d/%02d/%02d(", now.Year, now.Month, now.Day);
        std::snprintf(time, sizeof time, ") %02d:%02d.%02ds", now.Hour, now.Minute, now.Second);
        EXPECT_EQ(f.Label22->Caption(), date + FormatDateTime("ddd", now) + time);
        EXPECT_EQ(f.F1L22->Caption(), f.Label22->Caption());
        Ticks(20);  // one second on
    }
}

TEST_F(HeartbeatTest, TimeSinceStartStopsAtItsCap) {
    TForm2& f = Start();
    Reveal();
    // The 42 ticks of Reveal are 2100 ms, shown as 2 seconds.
    EXPECT_EQ(f.Label25->Caption(), "000:00.02s");
    struct Row {
        int seconds;
        int held;
        const char* text;
    } rows[] = {
        {3599, 3599, "000:59.59s"},
        {kMaxSecondsSinceStart, kMaxSecondsSinceStart, "256:00.58s"},
        {kMaxSecondsSinceStart + 1, kMaxSecondsSinceStart, "256:00.58s"},
        {5000000, kMaxSecondsSinceStart, "256:00.58s"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        // StartSecond is set against the second the next tick will read, 50 ms on, so that tick
        // sees exactly r.seconds before the cap.
        const int second = static_cast<int>((vclock::TickCount() + 50) / 1000);
        f.Heartbeat.StartSecond = second - r.seconds;
        Ticks(1);
        EXPECT_EQ(f.Heartbeat.SecondsSinceStart, r.held);
        EXPECT_EQ(f.Label25->Caption(), r.text);
        EXPECT_EQ(f.F1L25->Caption(), r.text);
    }
}

// The running time counts from the reveal on.
TEST_F(HeartbeatTest, TotalRunningTimeAdvancesOneSecondPer20Ticks) {
    TForm2& f = Start();
    // 41 ticks stay in the splash, where the running time is not advanced.
    Ticks(41);
    EXPECT_EQ(Str(TotalRunTime()), "0:00:00.00") << "the splash does not count";
    Reveal();
    f.DataFile.Image.Set(field::TotalRunTime, RunTime{65535, 59, 58, 0});
    // The hundredths keep running at the cap but return to .00 every 20 ticks, so the 400 ticks
    // end on 65535:59:59.00.
    Ticks(20);
    EXPECT_EQ(Str(TotalRunTime()), "65535:59:59.00");
    Ticks(400);  // through four drift checks of a clock without drift
    EXPECT_EQ(Str(TotalRunTime()), "65535:59:59.00");

    // One second on from 0:59:59 carries through seconds and minutes into the hour.
    f.DataFile.Image.Set(field::TotalRunTime, RunTime{0, 59, 59, 0});
    Ticks(20);
    EXPECT_EQ(Str(TotalRunTime()), "1:00:00.00");
}

// After the reveal the ticks come by hand until the first drift check has
// taken the tick count; before the next one the clock moves by `jump` ms on
// top of the 100 ticks' 5000 ms.
class DriftCheck : public HeartbeatTest {
protected:
    // The running timer is stopped so only TickAt ticks; stepping 50 ms at a time until
    // LastTickTaken leaves NominalMs at 0, so the next check comes exactly 100 ticks on.
    void ToFirstCheck() {
        Start();
        Reveal();
        form->Timer1->SetEnabled(false);
        tick_ = vclock::TickCount();
        while (!form->Heartbeat.LastTickTaken) TickAt(tick_ += 50);
        ASSERT_EQ(form->Heartbeat.NominalMs, 0);
    }
    void HundredTicks(int jump) {
        // The 100th tick carries the jump and is also the one that runs the check.
        for (int i = 1; i <= 100; ++i) TickAt(tick_ += 50 + (i == 100 ? static_cast<uint32_t>(jump) : 0));
    }
    uint32_t tick_ = 0;
};

// Each row gets 5 s from the ticks themselves; the drift adds its whole seconds, truncated toward
// zero, so -2500 takes 2 s off and 1:02:03 ends at 1:02:06. At zero, 99 ticks reach 4.95 s, -15 s
// drops the time to zero, and the 100th tick adds .05.
TEST_F(DriftCheck, CorrectsTheSecondsAndIgnores20sOrMore) {
    struct Row {
        const char* name;
        RunTime from;
        int jump;
        const char* to;
    } rows[] = {
        {"no drift", {1, 2, 3, 0}, 0, "1:02:08.00"},
        {"ahead", {1, 2, 3, 0}, 3500, "1:02:11.00"},
        {"just under 20 s", {1, 2, 3, 0}, 19999, "1:02:27.00"},
        {"20 s ignored", {1, 2, 3, 0}, 20000, "1:02:08.00"},
        {"a jump ignored", {1, 2, 3, 0}, 123456, "1:02:08.00"},
        {"behind", {1, 2, 3, 0}, -2500, "1:02:06.00"},
        {"behind, borrowing a minute", {1, 2, 3, 0}, -19999, "1:01:49.00"},
        {"-20 s ignored", {1, 2, 3, 0}, -20000, "1:02:08.00"},
        {"behind at zero", {0, 0, 0, 0}, -15000, "0:00:00.05"},
        {"ahead past a minute", {0, 0, 55, 0}, 15000, "0:01:15.00"},
    };
    // For 0:00:55, 99 ticks give 59.95, +15 makes 74.95 and the tick folds it into 0:01:15.00.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ToFirstCheck();
        form->DataFile.Image.Set(field::TotalRunTime, r.from);
        HundredTicks(r.jump);
        EXPECT_EQ(Str(TotalRunTime()), r.to);
    }
}

// With the 10 s of the 200 ticks themselves, 3 + 1 + 10 = 14 s take 1:02:03 to 1:02:17.
TEST_F(DriftCheck, RemainderCountsAtTheNextCheck) {
    ToFirstCheck();
    form->DataFile.Image.Set(field::TotalRunTime, RunTime{1, 2, 3, 0});
    HundredTicks(3500);  // 3 s now, 500 ms carried
    HundredTicks(600);   // with the carried 500: 1 s more
    EXPECT_EQ(Str(TotalRunTime()), "1:02:17.00");
}

// The fixture's start tick is 2^32 - 9000, so the count wraps to 0 after 180 ticks.
class HeartbeatAtTheWrap : public HeartbeatTest {
protected:
    // The tick count wraps 9 s after start, between two drift checks.
    HeartbeatAtTheWrap() : HeartbeatTest(0xFFFFFFFFu - 9000 + 1) {}
};

TEST_F(HeartbeatAtTheWrap, TimeSinceStartRestartsAndRunningTimeGoesOn) {
    TForm2& f = Start();
    Reveal();
    // The 42 ticks of Reveal and 137 more make 179, 8950 ms.
    Ticks(137);  // 50 ms before the wrap
    EXPECT_EQ(f.Label25->Caption(), "000:00.09s");
    // The tick that reaches 0 makes the seconds negative, so StartSecond is taken again and the
    // text restarts.
    Ticks(1);
    EXPECT_EQ(vclock::TickCount(), 0u);
    EXPECT_EQ(f.Label25->Caption(), "000:00.00s");
    Ticks(100);
    EXPECT_EQ(f.Label25->Caption(), "000:00.05s");
    // No drift is seen across the wrap: 239 ticks of 50 ms since the reveal.
    EXPECT_EQ(Str(TotalRunTime()), "0:00:11.95");
}

// Image5's bitmap generation changes on each redraw; without a session the pages redraw on ticks
// 12, 24 and so on, and a running session stops it altogether.
TEST_F(HeartbeatTest, RedrawsTheInfoPagesOnceIn12TicksWithoutASession) {
    for (int running : {0, 1}) {
        SCOPED_TRACE(running);
        TForm2& f = Start();
        f.Practice.SessionRunning = static_cast<uint8_t>(running);
        std::vector<int> redraws;
        uint64_t generation = f.Image5->Picture()->Bitmap()->Generation();
        for (int tick = 1; tick <= 60; ++tick) {
            Ticks(1);
            const uint64_t now = f.Image5->Picture()->Bitmap()->Generation();
            if (now != generation) redraws.push_back(tick);
            generation = now;
        }
        EXPECT_EQ(redraws, running ? std::vector<int>{} : (std::vector<int>{12, 24, 36, 48, 60}));
    }
}

// Only the first row, a ready data file asking for it, maximises; set back to normal, the window
// stays so because MaximizeDone is set.
TEST_F(HeartbeatTest, MaximisesOnceWhenTheDataFileAsks) {
    struct Row {
        bool ready, maximize, maximized;
    } rows[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.ready << r.maximize);
        TForm2& f = Start();
        f.DataFile.DataFileReady = r.ready;
        f.DataFile.MaximizeAtStart = r.maximize;
        FirstTick();
        EXPECT_EQ(f.WindowState() == wsMaximized, r.maximized);
        f.SetWindowState(wsNormal);
        Ticks(5);
        EXPECT_EQ(f.WindowState(), wsNormal) << "only once";
    }
}

// After the key the counter is 0: the 202nd tick switches to the table, which counts two per tick
// and gives way on the 102nd.
TEST_F(HeartbeatTest, IdleAlternationBetweenTitleAndTop10) {
    TForm2& f = Start();
    Reveal();
    vtest::TypeChar(f, 'q');  // a title key starts the 10 s again
    Ticks(201);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    Ticks(1);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F4Panel});
    EXPECT_EQ(f.Heartbeat.IdleTop10Shown, 1);
    Ticks(101);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F4Panel});
    Ticks(1);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    EXPECT_EQ(f.Heartbeat.IdleTop10Shown, 0);

    // The table left by its own keys ends the alternation's state.
    Ticks(202);
    ASSERT_EQ(f.Heartbeat.IdleTop10Shown, 1);
    Only(f.Panel1);
    Ticks(1);
    EXPECT_EQ(f.Heartbeat.IdleTop10Shown, 0);
    EXPECT_EQ(f.Heartbeat.IdleCounter, 1);

    // Other screens do not count.
    Only(f.F6Panel);
    Ticks(300);
    EXPECT_EQ(f.Heartbeat.IdleCounter, 1);
}

// Explanations and CheckBox6 reset the counter on every tick before it counts once, leaving 1;
// with the info pages open it stays at 0.
TEST_F(HeartbeatTest, IdleAlternationIsHeld) {
    struct Row {
        const char* name;
        void (*hold)(TForm2&);
        int counter;  // after 300 ticks: held at 0 and counted once, or standing still
    } rows[] = {
        {"explanations shown", [](TForm2& f) { f.ToggleExplanations(); }, 1},
        {"TITSCOREOFF", [](TForm2& f) { f.CheckBox6->SetChecked(true); }, 1},
        {"info pages open", [](TForm2& f) { f.Label47->Click(); }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TForm2& f = Start();
        Reveal();
        r.hold(f);
        Ticks(300);
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
        EXPECT_EQ(f.Heartbeat.IdleCounter, r.counter);
    }
}

TEST_F(HeartbeatTest, TitleKeysAndSideLabelClicksStartTheIdleTimeAgain) {
    struct Row {
        const char* name;
        void (*act)(TForm2&);
        bool resets;
    } rows[] = {
        {"typed key", [](TForm2& f) { vtest::TypeChar(f, 'q'); }, true},
        {"switch key", [](TForm2& f) { vtest::TypeChar(f, 'R'); }, true},
        {"switch label", [](TForm2& f) { f.Label7->Click(); }, true},
        {"ESC label", [](TForm2& f) { f.Label48->Click(), Application->DiscardPosted(); }, true},
        {"SPC label", [](TForm2& f) { f.Label49->Click(); }, true},
        {"settings label", [](TForm2& f) { f.Label50->Click(); }, true},
        {"info label", [](TForm2& f) { f.Label47->Click(); }, true},
        {"explanations label", [](TForm2& f) { f.Label51->Click(); }, true},
        {"LICENCE label does not", [](TForm2& f) { f.Label8->Click(); }, false},
    };
    // Each row starts from 150, below the 200 that would switch screens.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TForm2& f = Start();
        Reveal();
        f.Heartbeat.IdleCounter = 150;
        r.act(f);
        EXPECT_EQ(f.Heartbeat.IdleCounter, r.resets ? 0 : 150);
    }
}

}  // namespace
