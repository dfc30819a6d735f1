// Start-up, screens and key routing of the main window, driven without a
// display: keys go through the form's dispatch, timers through the clock.
#include "trainer/form2.h"

#include <gtest/gtest.h>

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
#include "tests/support/pictures.h"
#include "trainer/trainer_fixture.h"


namespace {

// Records which per-screen handler a key reached.
class RoutedForm : public TForm2 {
public:
    using TForm2::TForm2;
    std::vector<std::string> log;
    void TitleKeyPress(uint8_t k) override { log.push_back("TitleKeyPress"); TForm2::TitleKeyPress(k); }
    void TitleKeyUp(WORD) override { log.push_back("TitleKeyUp"); }
    void ModeSelectKeyPress(uint8_t k) override { log.push_back("ModeSelectKeyPress"); TForm2::ModeSelectKeyPress(k); }
    void ModeSelectKeyUp(WORD) override { log.push_back("ModeSelectKeyUp"); }
    void CertificationKeyPress() override { log.push_back("CertificationKeyPress"); }
    void LessonKeyPress(uint8_t) override { log.push_back("LessonKeyPress"); }
    void LessonKeyUp(WORD) override { log.push_back("LessonKeyUp"); }
    void PracticeKeyPress(uint8_t k) override { log.push_back(std::string("PracticeKeyPress:") + char(k)); }
    void Top10KeyUp(WORD) override { log.push_back("Top10KeyUp"); }
    void NameEntryKeyDown(WORD) override { log.push_back("NameEntryKeyDown"); }
};

class Form2Test : public TrainerFixture<RoutedForm> {
protected:
    RoutedForm& Make() { return Start(); }
};

TEST_F(Form2Test, StartUpLeavesTheTitleScreenAndInitialState) {
    RoutedForm& f = Make();
    EXPECT_EQ(f.ClientWidth(), 480);
    EXPECT_EQ(f.ClientHeight(), 300);
    EXPECT_EQ(f.Caption(), "VRNQX32");
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    for (TPanel* p : Screens()) {
        EXPECT_EQ(p->Left(), 0) << p->Name();
        EXPECT_EQ(p->Top(), 0) << p->Name();
        EXPECT_EQ(p->BevelOuter(), bvNone) << p->Name();
    }
    EXPECT_EQ(f.F6P3->Caption(), "[ ABC ]");
    EXPECT_EQ(f.F6P3->Font().Color(), clYellow);
    EXPECT_EQ(f.F6P2->Caption(), " 30s");
    EXPECT_STREQ(f.Practice.DisplayWindow, "     abcdef");
    EXPECT_EQ(f.Practice.TextPos, 0);
    EXPECT_EQ(f.Practice.LookAheadPos, 5);
    EXPECT_EQ(f.Practice.PracticeText, Alphabet);
    EXPECT_EQ(f.Heartbeat.InputReady, 0);
    EXPECT_EQ(f.Practice.RemainingTenths, 300);

    // Timers: the heartbeat and the lesson timer run, the others wait.
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 50u);
    EXPECT_TRUE(f.FLT1->Enabled());
    EXPECT_FALSE(f.F1T1->Enabled());
    EXPECT_FALSE(f.F8T1->Enabled());
    EXPECT_EQ(f.F8T1->Interval(), 1000u);

    // The splash phase: only the title picture shows.
    EXPECT_EQ(f.Image2->Top(), -100);
    for (TControl* c : std::initializer_list<TControl*>{f.Image2, f.Image1, f.Label1, f.Label6, f.Label11, f.Label21,
                                                        f.Label45, f.Label47, f.Label51, f.Panel6, f.LmL1, f.FLL10})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(f.Label1->Font().Color(), clNavy);
    EXPECT_EQ(f.Label38->Caption(), J("I ｷｰ 内部情報") + "\n" + J("+ ｷｰ MISSﾘﾐｯﾀｰ") + "\n" + J("X ｷｰ 著作情報") +
                                        "\n" + J("V ｷｰ 版情報") + "\n" + J("Z ｷｰ ???"));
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
    RoutedForm& f = Make();
    ASSERT_EQ(f.Scaling.ResizeTableAllocated, 1);
    ASSERT_EQ(f.Scaling.LayoutRecorded, 1);
    EXPECT_EQ(f.Scaling.ScalingOn, 1);
    EXPECT_EQ(f.Scaling.BaseClientWidth, 480);
    EXPECT_EQ(f.Scaling.BaseClientHeight, 300);
    int panels = 0;
    for (int i = 0; i < f.ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(f.Components(i));
        if (!c || std::string(c->ClassName()) != "TPanel") continue;
        const ResizeEntry& e = f.Scaling.ResizeTable[static_cast<size_t>(i)];
        EXPECT_EQ(e.Left, c->Left()) << c->Name();
        EXPECT_EQ(e.Width, c->Width()) << c->Name();
        EXPECT_TRUE(c->DoubleBuffered()) << c->Name();
        ++panels;
    }
    EXPECT_GT(panels, 102);
    // The logo is recorded where start-up put it, above the screen.
    EXPECT_EQ(f.Scaling.SpecialLayout.Image2.Top, -100);
    EXPECT_EQ(f.Scaling.SpecialLayout.Image2.Width, 100);
    EXPECT_EQ(f.Scaling.SpecialLayout.Button1.Width, f.Button1->Width());
}

