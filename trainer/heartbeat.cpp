// Heartbeat: the 50 ms timer of the title side of the program.
#include <cstring>

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/text.h"
#include "trainer/digits.h"
#include "trainer/form2.h"

namespace {
// Each tick counts as 50 ms of running time; after every 5000 ms of counted ticks the real tick
// count is compared with it, and a difference of 20 s or more either way counts as none.
constexpr int kTickMs = 50;
constexpr int kDriftCheckMs = 5000;
constexpr int kDriftIgnoredMs = 20000;
constexpr uint16_t kMaxRunHours = 65535;
}  // namespace

// Marks are taken largest first: 20 gives ★★ in green, 10 a ★, 5 a ☆ and each unit left a '+', so
// 19 becomes ★☆++++ in the default red. From 21 on the text is ★☆★ in blue, and the count is
// zeroed so nothing follows; a negative count gives empty text.
StarDisplayText StarDisplay(int c) {
    StarDisplayText s;
    if (c >= 21) {
        s.Text += J("★☆★");
        s.Colour = clBlue;
        c = 0;
    }
    if (c >= 20) {
        s.Text += J("★★");
        s.Colour = clGreen;
        c -= 20;
    }
    if (c >= 10) {
        s.Text += J("★");
        c -= 10;
    }
    if (c >= 5) {
        s.Text += J("☆");
        c -= 5;
    }
    s.Text.append(static_cast<size_t>(c > 0 ? c : 0), '+');
    return s;
}

// An overflow of the hundredths sets them to 0 rather than carrying the excess, and 60 is taken
// off the seconds only once, so 74 seconds become 15 with one more minute. At 65535 hours minutes
// and seconds are held at 59, so only the hundredths move.
RunTime AddTickToRunTime(RunTime t) {
    t.Hundredths = static_cast<uint8_t>(t.Hundredths + 5);
    if (t.Hundredths < 100) return t;
    t.Hundredths = 0;
    ++t.Seconds;
    // A drift correction above 59 seconds lands in the minutes here.
    if (t.Seconds >= 60) {
        t.Seconds = static_cast<uint8_t>(t.Seconds - 60);
        ++t.Minutes;
    }
    if (t.Minutes >= 60) {
        t.Minutes = 0;
        if (t.Hours < kMaxRunHours) {
            ++t.Hours;
        } else {
            t.Minutes = 59;
            t.Seconds = 59;
        }
    }
    return t;
}

// Only one minute is borrowed, enough for corrections above -60 s: 1:02:05 with -19 gives -14, so
// 46 seconds and 61 minutes, 1:01:46. With no minute to borrow the time becomes zero. Results
// above 59 stay for AddTickToRunTime to fold.
RunTime ApplyDrift(RunTime t, int seconds) {
    int sec = t.Seconds + seconds;
    if (sec < 0) {
        int minutes = t.Minutes + t.Hours * 60;
        minutes -= 1;
        sec += 60;
        if (minutes < 0) return RunTime{};
        t.Hours = static_cast<uint16_t>(minutes / 60);
        t.Minutes = static_cast<uint8_t>(minutes % 60);
    }
    t.Seconds = static_cast<uint8_t>(sec);
    return t;
}

std::string TimeSinceStartText(int t) {
    char text[] = " XX:XX.XXs";
    // Three places hold every hour up to the cap (256); the three-digit
    // writer would stop at 255.
    char hours[5];
    FormatDigits5(hours, t / 3600);
    std::memcpy(text, hours + 2, 3);
    // Each part is written at its place and its first digit then overwritten by the separator:
    // 3723 writes 001, 002 and 003, read as 001:02.03s.
    FormatDigits3(text + 3, static_cast<uint16_t>(t / 60 % 60));
    text[3] = ':';
    FormatDigits3(text + 6, static_cast<uint16_t>(t % 60));
    text[6] = '.';
    return text;
}

