// Layout scaling: the window's size limits, the rescale of every control
// from the recorded design geometry, the return to 100 % and what a rescale
// redraws on the lesson screen. Resizes come as the user's (the view's
// report), time through the frozen clock.
#include "trainer/scaling.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/components.h"
#include "trainer/form2.h"
#include "trainer/tests/lesson_course_fixture.h"

namespace {

// The sample loop compares only width, height and font against this value, so left and top are
// checked in every sample.
constexpr int kAny = INT_MIN;  // a value the case does not check

// What a rescale may change on one component.
struct Geometry {
    std::string name;
    // font holds the font's Height, which is negative in every sample (-12 at the design size);
    // bevel is filled only for panels and autoSize only for labels, so other kinds keep 0 and
    // false.
    int left = 0, top = 0, width = 0, height = 0, font = 0, bevel = 0;
    bool autoSize = false;
    // The defaulted equality also compares the name, so two snapshots match only if the same
    // controls come in the same order.
    bool operator==(const Geometry&) const = default;
};
// A component counts as scaled only when its ClassName is exactly one of these names. Snapshot
// then casts it to TControl, which relies on each listed class being a control.
bool Scaled(const TComponent* c) {
    for (const char* cls : {"TPanel", "TLabel", "TGroupBox", "TImage", "TCheckBox", "TButton", "TEdit", "TMemo",
                            "TSpeedButton"})
        if (std::strcmp(c->ClassName(), cls) == 0) return true;
    return false;
}
// gtest uses this to print a Geometry when a comparison fails. The after-close test also streams
// one into its failure message.
std::ostream& operator<<(std::ostream& o, const Geometry& g) {
    return o << g.name << " (" << g.left << ", " << g.top << ") " << g.width << " x " << g.height << " font "
             << g.font << " bevel " << g.bevel << (g.autoSize ? " auto" : "");
}

// Worked examples from the table. 528/480 is 1.1, and -12 × 1.1 = -13.2 is cut toward zero to -13.
// At 481/480, 465 × 1.00208 ≈ 465.97 is cut to 465, while 482 gives 483.004 and then 483. 720/300
// is 2.4, and 178 × 2.4 = 427.2 gives 427.
TEST(ScaleRule, FactorsInSinglePrecisionCutTowardZero) {
    struct Case {
        int size, design, value, scaled;
    } cases[] = {
        {480, 480, -12, -12}, {528, 480, -12, -13}, {960, 480, 218, 436}, {960, 480, -12, -24},
        {481, 480, 482, 483}, {301, 300, 302, 303}, {600, 480, 465, 581}, {720, 300, 178, 427},
        {481, 480, 465, 465},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledBy(c.value, ScaleFactor(c.size, c.design)), c.scaled)
            << c.value << " at " << c.size << "/" << c.design;
}

class Scaling : public LessonCourseFixture {
protected:
    void SetUp() override {
        // The test further down shows that a resize before the first tick rescales nothing. The
        // design snapshot is therefore taken only after the tick, at the design size.
        Start();
        FirstTick();
        design = Snapshot();
    }
    // Resizes go through the view's report of a user resize, not a direct size setter, so the
    // form's own resize handling runs.
    void Resize(int w, int h) { form->ClientResizedByUser(w, h); }
    // A wrong name stops the test with that name in the message, instead of handing back a null
    // control.
    TControl* C(const std::string& name) const {
        auto* c = dynamic_cast<TControl*>(vtest::FindComponent(*form, name));
        if (!c) throw std::runtime_error("no control " + name);
        return c;
    }
    static Geometry Of(TControl* c) {
        Geometry g{c->Name(), c->Left(), c->Top(), c->Width(), c->Height(), c->Font().Height()};
        if (auto* p = dynamic_cast<TPanel*>(c)) g.bevel = p->BevelWidth();
        if (auto* l = dynamic_cast<TLabel*>(c)) g.autoSize = l->AutoSize();
        return g;
    }
    // Components are visited in the form's order, so two snapshots line up index by index. The
    // doubling test and ExpectSame both compare them that way.
    std::vector<Geometry> Snapshot() const {
        std::vector<Geometry> all;
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (Scaled(form->Components(i))) all.push_back(Of(static_cast<TControl*>(form->Components(i))));
        return all;
    }
    // The design geometry as every rescale to 480 x 300 gives it back: the
    // labels laid out in a fixed box then size themselves to their text.
    std::vector<Geometry> DesignAfterRescale() const {
        std::vector<Geometry> want = design;
        for (Geometry& g : want) {
            // The logo by its own rule: 80 % of the top it is recorded at.
            if (g.name == "Image2") g.top = static_cast<int>(form->Scaling.SpecialLayout.Image2.Top * 0.8);
            // Components that are not labels give null here and keep their design values.
            auto* l = dynamic_cast<TLabel*>(vtest::FindComponent(*form, g.name));
            if (!l) continue;
            // Labels come back sized to their text in the current font, with AutoSize on, rather
            // than at their recorded box.
            const TextExtent e = MeasureText(l->Font(), l->Caption());
            g.width = e.Width;
            g.height = e.Height;
            g.autoSize = true;
        }
        return want;
    }
    static void ExpectSame(const std::vector<Geometry>& got, const std::vector<Geometry>& want) {
        // The size is asserted first so the loop never indexes past the shorter vector; the
        // assertion returns only from this helper.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]);
    }
    std::vector<bool> TimersOn() const {
        // The order is the one the timer cases list their states in.
        return {form->Timer1->Enabled(), form->F8T1->Enabled(), form->F1T1->Enabled(), form->FLT1->Enabled()};
    }