TEST_F(Form2Test, CurtainPictureIsAGridOfX) {
    RoutedForm& f = Make();
    auto texts = f.F8I1->Picture()->Bitmap()->Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text, "X");
    EXPECT_EQ(texts[0]->color, clWhite);
    EXPECT_EQ(texts[0]->rect.Left, 0);
    EXPECT_EQ(texts[1]->rect.Top, 10);
    // Drawn while the window still had its layout size, larger than 480 x 300.
    EXPECT_GT(texts.back()->rect.Left, 480);
}

// What the title picture shows: "built-in", or the loaded picture's size
// and the colour of its first pixel.
std::string TitlePicture(TForm2& f) {
    const TBitmap* bmp = f.Image3->Picture()->Bitmap();
    for (const DrawOp& op : bmp->Ops()) {
        if (op.kind != DrawOp::Image) continue;
        char shown[40];
        std::snprintf(shown, sizeof shown, "%dx%d at %d,%d %06X", op.image->Width, op.image->Height, op.rect.Left,
                      op.rect.Top, op.image->Pixels.at(0) & 0xFFFFFFu);
        EXPECT_EQ(op.rect.Right - op.rect.Left, op.image->Width);
        EXPECT_EQ(op.rect.Bottom - op.rect.Top, op.image->Height);
        return shown;
    }
    for (const DrawOp* t : bmp->Texts())
        if (t->text == "VRNQX32") return "built-in";
    return "nothing";
}

TEST_F(Form2Test, BackgroundPictureLoadsAtStartWhenAskedFor) {
    const vtest::Bytes bmp = vtest::SolidBmp(6, 4, 0xFF0000);
    const vtest::Bytes jpg = vtest::MakeJpeg(8, 8, false, [](int, int) { return 0xFFFFFFu; });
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
        for (const char* name : {"vrnqx32.jpg", "vrnqx32.bmp"}) std::remove(program_.Path(name).c_str());
        if (c.jpeg) program_.Write("vrnqx32.jpg", *c.jpeg);
        if (c.bitmap) program_.Write("vrnqx32.bmp", *c.bitmap);
        program_.Write("vrnqx32.cfg", std::string("[VRNQX32]\r\nBMPJPGLOADON=") + c.flag + "\r\n");
        RoutedForm& f = Make();
        EXPECT_EQ(TitlePicture(f), c.shown);
        EXPECT_TRUE(f.Timer1->Enabled()) << "start-up went on to its end";
    }
}

TEST_F(Form2Test, VersionLabels) {
    {
        RoutedForm& f = Make();
        EXPECT_EQ(f.Label5->Caption(), "<20210714p>");
        EXPECT_EQ(f.Label4->Caption(), "ver ...");
        EXPECT_FALSE(f.Label4->Visible());
    }
    RegisterVersionResource(Application->ExeName(), 0x0411, 0x03A4, "3.0.1.0");
    RoutedForm& f = Make();
    EXPECT_EQ(f.Label4->Caption(), "ver 3.0.1.0");
}

TEST_F(Form2Test, NoKeyActsBeforeTheFirstHeartbeatTick) {
    RoutedForm& f = Make();
    vtest::PressKey(f, 'X', 'x');
    vtest::PressKey(f, VK_F3);
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(f.Panel1->Visible());
    Only(f.F1Panel);
    vtest::PressKey(f, VK_F3);
    vtest::PressKey(f, VK_F4);
    vtest::PressKey(f, VK_OEM_102, '\\');
    EXPECT_EQ(f.Title.Switches[SW_T], 0);
    EXPECT_EQ(f.Title.Switches[SW_K], 0);
    EXPECT_TRUE(f.log.empty());

    FirstTick();
    EXPECT_EQ(f.Heartbeat.InputReady, 1);
    vtest::PressKey(f, VK_F3);
    EXPECT_EQ(f.Title.Switches[SW_T], 1);
}

