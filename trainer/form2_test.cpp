// Start-up, screens and key routing of the main window, driven without a
// display: keys go through the form's dispatch, timers through the clock.
#include "trainer/form2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/picture_codec.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/version.h"
#include "tests/support/components.h"
#include "tests/support/pictures.h"
#include "trainer/tests/trainer_fixture.h"


namespace {

class Form2Test : public TrainerFixture {
protected:
    TForm2& Make() { return Start(); }
};

// The names of the controls that show inside a panel, its nested ones too.
std::string ShownInside(const TControl* panel) {
    // Builds the text recursively, depth first. For example, a panel whose visible children are A,
    // which holds a visible B, and then C, gives "A (B) C". A hidden control is skipped together
    // with everything inside it.
    std::string shown;
    for (const TControl* c : panel->Controls()) {
        if (!c->Visible()) continue;
        // The space goes only between names, so the result never starts with a separator.
        shown += (shown.empty() ? "" : " ") + c->Name();
        const std::string inner = ShownInside(c);
        // Parentheses appear only when a child has something visible inside it, so empty
        // containers add no "()".
        if (!inner.empty()) shown += " (" + inner + ")";
    }
    return shown;
}

TEST_F(Form2Test, StartUpShowsTheTitleScreenAloneAtTheDesignSize) {
    TForm2& f = Make();
    EXPECT_EQ(f.ClientWidth(), 480);
    EXPECT_EQ(f.ClientHeight(), 300);
    EXPECT_EQ(f.Caption(), "VRNQX32");
    // The title panel must be the only visible screen right after start-up, before any heartbeat
    // tick.
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    // Each screen covers the window, without a frame of its own.
    for (TPanel* p : f.Screens()) {
        SCOPED_TRACE(p->Name());
        EXPECT_EQ(p->Left(), 0);
        EXPECT_EQ(p->Top(), 0);
        // These are at-least checks, because a screen may be larger than the client area as long
        // as it covers it.
        EXPECT_GE(p->Width(), f.ClientWidth());
        EXPECT_GE(p->Height(), f.ClientHeight());
        EXPECT_EQ(p->BevelOuter(), bvNone);
    }
    // The splash: the title picture alone, the logo waiting above the screen.
    EXPECT_EQ(ShownInside(f.Panel1), "Image3");
    // The logo's bottom edge at or above zero means it lies wholly above the visible area.
    EXPECT_LE(f.Image2->Top() + f.Image2->Height(), 0);
    // Only the heartbeat and the lesson timer run.
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_TRUE(f.FLT1->Enabled());
    EXPECT_FALSE(f.F1T1->Enabled());
    EXPECT_FALSE(f.F8T1->Enabled());
}

TEST_F(Form2Test, StartUpPreparesWhatTheFirstScreensShow) {
    TForm2& f = Make();
    // The mode select opens on ABC for 30 s.
    EXPECT_EQ(f.F6P3->Caption(), "[ ABC ]");
    EXPECT_EQ(f.F6P3->Font().Color(), clYellow);
    EXPECT_EQ(f.F6P2->Caption(), " 30s");
    // The hidden keys' help among the explanations (F1).
    EXPECT_EQ(f.Label38->Caption(), J("I ｷｰ 内部情報") + "\n" + J("+ ｷｰ MISSﾘﾐｯﾀｰ") + "\n" + J("X ｷｰ 著作情報") +
                                        "\n" + J("V ｷｰ 版情報") + "\n" + J("Z ｷｰ ???"));
    // The cursor overlay lies on the display window.
    EXPECT_EQ(f.F1L15->Left(), f.F1L9->Left());
    EXPECT_EQ(f.F1L15->Top(), f.F1L9->Top());
    // The random texts have their fixed lengths and alphabets.
    EXPECT_EQ(std::string(f.Practice.RandomLetterText).size(), 1021u);
    EXPECT_EQ(std::string(f.Practice.RandomLetterText).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789 "),
              std::string::npos);
    EXPECT_EQ(std::string(f.Practice.RandomKanaText).size(), 1022u);
    EXPECT_EQ(std::string(f.Practice.RandomKanaText).find_first_not_of(KanaOrder), std::string::npos);
}

TEST_F(Form2Test, StartUpRecordsTheDesignLayout) {
    TForm2& f = Make();
    // These are ASSERTs because the loop below indexes ResizeTable by component index, which only
    // makes sense once the table exists and has been filled.
    ASSERT_EQ(f.Scaling.ResizeTableAllocated, 1);
    ASSERT_EQ(f.Scaling.LayoutRecorded, 1);
    EXPECT_EQ(f.Scaling.ScalingOn, 1);
    EXPECT_EQ(f.Scaling.BaseClientWidth, 480);
    EXPECT_EQ(f.Scaling.BaseClientHeight, 300);
    int panels = 0;
    for (int i = 0; i < f.ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(f.Components(i));
        if (!c || std::string(c->ClassName()) != "TPanel") continue;
        // The table shares its index with Components(i), so entry i describes component i. Panels
        // are picked by class name, not by field.
        const ResizeEntry& e = f.Scaling.ResizeTable[static_cast<size_t>(i)];
        EXPECT_EQ(e.Left, c->Left()) << c->Name();
        EXPECT_EQ(e.Width, c->Width()) << c->Name();
        EXPECT_TRUE(c->DoubleBuffered()) << c->Name();
        ++panels;
    }
    // The floor on the count shows that the loop really visited the panels rather than finding
    // none and passing vacuously.
    EXPECT_GT(panels, 102);
    // The logo is recorded where start-up put it, above the screen.
    EXPECT_EQ(f.Scaling.SpecialLayout.Image2.Top, -100);
    EXPECT_EQ(f.Scaling.SpecialLayout.Image2.Width, 100);
    EXPECT_EQ(f.Scaling.SpecialLayout.Button1.Width, f.Button1->Width());
}

TEST_F(Form2Test, CurtainPictureCoversTheWindowWithWhiteX) {
    TForm2& f = Make();
    const TBitmap* bmp = f.F8I1->Picture()->Bitmap();
    ASSERT_FALSE(bmp->Ops().empty());
    // The first recorded operation must be the background fill, and every later text is measured
    // against its rectangle.
    const DrawOp& fill = bmp->Ops().front();
    ASSERT_EQ(fill.kind, DrawOp::Fill);
    EXPECT_EQ(fill.color, clBlack);
    // Drawn while the window still had its layout size, larger than 480 x 300.
    EXPECT_GT(fill.rect.Right, 480);
    EXPECT_GT(fill.rect.Bottom, 300);
    // Every 16 x 16 square of the black holds an X.
    const int columns = (fill.rect.Right + 15) / 16, rows = (fill.rect.Bottom + 15) / 16;
    std::vector<bool> covered(static_cast<size_t>(columns * rows));
    for (const DrawOp* t : vtest::Texts(*bmp)) {
        EXPECT_EQ(t->text, "X");
        EXPECT_EQ(t->color, clWhite);
        EXPECT_EQ(t->font.Height(), 12);
        // An X is assigned to the cell holding its top-left corner; Left 35 and Top 20 fall in
        // column 2, row 1. An X starting outside the fill is ignored rather than indexing past the
        // vector.
        if (t->rect.Left < fill.rect.Right && t->rect.Top < fill.rect.Bottom)
            covered[static_cast<size_t>(t->rect.Top / 16 * columns + t->rect.Left / 16)] = true;
    }
    // Every cell, edge cells included, needs at least one X, so any gap in the pattern shows up
    // here.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0);
}

// What the title picture shows: "built-in", or the loaded picture's size
// and the colour of its first pixel.
std::string TitlePicture(TForm2& f) {
    // Only the first image operation counts. It is reported as, for example, "6x4 at 0,0 FF0000".
    // The mask keeps the low 24 bits of the first pixel, so any bits above the colour do not
    // affect the comparison.
    const TBitmap* bmp = f.Image3->Picture()->Bitmap();
    for (const DrawOp& op : bmp->Ops()) {
        if (op.kind != DrawOp::Image) continue;
        char shown[40];
        std::snprintf(shown, sizeof shown, "%dx%d at %d,%d %06X", op.image->Width, op.image->Height, op.rect.Left,
                      op.rect.Top, op.image->Pixels.at(0) & 0xFFFFFFu);
        // The image must be drawn at its own size, with no scaling into a different rectangle.
        EXPECT_EQ(op.rect.Right - op.rect.Left, op.image->Width);
        EXPECT_EQ(op.rect.Bottom - op.rect.Top, op.image->Height);
        return shown;
    }
    // With no image drawn, the program's name drawn as text marks the built-in title. "nothing"
    // means neither was found.
    for (const DrawOp* t : vtest::Texts(*bmp))
        if (t->text == "VRNQX32") return "built-in";
    return "nothing";
}

TEST_F(Form2Test, BackgroundPictureLoadsAtStartWhenAskedFor) {
    const vtest::Bytes bmp = vtest::SolidBmp(6, 4, 0xFF0000);
    const vtest::Bytes jpg = vtest::MakeJpeg(8, 8, false, [](int, int) { return 0xFFFFFFu; });
    // The damaged file is the first third of a valid JPEG, so it starts like a real one but cannot
    // be decoded. The same bytes serve as a broken BMP.
    const vtest::Bytes damaged(jpg.begin(), jpg.begin() + static_cast<std::ptrdiff_t>(jpg.size() / 3));
    struct Case {
        const char* name;
        const char* flag;
        const vtest::Bytes *jpeg, *bitmap;
        const char* shown;
    } cases[] = {
        {"a BMP", "1", nullptr, &bmp, "6x4 at 0,0 FF0000"},
        {"a JPEG", "1", &jpg, nullptr, "8x8 at 0,0 FFFFFF"},
        {"both: the BMP wins", "1", &jpg, &bmp, "6x4 at 0,0 FF0000"},
        {"a damaged JPEG and a BMP", "1", &damaged, &bmp, "6x4 at 0,0 FF0000"},
        {"a good JPEG and a damaged BMP", "1", &jpg, &damaged, "8x8 at 0,0 FFFFFF"},
        {"a damaged JPEG only", "1", &damaged, nullptr, "built-in"},
        {"no picture files", "1", nullptr, nullptr, "built-in"},
        {"not asked for", "0", &jpg, &bmp, "built-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed before each case so that a picture written by an earlier case
        // cannot leak into this one.
        for (const char* name : {"vrnqx32.jpg", "vrnqx32.bmp"}) std::remove(program_.Path(name).c_str());
        if (c.jpeg) program_.Write("vrnqx32.jpg", *c.jpeg);
        if (c.bitmap) program_.Write("vrnqx32.bmp", *c.bitmap);
        // The config is rewritten for each case. With the flag at "0", the last case expects the
        // built-in title even though both files are present.
        program_.Write("vrnqx32.cfg", std::string("[VRNQX32]\r\nBMPJPGLOADON=") + c.flag + "\r\n");
        TForm2& f = Make();
        EXPECT_EQ(TitlePicture(f), c.shown);
        // Timer1 is enabled near the end of start-up, so this shows that a damaged or missing file
        // did not cut start-up short.
        EXPECT_TRUE(f.Timer1->Enabled()) << "start-up went on to its end";
    }
}

TEST_F(Form2Test, VersionLabels) {
    {
        TForm2& f = Make();
        // Label5 holds a fixed build string that does not depend on the version resource.
        EXPECT_EQ(f.Label5->Caption(), "<20210714p>");
        // Without a version resource, the label keeps its placeholder and stays hidden.
        EXPECT_EQ(f.Label4->Caption(), "ver ...");
        EXPECT_FALSE(f.Label4->Visible());
    }
    // The resource is registered for the executable before the second Make, because the version
    // text is read during start-up.
    RegisterVersionResource(Application->ExeName(), 0x0411, 0x03A4, "3.0.1.0");
    TForm2& f = Make();
    EXPECT_EQ(f.Label4->Caption(), "ver 3.0.1.0");
}

// Which screen's handler a typed character reached, told by what each one
// changes: the title the idle count, the mode select its indicator, the
// certification its result line, the lessons the lighting of the key, the
// about screen its closing, the practice the typed character.
std::string TypedCharReached(TForm2& f, char key) {
    // Each screen's handler leaves a different trace, so every trace is first set to a known
    // sentinel. The title resets the idle count from 7 to 0, and the two captions lose their "?".
    // More than one name in the result means more than one handler acted; an empty result means
    // none did.
    f.Heartbeat.IdleCounter = 7;
    f.F6P3->SetCaption("?");
    f.LmL4->SetCaption("?");
    f.Lessons.ColorResetPending = 0;
    f.Practice.TypedChar = 0;
    // This is read before typing because the about handler's trace is hiding its own screen.
    const bool about = f.F5Panel->Visible();
    vtest::TypeChar(f, key);
    std::string reached;
    auto add = [&](bool acted, const char* screen) {
        if (acted) reached += (reached.empty() ? "" : ", ") + std::string(screen);
    };
    add(f.Heartbeat.IdleCounter == 0, "title");
    add(f.F6P3->Caption() != "?", "mode select");
    add(f.LmL4->Caption() != "?", "certification");
    add(f.Lessons.ColorResetPending != 0, "lesson");
    add(about && !f.F5Panel->Visible(), "about");
    // The comparison is with the key's byte value, so the practice screen counts only if it stored
    // exactly the typed character.
    add(f.Practice.TypedChar == static_cast<uint8_t>(key), "practice");
    return reached;
}

// Before the first heartbeat tick, InputReady is still 0, and keys must be dropped on every
// screen, including the F3 and F4 toggles and the character check.
TEST_F(Form2Test, NoKeyActsBeforeTheFirstHeartbeatTick) {
    TForm2& f = Make();
    f.Heartbeat.IdleCounter = 7;
    vtest::PressKey(f, 'X', 'x');
    vtest::PressKey(f, VK_F3);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    EXPECT_EQ(f.Heartbeat.IdleCounter, 7) << "the title's keys did not run";
    // Only, from the fixture, shows the practice screen alone, so the keys below go where F3, F4
    // and the ro key would normally act.
    Only(f.F1Panel);
    vtest::PressKey(f, VK_F3);
    vtest::PressKey(f, VK_F4);
    vtest::PressKey(f, VK_OEM_102, '\\');
    EXPECT_EQ(f.Title.Switches[SW_T], 0);
    EXPECT_EQ(f.Title.Switches[SW_K], 0);
    EXPECT_EQ(f.Practice.TypedChar, 0) << "nothing reached the key check";

    // One heartbeat tick sets InputReady to 1, and from then on F3 toggles the T switch.
    FirstTick();
    EXPECT_EQ(f.Heartbeat.InputReady, 1);
    vtest::PressKey(f, VK_F3);
    EXPECT_EQ(f.Title.Switches[SW_T], 1);
}

TEST_F(Form2Test, TypedCharactersGoToTheFirstVisibleScreen) {
    TForm2& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        // A pointer to member lets one table name a screen on whatever form Make returned.
        TPanel* TForm2::*screen;
        const char* reached;  // "": no handler of the window
    };
    const Row rows[] = {
        {"title", &TForm2::Panel1, "title"},
        {"mode select", &TForm2::F6Panel, "mode select"},
        {"certification", &TForm2::LmPanel, "certification"},
        {"lesson", &TForm2::FLPanel, "lesson"},
        {"about", &TForm2::F5Panel, "about"},
        {"practice", &TForm2::F1Panel, "practice"},
        {"curtain", &TForm2::F8Panel, ""},
        {"name entry", &TForm2::F7Panel, ""},
        {"top-10", &TForm2::F4Panel, ""},
        {"settings", &TForm2::Panel11, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        // Each row expects exactly one handler or none. Screens with "" have no character handler
        // on the window, so a typed key changes none of the traces.
        EXPECT_EQ(TypedCharReached(f, 'q'), r.reached);
    }
    // The order decides when two screens are visible.
    Only(f.F1Panel);
    f.F6Panel->SetVisible(true);
    // With practice and mode select both visible, only mode select acts. The dispatch therefore
    // stops at the first visible screen it checks, and mode select is checked before practice.
    EXPECT_EQ(TypedCharReached(f, 'q'), "mode select");
}

// What the releases of F3, F4, Tab, F1 and Space did (Space last: it can
// leave the top-10 screen).
std::string KeyReleasesDid(TForm2& f) {
    // sw points at the live switch array, so reading it after the releases shows their effect. The
    // values copied beside it are the before state.
    const uint8_t* sw = f.Title.Switches;
    const uint8_t t = sw[SW_T], k = sw[SW_K];
    const int lesson = f.Lessons.LessonNumber, mode = f.Practice.PracticeMode;
    const int explanations = f.Title.ExplanationsShown;
    const bool top10 = f.F4Panel->Visible();
    // The keys are released in a fixed order, with Space last, so that all the earlier keys reach
    // the screen under test before Space may close the top-10 table.
    for (WORD key : {VK_F3, VK_F4, VK_TAB, VK_F1, VK_SPACE}) f.DispatchKeyUp(key, 0);
    std::string did;
    auto add = [&](bool acted, const char* what) {
        if (acted) did += (did.empty() ? "" : ", ") + std::string(what);
    };
    add(sw[SW_T] != t, "T");
    add(sw[SW_K] != k, "K");
    add(f.Lessons.LessonNumber != lesson, "next lesson");
    add(f.Practice.PracticeMode != mode, "next mode");
    add(f.Title.ExplanationsShown != explanations, "explanations");
    add(top10 && !f.F4Panel->Visible(), "table closed");
    return did;
}

TEST_F(Form2Test, KeyReleasesAndTheF3F4Toggles) {
    TForm2& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        const char* did;
    };
    const Row rows[] = {
        {"lesson", &TForm2::FLPanel, "next lesson"},
        {"top-10", &TForm2::F4Panel, "table closed"},
        {"title", &TForm2::Panel1, "explanations"},
        {"mode select", &TForm2::F6Panel, "next mode"},
        {"practice", &TForm2::F1Panel, "T, K"},
        {"curtain", &TForm2::F8Panel, "T, K"},
        {"name entry", &TForm2::F7Panel, "T, K"},
        {"certification", &TForm2::LmPanel, "T, K"},
        {"about", &TForm2::F5Panel, "T, K"},
        {"settings", &TForm2::Panel11, "T, K"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        // Clearing both switches and hiding both indicators makes each toggle a change from 0 to 1
        // and from hidden to shown, whatever the previous row left behind.
        f.Title.Switches[SW_T] = f.Title.Switches[SW_K] = 0;
        f.F1L23->SetVisible(false);
        f.F1P1->SetVisible(false);
        EXPECT_EQ(KeyReleasesDid(f), r.did);
        // Only rows where F3 and F4 toggled check the practice indicators and the title labels.
        if (std::string(r.did) != "T, K") continue;
        EXPECT_TRUE(f.F1L23->Visible());
        EXPECT_TRUE(f.F1P1->Visible());
        // The title's switch labels follow at once.
        EXPECT_FALSE(f.Label11->Transparent());
        EXPECT_EQ(f.Label11->Font().Color(), clBlack);
        EXPECT_EQ(f.Label9->Font().Color(), clNavy);
    }
    // A second toggle switches back and hides again.
    Only(f.F1Panel);
    // The last row left T at 1, so a single F3 release returns it to 0. The indicator and the
    // title label go back to their off look.
    f.DispatchKeyUp(VK_F3, 0);
    EXPECT_EQ(f.Title.Switches[SW_T], 0);
    EXPECT_FALSE(f.F1L23->Visible());
    EXPECT_TRUE(f.Label11->Transparent());
    EXPECT_EQ(f.Label11->Font().Color(), clSilver);
}

TEST_F(Form2Test, KeyDownFeedsShiftZeroAndTheRoKey) {
    TForm2& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        TPanel* TForm2::*alsoShown;  // nullptr: the screen alone
        bool kanaLock;
        WORD key;
        TShiftState shift;
        const char* did;
    };
    // Each row sets the visible screens, the kana lock state and one key press. The result is the
    // character fed to practice, "name accepted", or nothing.
    const Row rows[] = {
        {"shift+0 fed as 0", &TForm2::F1Panel, nullptr, false, '0', ssShift, "fed 0"},
        {"0 without shift", &TForm2::F1Panel, nullptr, false, '0', 0, ""},
        {"ro key fed as _", &TForm2::F1Panel, nullptr, false, VK_OEM_102, 0, "fed _"},
        {"ro key with shift", &TForm2::F1Panel, nullptr, false, VK_OEM_102, ssShift, "fed _"},
        {"kana lock feeds nothing", &TForm2::F1Panel, nullptr, true, VK_OEM_102, 0, ""},
        {"kana lock, shift+0", &TForm2::F1Panel, nullptr, true, '0', ssShift, ""},
        {"not on the practice screen", &TForm2::Panel1, nullptr, false, VK_OEM_102, 0, ""},
        {"name entry takes the key first", &TForm2::F7Panel, &TForm2::F1Panel, false, '0', ssShift, ""},
        {"name entry: Enter", &TForm2::F7Panel, nullptr, false, VK_RETURN, 0, "name accepted"},
        {"name entry even with kana lock", &TForm2::F7Panel, nullptr, true, VK_RETURN, 0, "name accepted"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        if (r.alsoShown) (f.*r.alsoShown)->SetVisible(true);
        // This sets the toggled state of the kana lock key as the key-down dispatch will read it.
        vkeys::SetToggled(VK_KANA, r.kanaLock);
        // TypedChar is cleared first, so a nonzero value afterwards means this key fed a
        // character.
        f.Practice.TypedChar = 0;
        f.DispatchKeyDown(r.key, r.shift);
        std::string did;
        if (f.Practice.TypedChar) did = std::string("fed ") + char(f.Practice.TypedChar);
        // Name entry closing while the top-10 table shows is how acceptance is detected. It
        // replaces any fed character in the result.
        if (!f.F7Panel->Visible() && f.F4Panel->Visible()) did = "name accepted";
        EXPECT_EQ(did, r.did);
    }
}

TEST_F(Form2Test, AboutScreenOpensAndAnyCharacterReturns) {
    TForm2& f = Make();
    FirstTick();
    // The keys are space, ESC (27), a letter and carriage return. Any of them must close the about
    // screen.
    const char keys[] = {' ', 27, 'a', '\r'};
    for (char k : keys) {
        SCOPED_TRACE(static_cast<int>(k));
        // Pressing X opens the about screen afresh on each pass, since the previous character
        // closed it.
        vtest::PressKey(f, 'X', 'x');
        ASSERT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F5Panel});
        vtest::TypeChar(f, k);
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    }
    // Unlike ESC on the title screen, ESC here returns without a question box.
    EXPECT_TRUE(vtest::ShownBoxes().empty());  // ESC on the about screen asks nothing