    std::vector<Geometry> design;
};

TEST_F(Scaling, ClientSizesScaleEveryKindOfControl) {
    TForm2& f = *form;
    struct Sample {
        const char* name;
        int left, top, width, height, font;
    };
    struct Case {
        const char* name;
        std::function<void()> resize;
        // These are the client sizes after the form's corrections. For example, 1000 × 300 is cut
        // to 600 (twice the height), 300 is widened to the 480 minimum, 800 is cut to 720 (480 ×
        // 1.5), and 200 × 100 is raised to 480 × 300.
        int clientW, clientH;
        int logoLeft, logoTop, logoSize, bevel5;  // logo recorded at top -100; LmP3's bevel of 5
        std::vector<Sample> samples;
    } cases[] = {
        {"481 x 301", [&] { Resize(481, 301); }, 481, 301, 190, -80, 100, 5,
         {{"F1Panel", 0, 0, 483, 303, -12}, {"FLP10", 8, 104, 465, 178, -12}, {"FLP_SPC", 116, 144, 237, 33, -21},
          {"F1L9", 196, 62, kAny, kAny, -16}, {"F4I1", 24, 80, 450, 156, kAny}, {"GroupBox2", 8, 86, 232, 136, -12},
          {"CheckBox3", 8, 15, 200, 18, -12}, {"FLM1", 34, 96, 440, 192, -12}}},
        {"960 x 600", [&] { Resize(960, 600); }, 960, 600, 380, -160, 200, 10,
         {{"F1Panel", 0, 0, 964, 604, -24}, {"FLP10", 16, 208, 930, 356, -24}, {"FLP_SPC", 232, 288, 474, 66, -42},
          {"F1L9", 392, 124, kAny, kAny, -32}, {"F4I1", 48, 160, 900, 312, kAny}, {"GroupBox2", 16, 172, 464, 272, -24},
          {"CheckBox3", 16, 30, 400, 36, -24}, {"FLM1", 68, 192, 880, 384, -24}}},
        {"1000 x 300, cut to twice as wide as high", [&] { Resize(1000, 300); }, 600, 300, 237, -80, 125, 5,
         {{"F1Panel", 0, 0, 602, 302, -15}, {"FLP10", 10, 104, 581, 178, -15}, {"FLP_SPC", 145, 144, 296, 33, -26},
          {"F1L9", 245, 62, kAny, kAny, -20}, {"F4I1", 30, 80, 562, 156, kAny}, {"CheckBox3", 10, 15, 250, 18, -15},
          {"FLM1", 42, 96, 550, 192, -15}}},
        {"300 x 700, widened to the minimum", [&] { Resize(300, 700); }, 480, 700, 190, -186, 100, 11,
         {{"FLP10", 8, 242, 465, 415, -12}, {"FLP_SPC", 116, 336, 237, 77, -21}, {"F1L9", 196, 144, kAny, kAny, -16},
          {"F4I1", 24, 186, 450, 364, kAny}, {"GroupBox2", 8, 200, 232, 317, -12}, {"FLM1", 34, 224, 440, 448, -12}}},
        {"480 x 800, cut to one and a half times as high", [&] { Resize(480, 800); }, 480, 720, 190, -192, 100, 12,
         {{"FLP10", 8, 249, 465, 427, -12}, {"CheckBox3", 8, 36, 200, 43, -12}, {"FLM1", 34, 230, 440, 460, -12}}},
        {"528 x 330: -12 at 1.1 gives -13", [&] { Resize(528, 330); }, 528, 330, 209, -88, 110, 5,
         {{"F1Panel", 0, 0, 530, 332, -13}, {"FLP_SPC", 127, 158, 260, 36, -23}, {"F1L9", 215, 68, kAny, kAny, -17},
          {"GroupBox2", 8, 94, 255, 149, -13}, {"FLM1", 37, 105, 484, 211, -13}}},
        {"200 x 100, enlarged to the design size", [&] { Resize(960, 600), Resize(200, 100); }, 480, 300, 190, -80, 100,
         5, {{"F1Panel", 0, 0, 482, 302, -12}, {"FLP10", 8, 104, 465, 178, -12}, {"FLM1", 34, 96, 440, 192, -12}}},
        {"maximised on a 1280 x 1024 screen",
         [&] { vtest::SetScreenSize(1280, 1024), f.SetWindowState(wsMaximized); }, 1280, 1024, 506, -273, 266, 17,
         {{"F1Panel", 0, 0, 1285, 1030, -31}, {"FLP10", 21, 354, 1239, 607, -31}, {"F1L9", 522, 211, kAny, kAny, -42},
          {"GroupBox2", 21, 293, 618, 464, -31}, {"FLM1", 90, 327, 1173, 655, -31}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 100 % button brings the form back to the design size before each case, so no case
        // starts from the previous one's geometry.
        f.SpeedButton2Click(nullptr);
        c.resize();
        EXPECT_EQ(f.ClientWidth(), c.clientW);
        EXPECT_EQ(f.ClientHeight(), c.clientH);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(s.name);
            TControl* ctl = C(s.name);
            EXPECT_EQ(ctl->Left(), s.left);
            EXPECT_EQ(ctl->Top(), s.top);
            // kAny skips a check: F1L9 is a label that sizes itself to its text, and F4I1 has no
            // font worth checking.
            if (s.width != kAny) {
                EXPECT_EQ(ctl->Width(), s.width);
            }
            if (s.height != kAny) {
                EXPECT_EQ(ctl->Height(), s.height);
            }
            if (s.font != kAny) {
                EXPECT_EQ(ctl->Font().Height(), s.font);
            }
        }
        EXPECT_EQ(f.Image2->Left(), c.logoLeft);
        EXPECT_EQ(f.Image2->Top(), c.logoTop);
        EXPECT_EQ(f.Image2->Width(), c.logoSize);
        EXPECT_EQ(f.LmP3->BevelWidth(), c.bevel5);
        // A label laid out in a fixed box sizes itself to its text.
        EXPECT_TRUE(f.c_no1->AutoSize());
        EXPECT_EQ(f.c_no1->Width(), MeasureText(f.c_no1->Font(), f.c_no1->Caption()).Width);
    }
}

// A factor of exactly 2 leaves nothing to truncate, so every scaled value must be exactly twice
// its design value.
TEST_F(Scaling, EveryRecordedValueDoublesAt960x600) {
    Resize(960, 600);
    const std::vector<Geometry> now = Snapshot();
    ASSERT_EQ(now.size(), design.size());
    // Requiring a count above zero keeps the test from passing on an empty or logo-only snapshot.
    int checked = 0;  // every scaled control but the logo
    for (size_t i = 0; i < now.size(); ++i) {
        const Geometry& d = design[i];
        const Geometry& g = now[i];
        if (d.name == "Image2") continue;  // the logo has its own rule
        SCOPED_TRACE(d.name);
        EXPECT_EQ(g.left, 2 * d.left);
        EXPECT_EQ(g.top, 2 * d.top);
        EXPECT_EQ(g.bevel, 2 * d.bevel);
        // Images are found by class name here; their font is not compared.
        const bool image = std::strcmp(vtest::FindComponent(*form, d.name)->ClassName(), "TImage") == 0;
        if (!image) {
            EXPECT_EQ(g.font, 2 * d.font);
        }
        // Labels that size themselves to their text have no scaled width or height to compare.
        if (!g.autoSize) {
            EXPECT_EQ(g.width, 2 * d.width);
            EXPECT_EQ(g.height, 2 * d.height);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Each rescale works from the recorded design geometry, not from the current one. Truncation in
// one step is therefore not carried into the next, and the controls come back to the same place
// however many resizes came before.
TEST_F(Scaling, RepeatedResizesComeBackWithoutDrift) {
    TForm2& f = *form;
    for (auto [w, h] : {std::pair{960, 600}, {481, 301}, {1000, 300}, {731, 517}, {528, 330}, {1279, 1023}}) Resize(w, h);
    f.SpeedButton2Click(nullptr);
    ExpectSame(Snapshot(), DesignAfterRescale());
    // And the same again from a second round.
    Resize(733, 519);
    Resize(480, 300);
    ExpectSame(Snapshot(), DesignAfterRescale());
}

TEST_F(Scaling, HundredPercentReturnsToTheDesignSize) {
    TForm2& f = *form;
    struct Case {
        const char* name;
        std::function<void()> enlarge;
    } cases[] = {
        {"from 960 x 600", [&] { Resize(960, 600); }},
        {"from maximised on a 1280 x 1024 screen",
         [&] { vtest::SetScreenSize(1280, 1024), f.SetWindowState(wsMaximized); }},
        {"at the design size", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enlarge();
        // FLP10 is 465 wide at the design size, which is how the design-size case is told apart
        // below.
        const int enlargedKeyboard = f.FLP10->Width();
        // The first of the resizes only sets the height and rescales nothing.
        std::vector<int> keyboardWidths;
        // The handler records the keyboard width after each resize event raised by the 100 %
        // button.
        f.OnResize = [&](TObject* s) {
            f.FormResize(s);
            keyboardWidths.push_back(f.FLP10->Width());
        };
        f.SpeedButton2->Click();
        // The plain handler is restored so later resizes no longer write into this iteration's
        // vector once it is gone.
        f.OnResize = [&](TObject* s) { f.FormResize(s); };
        EXPECT_EQ(f.WindowState(), wsNormal);
        EXPECT_EQ(f.ClientWidth(), 480);
        EXPECT_EQ(f.ClientHeight(), 300);
        // At the design size there may be no resize to record, so only the enlarged cases check
        // the first entry.
        if (enlargedKeyboard != 465) {
            ASSERT_FALSE(keyboardWidths.empty());
            EXPECT_EQ(keyboardWidths.front(), enlargedKeyboard);
        }
        ExpectSame(Snapshot(), DesignAfterRescale());
    }
}

TEST_F(Scaling, TimersArePausedAndGetTheirStatesBack) {
    TForm2& f = *form;
    struct Case {
        const char* name;
        std::vector<bool> on;  // Timer1, F8T1, F1T1, FLT1
        int w, h;
    } cases[] = {
        {"as at start, to 960 x 600", {true, false, false, true}, 960, 600},
        {"all four, nested resizes to the minimum", {true, true, true, true}, 200, 100},
        {"none, cut to the aspect limit", {false, false, false, false}, 1000, 300},
        {"practice clock only, nested", {false, false, true, false}, 300, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.SpeedButton2Click(nullptr);
        // This order matches both TimersOn and the case's on list.
        TTimer* const timers[] = {f.Timer1, f.F8T1, f.F1T1, f.FLT1};
        for (size_t i = 0; i < 4; ++i) timers[i]->SetEnabled(c.on[i]);
        // The first entry holds the states before any resize work. Any later entry comes from a
        // resize run nested inside it, when every timer must be off.
        std::vector<std::vector<bool>> seen;  // at the start of every run of the resize
        f.OnResize = [&](TObject* s) {
            seen.push_back(TimersOn());
            f.FormResize(s);
        };
        Resize(c.w, c.h);
        f.OnResize = [&](TObject* s) { f.FormResize(s); };
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.on);
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], std::vector<bool>(4, false)) << "nested run " << i;
        // Only the cases too small for the minimum are required to resize a second time.
        if (c.w == 200 || c.w == 300) {
            EXPECT_GT(seen.size(), 1u) << "the correction resizes again";
        }
        EXPECT_EQ(TimersOn(), c.on);
    }
    // F1T1 and F8T1 are switched off at the end; they are the two timers the first case, as at
    // start, has off.
    f.F1T1->SetEnabled(false);
    f.F8T1->SetEnabled(false);
}

TEST_F(Scaling, ResizeBeforeTheFirstHeartbeatTickDoesNothing) {
    // Without the first tick, the client size still changes, but the geometry, the redrawn
    // captions and the timers must all stay as they were.
    TForm2& f = Start();  // again, without the first tick
    const std::vector<Geometry> before = Snapshot();
    f.FLL1->SetCaption("x");
    const std::vector<bool> timers = TimersOn();
    Resize(1000, 300);
    EXPECT_EQ(f.ClientWidth(), 1000);
    EXPECT_EQ(f.ClientHeight(), 300);
    ExpectSame(Snapshot(), before);
    EXPECT_EQ(f.FLL1->Caption(), "x");
    EXPECT_EQ(TimersOn(), timers);
}

// The close frees the table; a resize that still comes (the window system
// may send one while the window goes) leaves the recorded controls where
// they are. The labels may still size themselves to a text redrawn.
TEST_F(Scaling, AResizeAfterTheCloseLeavesTheRecordedControlsAlone) {
    TForm2& f = *form;
    f.Close();
    // After the close the resize table is empty, so the later resize has no recorded geometry to
    // scale from.
    EXPECT_TRUE(f.Scaling.ResizeTable.empty());
    const std::vector<Geometry> before = Snapshot();
    Resize(960, 600);
    EXPECT_EQ(f.ClientWidth(), 960);
    for (const Geometry& g : before) {
        TComponent* c = vtest::FindComponent(f, g.name);
        // Only the positions, fonts and bevels of panels and labels are compared, since labels may
        // still resize to their text.
        if (!dynamic_cast<TPanel*>(c) && !dynamic_cast<TLabel*>(c)) continue;
        const Geometry now = Of(C(g.name));
        EXPECT_EQ(std::tie(now.left, now.top, now.font, now.bevel), std::tie(g.left, g.top, g.font, g.bevel))
            << now;
    }
}

// The minimum is the design size of 480 × 300, and both the tracking maximum and the maximised
// size are the screen size.
TEST_F(Scaling, WindowLimitsAreTheDesignSizeAndTheScreen) {
    vtest::SetScreenSize(1280, 1024);
    const MinMaxInfo info = form->QueryMinMaxInfo();
    EXPECT_EQ(info.MinTrackWidth, 480);
    EXPECT_EQ(info.MinTrackHeight, 300);
    EXPECT_EQ(info.MaxTrackWidth, 1280);
    EXPECT_EQ(info.MaxTrackHeight, 1024);
    EXPECT_EQ(info.MaxSizeWidth, 1280);
    EXPECT_EQ(info.MaxSizeHeight, 1024);
}

TEST_F(Scaling, LogoComesHigherAndNeverBelowItsLandingPlace) {
    TForm2& f = *form;
    struct Case {
        int recordedTop, w, h, top;
    } cases[] = {
        {-100, 960, 600, -160}, {16, 960, 600, 25}, {16, 481, 301, 12},
        {16, 300, 700, 16},     {16, 1280, 1024, 42}, {40, 960, 600, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recordedTop) + " at " + std::to_string(c.w) + " x " + std::to_string(c.h));
        f.SpeedButton2Click(nullptr);
        // The recorded landing top is set directly, so each case starts from its own top instead
        // of the one the heartbeat left.
        f.Scaling.SpecialLayout.Image2.Top = c.recordedTop;  // where the heartbeat lets it land
        Resize(c.w, c.h);
        EXPECT_EQ(f.Image2->Top(), c.top);
    }
}

TEST_F(Scaling, LessonScreenIsRedrawnAfterEveryResize) {
    TForm2& f = *form;
    Only(f.FLPanel);
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* title;
        std::vector<const char*> lines;  // FLL1-FLL4, FLL6-FLL9; empty: not checked
        bool guidedShown, drillShown;
    } cases[] = {
        {"guided step 2 of lesson 2", [&] { OpenLesson(2), Type("jk"); }, "lesson 2-1  基本位置",
         {"j を[右手人差し指]で押す", "k を[右手  中  指]で押す", "l を[右手  薬  指]で押す", " ",
          ">>  [右手人差し指]の基本位置", ">>  [右手  中  指]の基本位置", " ", " "},
         true, false},
        {"pause after a passed drill", [&] { OpenDrill(1), Type(Text()); }, "lesson 2-1  基本位置",
         {"j を[右手人差し指]で押す", " ", " ", " ", " ", " ", " ", " "}, true, false},
        {"drill of lesson 4", [&] { OpenDrill(4), Type(Text().substr(0, 3)), TypeTimes(kNeverAsked, 2); },
         "lesson 4-2  ｒｅｗｑ の練習", {}, false, true},
        {"final drill before its first key", [&] { OpenDrill(kFinalDrill); }, "lesson 13最終練習", {}, false, true},
    };
    for (const Case& c : cases) {
        for (bool scalingOn : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (scalingOn ? "" : ", scaling off"));
            // Scaling is forced on before the 100 % click, so the reset really returns to the
            // design size even after a scaling-off case.
            f.Scaling.ScalingOn = 1;
            f.SpeedButton2Click(nullptr);
            c.reach();
            const LessonState before = S();
            // The captions are overwritten so that only a redraw by the resize can bring back the
            // expected text.
            for (TLabel* l : {f.FLL1, f.FLL5, f.FLL6, f.FLL9}) l->SetCaption("garbled");
            f.Scaling.ScalingOn = scalingOn;
            Resize(960, 600);
            // 930 is FLP10's 465 doubled; with scaling off the keyboard stays at its design width.
            EXPECT_EQ(f.FLP10->Width(), scalingOn ? 930 : 465);
            EXPECT_EQ(f.FLL5->Caption(), J(c.title));
            if (!c.lines.empty()) {
                std::vector<std::string> want;
                for (const char* l : c.lines) want.push_back(J(l));
                EXPECT_EQ(Captions({f.FLL1, f.FLL2, f.FLL3, f.FLL4, f.FLL6, f.FLL7, f.FLL8, f.FLL9}), want);
            }
            EXPECT_TRUE(GuidedLinesShown(c.guidedShown));
            EXPECT_EQ(f.FLL13->Visible(), c.drillShown);
            EXPECT_EQ(f.FLP7->Visible(), c.drillShown);
            EXPECT_FALSE(f.FLL11->Visible());
            EXPECT_FALSE(f.FLL12->Visible());
            // Redrawn, not typed: the drill counts nothing.
            EXPECT_EQ(S().DrillPos, before.DrillPos);
            EXPECT_EQ(S().DrillMisses, before.DrillMisses);
            EXPECT_EQ(S().GuidedStep, before.GuidedStep);
            if (c.drillShown) {
                // The drill panel shows the character at the current drill position, and the red
                // key is that character in upper case.
                EXPECT_EQ(f.FLP7->Caption(), Text().substr(static_cast<size_t>(S().DrillPos), 1));
                EXPECT_EQ(RedKeys(), std::string(1, static_cast<char>(std::toupper(Text()[S().DrillPos]))));
            }
        }
    }
    f.Scaling.ScalingOn = 1;
}

TEST_F(Scaling, FinishedLessonScreenStaysAsItWas) {
    TForm2& f = *form;
    Only(f.FLPanel);
    OpenLesson(kLessonExam);
    TypeTimes(kNeverAsked, 37);
    Type(Text());
    ASSERT_EQ(S().LessonNumber, kLessonsFinished);
    Resize(960, 600);
    // The screen is checked after the return to 100 %, when the finished lesson must keep its
    // title, score and memo.
    f.SpeedButton2Click(nullptr);
    EXPECT_EQ(f.FLL5->Caption(), J("lesson 14試験"));
    EXPECT_EQ(f.FLP8->Caption(), J("63 点"));
    EXPECT_TRUE(f.FLP8->Visible());
    EXPECT_TRUE(f.FLM1->Visible());
    EXPECT_FALSE(f.FLL13->Visible());
    // 34 and 96 are FLM1's design position, the same values the design-size samples expect.
    EXPECT_EQ(f.FLM1->Left(), 34);
    EXPECT_EQ(f.FLM1->Top(), 96);
}

}  // namespace