TEST_F(Form2Test, TypedCharactersGoToTheFirstVisibleScreen) {
    RoutedForm& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        const char* handler;  // nullptr: no handler of the window
    };
    const Row rows[] = {
        {"title", &TForm2::Panel1, "TitleKeyPress"},
        {"mode select", &TForm2::F6Panel, "ModeSelectKeyPress"},
        {"certification", &TForm2::LmPanel, "CertificationKeyPress"},
        {"lesson", &TForm2::FLPanel, "LessonKeyPress"},
        {"practice", &TForm2::F1Panel, "PracticeKeyPress:q"},
        {"curtain", &TForm2::F8Panel, nullptr},
        {"name entry", &TForm2::F7Panel, nullptr},
        {"top-10", &TForm2::F4Panel, nullptr},
        {"settings", &TForm2::Panel11, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        f.log.clear();
        vtest::TypeChar(f, 'q');
        if (r.handler) {
            EXPECT_EQ(f.log, std::vector<std::string>{r.handler});
        } else {
            EXPECT_TRUE(f.log.empty());
        }
    }
    // The order decides when two screens are visible.
    Only(f.F1Panel);
    f.F6Panel->SetVisible(true);
    f.log.clear();
    vtest::TypeChar(f, 'q');
    EXPECT_EQ(f.log, std::vector<std::string>{"ModeSelectKeyPress"});
}

TEST_F(Form2Test, KeyReleasesAndTheF3F4Toggles) {
    RoutedForm& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        const char* handler;  // nullptr: the F3/F4 toggles act
    };
    const Row rows[] = {
        {"lesson", &TForm2::FLPanel, "LessonKeyUp"},
        {"top-10", &TForm2::F4Panel, "Top10KeyUp"},
        {"title", &TForm2::Panel1, "TitleKeyUp"},
        {"mode select", &TForm2::F6Panel, "ModeSelectKeyUp"},
        {"practice", &TForm2::F1Panel, nullptr},
        {"curtain", &TForm2::F8Panel, nullptr},
        {"name entry", &TForm2::F7Panel, nullptr},
        {"certification", &TForm2::LmPanel, nullptr},
        {"about", &TForm2::F5Panel, nullptr},
        {"settings", &TForm2::Panel11, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        f.log.clear();
        f.Title.Switches[SW_T] = f.Title.Switches[SW_K] = 0;
        f.F1L23->SetVisible(false);
        f.F1P1->SetVisible(false);
        f.DispatchKeyUp(VK_F3, 0);
        f.DispatchKeyUp(VK_F4, 0);
        f.DispatchKeyUp('Q', 0);
        if (r.handler) {
            EXPECT_EQ(f.log, (std::vector<std::string>{r.handler, r.handler, r.handler}));
            EXPECT_EQ(f.Title.Switches[SW_T], 0);
            EXPECT_EQ(f.Title.Switches[SW_K], 0);
        } else {
            EXPECT_TRUE(f.log.empty());
            EXPECT_EQ(f.Title.Switches[SW_T], 1);
            EXPECT_EQ(f.Title.Switches[SW_K], 1);
            EXPECT_TRUE(f.F1L23->Visible());
            EXPECT_TRUE(f.F1P1->Visible());
            // The title's switch labels follow at once.
            EXPECT_FALSE(f.Label11->Transparent());
            EXPECT_EQ(f.Label11->Font().Color(), clBlack);
            EXPECT_EQ(f.Label9->Font().Color(), clNavy);
        }
    }
    // A second toggle switches back and hides again.
    Only(f.F1Panel);
    f.DispatchKeyUp(VK_F3, 0);
    EXPECT_EQ(f.Title.Switches[SW_T], 0);
    EXPECT_FALSE(f.F1L23->Visible());
    EXPECT_TRUE(f.Label11->Transparent());
    EXPECT_EQ(f.Label11->Font().Color(), clSilver);
}