    // A click on the credits label and on "閉じる" take the same way.
    f.Label1->Click();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F5Panel});
    f.F5P1->Click();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
}

TEST_F(Form2Test, ShowScreenReplacesTheTitle) {
    TForm2& f = Make();
    // Asking for a screen hides the title and shows only the one asked for.
    f.ShowScreen(TForm2::kModeSelectScreen);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F6Panel});
    Only(f.Panel1);
    f.ShowScreen(TForm2::kAboutScreen);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F5Panel});
    // No caller asks for another; it would close the window.
    f.SetVisible(true);
    // Any number other than the two screen constants closes the window.
    f.ShowScreen(0);
    EXPECT_FALSE(f.Visible());
}

TEST_F(Form2Test, ClickableLabelsSendTheirKeyThroughTheRouting) {
    TForm2& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        std::function<TControl*(TForm2&)> label;
        TPanel* TForm2::*after;
    };
    const Row rows[] = {
        {"[ESC] : TITLE", &TForm2::F6Panel, [](TForm2& x) -> TControl* { return x.F6L3; }, &TForm2::Panel1},
        {"enter label starts a session", &TForm2::F6Panel, [](TForm2& x) -> TControl* { return x.F6L20; },
         &TForm2::F1Panel},
        {"practice [ESC] ends it", &TForm2::F1Panel, [](TForm2& x) -> TControl* { return x.F1P50; },
         &TForm2::F4Panel},
        {"lesson ESC:exit", &TForm2::FLPanel, [](TForm2& x) -> TControl* { return x.FLP9; }, &TForm2::Panel1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        r.label(f)->Click();
        // A click posts its key instead of handling it at once. The screen changes only when
        // vtest::ProcessPosted delivers the key through the normal routing.
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.*r.screen}) << "the key is queued behind the click";
        vtest::ProcessPosted();
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.*r.after});
    }
}