// The key gate, the one-time maximise and the info redraw run on every tick, splash included; the
// rest waits until RunSplashPhase reports the title revealed. LogoY is reloaded from Image2's top
// before DropLogo moves it.
void TForm2::Timer1Timer(TObject*) {
    HeartbeatState& h = Heartbeat;
    h.InputReady = 1;
    if (DataFile.DataFileReady && DataFile.MaximizeAtStart && !h.MaximizeDone) {
        SetWindowState(wsMaximized);
        h.MaximizeDone = 1;
    }
    if (!Practice.SessionRunning) {
        // The counter climbs 0..11, so without a session the pages are redrawn on every 12th tick.
        if (h.InfoRefreshCounter <= 10) {
            ++h.InfoRefreshCounter;
        } else {
            DrawStatistics();
            DrawMissedKeyCharts();
            h.InfoRefreshCounter = 0;
        }
    }
    if (!RunSplashPhase()) return;

    if (++h.BlinkCounter > 10) {
        h.BlinkOn = !h.BlinkOn;
        h.BlinkCounter = 0;
    }
    h.LogoY = static_cast<float>(Image2->Top());
    if (!Practice.SessionRunning) ShowPromptsAndStars();
    const float s = LayoutScale();
    if (!Practice.SessionRunning) StepSpinner(s);
    if (Scaling.ScalingOn == 1) DropLogo();
    ShowGoodCounters();
    ShowTimeSinceStart();
    Label22->SetCaption(FormatDateTime("yyyy'/'mm'/'dd'('ddd')' hh':'nn'.'ss's'", vclock::LocalNow()));
    F1L22->SetCaption(Label22->Caption());
    AdvanceTotalRunTime();
    StepIdleAlternation();
}

// Returns false while the splash runs. Without the Z box the counter passes 40 after 41 ticks and
// the 42nd reveals; with it the first tick adds 1000, so the second tick reaches phase 1. Image3
// is hidden only with the box off.
bool TForm2::RunSplashPhase() {
    HeartbeatState& h = Heartbeat;
    const bool startWithZ = CheckBox5->Checked();
    if (h.SplashCounter > 40 && h.SplashPhase == 0) h.SplashPhase = 1;
    if (startWithZ && h.SplashPhase == 0) h.SplashCounter += 1000;
    if (h.SplashPhase == 1 && !startWithZ) Image3->SetVisible(false);
    if (h.SplashPhase == 0) {
        ++h.SplashCounter;
        return false;
    }
    if (h.SplashPhase == 1) {
        RevealTitle();
        h.SplashPhase = 2;
    }
    return true;
}

void TForm2::RevealTitle() {
    Image2->SetVisible(true);
    for (TControl* c : RevealedTitleControls()) c->SetVisible(true);
    UpdateSwitchLabels();
}

void TForm2::ShowPromptsAndStars() {
    const bool on = Heartbeat.BlinkOn == 1;
    Image1->SetVisible(on);
    Label12->SetColor(on ? clBlue : clBlack);
    Label12->Font().SetColor(on ? clAqua : clWhite);
    F4P1->Font().SetColor(on ? clYellow : clBlack);
    if (on) return;
    // Counts grades equal to 1 over 3 lengths and 7 modes, 21 at most, only in the blink's off
    // phase, so the text holds while the blink is on.
    int top = 0;
    for (int length = 0; length < 3; ++length)
        for (int mode = 0; mode < 7; ++mode)
            if (GetCertGrade(DataFile.Image, mode, length) == 1) ++top;
    const StarDisplayText stars = StarDisplay(top);
    Label45->SetCaption(stars.Text);
    Label45->Font().SetColor(stars.Colour);
}

float TForm2::LayoutScale() const {
    if (Scaling.ScalingOn != 1) return 1.0f;
    return ScaleFactor(ClientWidth(), Scaling.BaseClientWidth);
}

void TForm2::StepSpinner(float s) {
    int& n = Heartbeat.SpinnerCounter;
    if (++n >= 8) n = 0;
    // The counter runs 0..7 and odd values change nothing; with s at 1 the ＼ step gives a bevel of
    // trunc(2 + 1) = 3 and the ／ step 8.
    if (n % 2) return;
    // By the even steps: the spinner's caption and the panel's bevel as
    // trunc(times x s + plus), 0 times leaving it as it is.
    static const struct {
        const char* caption;
        float times, plus;
    } steps[4] = {{"―", 0, 0}, {"＼", 2, 1}, {"｜", 0, 0}, {"／", 6, 2}};
    const auto& step = steps[n / 2];
    F6L1->SetCaption(J(step.caption));
    if (step.times > 0) F5P7->SetBevelWidth(static_cast<int>(step.times * s + step.plus));
}

void TForm2::DropLogo() {
    if (ClientHeight() < Scaling.BaseClientHeight) SetClientHeight(Scaling.BaseClientHeight);
    const float s = LayoutScale();
    float& y = Heartbeat.LogoY;
    // The logo falls 2·s per tick until 16·s, whose value is then kept in the special layout;
    // DropLogo only ever moves Image2 down.
    if (16 * s > y)
        y += 2 * s;
    else
        Scaling.SpecialLayout.Image2.Top = static_cast<int32_t>(16 * s);
    if (Image2->Top() < y) Image2->SetTop(static_cast<int>(y));
}