TEST_F(Form2Test, KeyDownFeedsShiftZeroAndTheRoKey) {
    RoutedForm& f = Make();
    FirstTick();
    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        bool kanaLock;
        WORD key;
        TShiftState shift;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"shift+0 fed as 0", &TForm2::F1Panel, false, '0', ssShift, {"PracticeKeyPress:0"}},
        {"0 without shift", &TForm2::F1Panel, false, '0', 0, {}},
        {"ro key fed as _", &TForm2::F1Panel, false, VK_OEM_102, 0, {"PracticeKeyPress:_"}},
        {"ro key with shift", &TForm2::F1Panel, false, VK_OEM_102, ssShift, {"PracticeKeyPress:_"}},
        {"kana lock feeds nothing", &TForm2::F1Panel, true, VK_OEM_102, 0, {}},
        {"kana lock, shift+0", &TForm2::F1Panel, true, '0', ssShift, {}},
        {"not on the practice screen", &TForm2::Panel1, false, VK_OEM_102, 0, {}},
        {"name entry takes every key", &TForm2::F7Panel, false, 'A', 0, {"NameEntryKeyDown"}},
        {"name entry even with kana lock", &TForm2::F7Panel, true, VK_RETURN, 0, {"NameEntryKeyDown"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        vkeys::SetToggled(VK_KANA, r.kanaLock);
        f.log.clear();
        f.DispatchKeyDown(r.key, r.shift);
        EXPECT_EQ(f.log, r.expected);
    }
}

TEST_F(Form2Test, AboutScreenOpensAndAnyCharacterReturns) {
    RoutedForm& f = Make();
    FirstTick();
    const char keys[] = {' ', 27, 'a', '\r'};
    for (char k : keys) {
        SCOPED_TRACE(static_cast<int>(k));
        vtest::PressKey(f, 'X', 'x');
        ASSERT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F5Panel});
        vtest::TypeChar(f, k);
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    }
    EXPECT_TRUE(vtest::ShownBoxes().empty());  // ESC on the about screen asks nothing

    // A click on the credits label and on "閉じる" take the same way.
    f.Label1->Click();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F5Panel});
    f.F5P1->Click();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
}

TEST_F(Form2Test, ShowScreenReplacesTheTitle) {
    RoutedForm& f = Make();
    f.ShowScreen(6);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F6Panel});
    Only(f.Panel1);
    f.ShowScreen(5);
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F5Panel});
}

TEST_F(Form2Test, ClickableLabelsSendTheirKeyThroughTheRouting) {
    RoutedForm& f = Make();
    FirstTick();
    // "[ESC] : TITLE" on the mode-select screen comes back as the ESC key.
    Only(f.F6Panel);
    f.F6L3->Click();
    EXPECT_TRUE(f.F6Panel->Visible()) << "the key is queued behind the click";
    vtest::ProcessPosted();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    EXPECT_EQ(f.log, (std::vector<std::string>{"ModeSelectKeyPress", "TitleKeyUp"}));

    struct Row {
        const char* name;
        TPanel* TForm2::*screen;
        std::function<TControl*(TForm2&)> label;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        // Enter starts a session: its release finds the practice screen.
        {"enter label", &TForm2::F6Panel, [](TForm2& x) -> TControl* { return x.F6L20; }, {"ModeSelectKeyPress"}},
        {"practice [ESC]", &TForm2::F1Panel, [](TForm2& x) -> TControl* { return x.F1P50; },
         {"PracticeKeyPress:\x1b"}},
        {"lesson ESC:exit", &TForm2::FLPanel, [](TForm2& x) -> TControl* { return x.FLP9; },
         {"LessonKeyPress", "LessonKeyUp"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Only(f.*r.screen);
        f.log.clear();
        r.label(f)->Click();
        vtest::ProcessPosted();
        EXPECT_EQ(f.log, r.expected);
    }
}

TEST_F(Form2Test, EscOnTheTitleAsksAndYesCloses) {
    RoutedForm& f = Make();
    FirstTick();
    f.SetVisible(true);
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
    EXPECT_EQ(f.Heartbeat.IdleCounter, 0);
    vtest::ProcessPosted();
    EXPECT_EQ(vtest::ShownBoxes().size(), 2u);
    EXPECT_FALSE(f.Visible());
}

TEST_F(Form2Test, LogoDoubleClickLiftsItAboveTheScreen) {
    RoutedForm& f = Make();
    f.Image2->SetTop(16);
    f.Image2->DblClick();
    EXPECT_EQ(f.Image2->Top(), -f.Image2->Height());
}

}  // namespace