TEST_F(Form2Test, EscOnTheTitleAsksAndYesCloses) {
    TForm2& f = Make();
    FirstTick();
    f.SetVisible(true);
    // The answer is queued before the key press so that the question box returns No at once. The
    // window then stays open.
    vtest::QueueMessageBoxAnswer(IDNO);
    vtest::PressKey(f, VK_ESCAPE, 27);
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].text, J("終了しますか？"));
    EXPECT_EQ(vtest::ShownBoxes()[0].caption, "VRNQX32");
    EXPECT_EQ(vtest::ShownBoxes()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(f.Visible());

    // The "ESC" side label sends the key and the question follows.
    f.Heartbeat.IdleCounter = 50;
    vtest::QueueMessageBoxAnswer(IDYES);
    f.Label48->Click();
    // The click resets the idle count by itself, before its posted ESC is processed.
    EXPECT_EQ(f.Heartbeat.IdleCounter, 0);
    vtest::ProcessPosted();
    // The second box is the same question, answered Yes this time, which hides the window.
    EXPECT_EQ(vtest::ShownBoxes().size(), 2u);
    EXPECT_FALSE(f.Visible());
}

TEST_F(Form2Test, LogoDoubleClickLiftsItAboveTheScreen) {
    TForm2& f = Make();
    f.Image2->SetTop(16);
    f.Image2->DblClick();
    // The double click moves the logo to the negative of its height, so its bottom edge sits
    // exactly at the top of the client area.
    EXPECT_EQ(f.Image2->Top(), -f.Image2->Height());
}

}  // namespace