void TForm2::ShowGoodCounters() {
    const int today = DataFile.Image.Get(field::TodayGood);
    char digits[] = "XXXXX";
    FormatDigits5(digits, today);
    Label21->SetCaption(digits);
    F1L21->SetCaption(digits);
    FormatDigits5(digits, Practice.GoodSinceStart);
    Label24->SetCaption(digits);
    F1L24->SetCaption(digits);

    struct Colours {
        TColor title, practice;
    };
    static const Colours byTenThousands[] = {{clBlue, clAqua},  {clOlive, clYellow}, {clOlive, clYellow},
                                             {clOlive, clYellow}, {clRed, clRed},     {clRed, clRed},
                                             {clRed, clRed}};
    // Seven rows cover today's count up to 69999, by its ten-thousands.
    const Colours& c = byTenThousands[today / 10000];
    Label21->Font().SetColor(c.title);
    F1L21->Font().SetColor(c.practice);
    // Near the limit today's GOOD blinks.
    const bool shown = today < 65000 || Heartbeat.BlinkOn == 0;
    Label21->SetVisible(shown);
    F1L21->SetVisible(shown);
}

void TForm2::ShowTimeSinceStart() {
    HeartbeatState& h = Heartbeat;
    const uint32_t now = vclock::TickCount();
    h.SecondsSinceStart = static_cast<int>(now / 1000) - h.StartSecond;
    if (h.SecondsSinceStart < 0) {  // the tick count wrapped
        h.StartSecond = static_cast<int>(now / 1000);
        h.SecondsSinceStart = 0;
    }
    if (h.SecondsSinceStart > kMaxSecondsSinceStart) h.SecondsSinceStart = kMaxSecondsSinceStart;
    const std::string text = TimeSinceStartText(h.SecondsSinceStart);
    Label25->SetCaption(text);
    F1L25->SetCaption(text);
}

void TForm2::AdvanceTotalRunTime() {
    HeartbeatState& h = Heartbeat;
    RunTime t = DataFile.Image.Get(field::TotalRunTime);
    h.NominalMs += kTickMs;
    if (h.NominalMs >= kDriftCheckMs) {
        const uint32_t now = vclock::TickCount();
        int drift = 0;
        if (h.LastTickTaken) {
            // Unsigned difference: right across a wrap of the tick count.
            drift = static_cast<int32_t>(now - h.LastTick - static_cast<uint32_t>(h.NominalMs));
            // A suspended system or a clock jump is not running time.
            if (drift >= kDriftIgnoredMs || drift <= -kDriftIgnoredMs) drift = 0;
            t = ApplyDrift(t, drift / 1000);
        }
        // Moving LastTick back by the sub-second rest carries it into the next check: a drift of
        // 3500 applies 3 s and sets LastTick 500 ms earlier. The first check only takes the tick
        // count.
        h.LastTick = now - static_cast<uint32_t>(drift % 1000);
        h.LastTickTaken = 1;
        h.NominalMs -= kDriftCheckMs;
    }
    DataFile.Image.Set(field::TotalRunTime, AddTickToRunTime(t));
}

// Counts only while Panel6 is hidden: one per tick on the title, two while the idle table shows,
// so the table comes on the 202nd tick and leaves on the 102nd. A reset from explanations or
// CheckBox6 comes before counting, so the counter rests at 1.
void TForm2::StepIdleAlternation() {
    HeartbeatState& h = Heartbeat;
    if (Title.ExplanationsShown == 1 || CheckBox6->Checked()) h.IdleCounter = 0;
    if (!F4Panel->Visible() && h.IdleTop10Shown == 1) {  // left by its own keys
        h.IdleTop10Shown = 0;
        h.IdleCounter = 0;
    }
    const bool top10Idle = h.IdleTop10Shown == 1 && F4Panel->Visible();
    if (h.IdleCounter > 200) {
        if (Panel1->Visible() && h.IdleTop10Shown == 0) {
            Panel1->SetVisible(false);
            ShowTop10Screen();
            h.IdleTop10Shown = 1;
            h.IdleCounter = 0;
        } else if (top10Idle) {
            F4Panel->SetVisible(false);
            Panel1->SetVisible(true);
            h.IdleTop10Shown = 0;
            h.IdleCounter = 0;
        }
    } else if (!Panel6->Visible()) {
        if (Panel1->Visible() || top10Idle) ++h.IdleCounter;
        if (top10Idle) ++h.IdleCounter;  // the table stays half as long
    }
}
