// The title screen's keys and clicks: switches and their labels, the info
// pages, the explanations, the side labels, the quit question and help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/form9.h"
#include "trainer/tests/trainer_fixture.h"

namespace {

class TitleTest : public TrainerFixture {
protected:
    // Starts the form and runs the first heartbeat tick, after which typed keys and key releases
    // are handled.
    TForm2& Ready() {
        Start();
        FirstTick();
        return *form;
    }
    // Returns the indexes of the switches that are on, in index order, so that a single flipped
    // switch compares as a one-element vector.
    std::vector<int> SwitchesOn() const {
        std::vector<int> on;
        for (int i = 0; i < 8; ++i)
            if (form->Title.Switches[i]) on.push_back(i);
        return on;
    }
    static void Press(TForm2& f, char c) { vtest::TypeChar(f, c); }
};

// Each lower-case key turns its switch on and the upper-case key turns it off again, which checks
// the case folding. Only the label's transparency and text colour may change, never its
// background.
TEST_F(TitleTest, SwitchKeysFlipTheirSwitchAndPaintTheLabel) {
    TForm2& f = Ready();
    struct Row {
        char lower, upper;
        int sw;
        TLabel* TForm2::*label;
        TColor onText;
    } rows[] = {
        {'r', 'R', SW_R, &TForm2::Label6, clMaroon}, {'c', 'C', SW_C, &TForm2::Label7, clBlack},
        {'s', 'S', SW_S, &TForm2::Label2, clWhite},  {'k', 'K', SW_K, &TForm2::Label9, clNavy},
        {'l', 'L', SW_L, &TForm2::Label8, clWhite},  {'b', 'B', SW_B, &TForm2::Label10, clBlack},
        {'t', 'T', SW_T, &TForm2::Label11, clBlack},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.upper);
        TLabel* l = f.*r.label;
        const TColor background = l->Color();
        Press(f, r.lower);
        EXPECT_EQ(SwitchesOn(), std::vector<int>{r.sw});
        EXPECT_FALSE(l->Transparent());
        EXPECT_EQ(l->Font().Color(), r.onText);
        EXPECT_EQ(l->Color(), background) << "on its own background";
        Press(f, r.upper);
        EXPECT_EQ(SwitchesOn(), std::vector<int>{});
        EXPECT_TRUE(l->Transparent());
        EXPECT_EQ(l->Font().Color(), clSilver);
    }
    // No switch key has opened another screen.
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});

    // "+" has no label of its own: it shows in LICENCE's caption, L on or off.
    for (bool licence : {false, true}) {
        // L is set directly, without a repaint, and the '+' press then repaints, so Label8's
        // transparency shows L. With L on, the switches read {SW_L, SW_PLUS}, that is {4, 5}.
        f.Title.Switches[SW_L] = licence;
        Press(f, '+');
        EXPECT_EQ(SwitchesOn(), licence ? (std::vector<int>{SW_L, SW_PLUS}) : std::vector<int>{SW_PLUS});
        EXPECT_EQ(f.Label8->Caption(), "LICEN +");
        EXPECT_EQ(f.Label8->Transparent(), !licence);
        Press(f, '+');
        EXPECT_EQ(f.Label8->Caption(), "LICENCE");
    }
}

TEST_F(TitleTest, KeysThatOpenScreensOrToggleTitleParts) {
    struct Row {
        char key;
        TPanel* TForm2::*screen;
    } rows[] = {{' ', &TForm2::F6Panel}, {'x', &TForm2::F5Panel}, {'X', &TForm2::F5Panel}, {'q', &TForm2::Panel1},
                {'1', &TForm2::Panel1}};
    TForm2& f = Ready();
    // Each key is pressed on a fresh title screen. 'q' and '1' are not title keys, so the title
    // stays and no switch turns on.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        Only(f.Panel1);
        Press(f, r.key);
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.*r.screen});
        EXPECT_TRUE(SwitchesOn().empty());
    }

    Only(f.Panel1);
    // Each press flips whatever state the previous press left, so both cases are checked to
    // toggle.
    for (char v : {'v', 'V'}) {
        const bool shown = !f.Label4->Visible();
        Press(f, v);
        EXPECT_EQ(f.Label4->Visible(), shown);
        EXPECT_EQ(f.Label5->Visible(), shown);
    }
    for (char z : {'z', 'Z'}) {
        const bool shown = !f.Image3->Visible();
        Press(f, z);
        EXPECT_EQ(f.Image3->Visible(), shown);
    }
}

// What each info page shows: Panel6, Image5, Panel7, Image7, Image6, Image8, Panel8.
struct PageView {
    int page;
    bool panel6, image5, panel7, image7, image6, image8, panel8;
};
// Checks the page number and all seven controls, so a page that leaves an extra part showing
// fails.
void ExpectPage(TForm2& f, const PageView& p) {
    SCOPED_TRACE(p.page);
    EXPECT_EQ(f.Title.InfoPage, p.page);
    EXPECT_EQ(f.Panel6->Visible(), p.panel6);
    EXPECT_EQ(f.Image5->Visible(), p.image5);
    EXPECT_EQ(f.Panel7->Visible(), p.panel7);
    EXPECT_EQ(f.Image7->Visible(), p.image7);
    EXPECT_EQ(f.Image6->Visible(), p.image6);
    EXPECT_EQ(f.Image8->Visible(), p.image8);
    EXPECT_EQ(f.Panel8->Visible(), p.panel8);
}

TEST_F(TitleTest, InfoPagesCycleAndCloseAfterFourTurns) {
    const PageView pages[] = {
        {1, true, true, false, false, false, false, false}, {2, true, false, true, true, false, false, false},
        {3, true, false, true, false, true, false, false},  {4, true, false, false, false, false, true, true},
        {0, false, true, false, false, false, false, false},
    };
    TForm2& f = Ready();
    // Two rounds, opened first with 'i' and then with 'I', check that closing leaves the pages
    // ready to open again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The bitmap's generation changes when it is drawn on, which shows that the statistics
        // were drawn as the pages opened.
        const uint64_t drawn = f.Image5->Picture()->Bitmap()->Generation();
        Press(f, round ? 'I' : 'i');
        EXPECT_NE(f.Image5->Picture()->Bitmap()->Generation(), drawn) << "page 1 is drawn as it opens";
        ExpectPage(f, pages[0]);
        for (int turn = 1; turn <= 4; ++turn) {
            // 'q' is not a title key, so only the page turn acts, going through pages 2, 3 and 4
            // and then 0, which is closed.
            Press(f, 'q');
            ExpectPage(f, pages[turn]);
        }
    }
    // "情報" opens them the same way.
    f.Label47->Click();
    ExpectPage(f, pages[0]);
}

TEST_F(TitleTest, WhileTheInfoPagesAreOpenEveryKeyAlsoTurnsThePage) {
    struct Row {
        const char* name;
        void (*act)(TForm2&);
        int page;  // after the act, from page 1
        std::vector<int> switches;
        size_t boxes;
    } rows[] = {
        {"space", [](TForm2& f) { Press(f, ' '); }, 2, {}, 0},
        {"a switch key", [](TForm2& f) { Press(f, 'r'); }, 2, {SW_R}, 0},
        {"I redraws page 1 and turns", [](TForm2& f) { Press(f, 'i'); }, 2, {}, 0},
        {"ESC answered No", [](TForm2& f) { Press(f, 27); }, 2, {}, 1},
        {"SPC label", [](TForm2& f) { f.Label49->Click(); }, 2, {}, 0},
        {"the prompt", [](TForm2& f) { f.Label12->Click(); }, 2, {}, 0},
        {"情報 does nothing", [](TForm2& f) { f.Label47->Click(); }, 1, {}, 0},
        {"a key release does not turn", [](TForm2& f) { f.DispatchKeyUp('Q', 0); }, 1, {}, 0},
    };
    // Each act starts from page 1. Most acts turn to page 2. The 情報 click returns while the pages
    // are open and the key release never reaches TitleKeyPress, so both leave page 1. Only Escape
    // shows a box. No act leaves the title screen, because Space and SPC turn the page instead of
    // opening mode select.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        program_.ResetSeams();
        TForm2& f = Ready();
        Press(f, 'i');
        ASSERT_EQ(f.Title.InfoPage, 1);
        r.act(f);
        EXPECT_EQ(f.Title.InfoPage, r.page);
        EXPECT_EQ(SwitchesOn(), r.switches);
        EXPECT_EQ(vtest::ShownBoxes().size(), r.boxes);
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
    }
}

TEST_F(TitleTest, QuitQuestionAndItsAnswers) {
    // The answer No is tried first, then Yes. The form is made visible so that closing it shows as
    // hidden.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        TForm2& f = Ready();
        f.SetVisible(true);
        vtest::QueueMessageBoxAnswer(answer);
        Press(f, 27);
        ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
        EXPECT_EQ(vtest::ShownBoxes()[0].text, J("終了しますか？"));
        EXPECT_EQ(vtest::ShownBoxes()[0].caption, "VRNQX32");
        EXPECT_EQ(vtest::ShownBoxes()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        // Only Yes closes the window, and the title stays the shown screen with either answer.
        EXPECT_EQ(f.Visible(), answer == IDNO);
        EXPECT_TRUE(f.Panel1->Visible());
        program_.ResetSeams();
    }
}

TEST_F(TitleTest, LicenceAsksForTheNameUntilOneIsRegistered) {
    struct Row {
        const char* name;
        void (*act)(TForm2&);
    } triggers[] = {
        {"l", [](TForm2& f) { Press(f, 'l'); }},
        {"L", [](TForm2& f) { Press(f, 'L'); }},
        {"LICENCE clicked", [](TForm2& f) { f.Label8->Click(); }},
    };
    for (const Row& t : triggers) {
        for (bool registered : {false, true}) {
            SCOPED_TRACE(testing::Message() << t.name << (registered ? " registered" : " unregistered"));
            TForm2& f = Ready();
            TForm9 dialog(nullptr);
            f.SetNameDialog(&dialog);
            if (registered) f.DataFile.Image.SetRegisteredName({'T', 'A', 'R', 'O', ' ', ' ', ' ', ' ', ' ', ' '});
            std::vector<std::string> memoAtShow;
            // The memo is recorded as the dialog is shown, after "old" was put in it, so an empty
            // string proves that it is emptied before each showing.
            vtest::SetModalHandler([&](TForm& shown) {
                ASSERT_EQ(&shown, &dialog);
                memoAtShow.push_back(dialog.F9M1->Text());
            });
            // On and off again: it asks both times.
            for (int on : {1, 0}) {
                dialog.F9M1->SetText("old");
                // L is flipped on and then off. Each flip asks while no name is registered, which
                // gives two records, and none are made once a name is registered.
                t.act(f);
                EXPECT_EQ(f.Title.Switches[SW_L], on);
                EXPECT_EQ(f.Label8->Transparent(), !on);
            }
            EXPECT_EQ(memoAtShow, (registered ? std::vector<std::string>{} : std::vector<std::string>{"", ""}));
            // The handler is removed because it refers to the dialog, which ends with this
            // iteration.
            vtest::SetModalHandler(nullptr);
        }
    }
}

TEST_F(TitleTest, SwitchLabelsFlipTheSwitchOfTheirTag) {
    struct Row {
        TLabel* TForm2::*label;
        int sw;
    } rows[] = {{&TForm2::Label6, SW_R}, {&TForm2::Label7, SW_C},  {&TForm2::Label2, SW_S},
                {&TForm2::Label9, SW_K}, {&TForm2::Label10, SW_B}, {&TForm2::Label11, SW_T}};
    TForm2& f = Ready();
    // The clicks go through the bound OnClick, which also checks that each label is bound to the
    // tag handler and carries its switch's Tag.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sw);
        (f.*r.label)->Click();
        EXPECT_EQ(SwitchesOn(), std::vector<int>{r.sw});
        EXPECT_FALSE((f.*r.label)->Transparent());
        (f.*r.label)->Click();
        EXPECT_EQ(SwitchesOn(), std::vector<int>{});
        EXPECT_TRUE((f.*r.label)->Transparent());
    }
    // The switch-label handler knows no switch by LICENCE's tag.
    f.Label6Click(f.Label8);
    EXPECT_EQ(SwitchesOn(), std::vector<int>{});
}

TEST_F(TitleTest, SideLabels) {
    TForm2& f = Ready();
    f.Label49->Click();  // "SPC" with the info pages closed
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.F6Panel});

    Only(f.Panel1);
    f.Label47->Click();  // "情報"
    EXPECT_EQ(f.Title.InfoPage, 1);
    EXPECT_TRUE(f.Panel6->Visible());

    // Press feedback: the left button shows the title's white, any release hides it.
    for (TLabel* l : {f.Label47, f.Label48, f.Label49}) {
        SCOPED_TRACE(l->Name());
        // A right press changes nothing, a left press shows the white background, and a right
        // release alone is enough to restore transparency.
        l->MouseDown(mbRight, 0, 1, 1);
        EXPECT_TRUE(l->Transparent());
        l->MouseDown(mbLeft, 0, 1, 1);
        EXPECT_FALSE(l->Transparent());
        EXPECT_EQ(l->Color(), clWhite);
        l->MouseUp(mbRight, 0, 1, 1);
        EXPECT_TRUE(l->Transparent());
    }
    // The settings and explanations labels have no press feedback.
    for (TLabel* l : {f.Label50, f.Label51}) {
        l->MouseDown(mbLeft, 0, 1, 1);
        EXPECT_TRUE(l->Transparent()) << l->Name();
    }
}

// The info pages cover the side labels. A click where "SPC" lies under a
// page turns it, whatever part of the page takes the click; at the places
// of the other side labels the pages take clicks and do nothing.
TEST_F(TitleTest, ClicksWhereTheSideLabelsLieUnderTheInfoPages) {
    // The part of the open pages that a click at the point (on the title
    // screen) reaches: the last made of the shown ones there.
    auto partAt = [](TForm2& f, int x, int y) -> TControl* {
        // The point is moved into Panel6's pixels, and then its parts are searched from last to
        // first. The first visible part that contains the point is returned, or Panel6 itself if
        // there is none.
        x -= f.Panel6->Left(), y -= f.Panel6->Top();
        const std::vector<TControl*>& parts = f.Panel6->Controls();
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            TControl* c = *it;
            if (c->Visible() && x >= c->Left() && x < c->Left() + c->Width() && y >= c->Top() &&
                y < c->Top() + c->Height())
                return c;
        }
        return f.Panel6;
    };
    auto clickAt = [&](TForm2& f, TControl* c, int x, int y) {
        // The point is moved into c's own pixels by taking off the offsets of c and of each parent
        // up to the title screen, which undoes what OnPlaceOf adds back.
        for (TControl* p = c; p != f.Panel1; p = p->Parent()) x -= p->Left(), y -= p->Top();
        c->MouseDown(mbLeft, 0, x, y);
        c->Click();
        c->MouseUp(mbLeft, 0, x, y);
        Application->ProcessMessages();  // a synthesized key would come now
    };
    struct Row {
        TLabel* TForm2::*label;
        bool turns;
    } rows[] = {{&TForm2::Label48, false}, {&TForm2::Label49, true}, {&TForm2::Label50, false},
                {&TForm2::Label47, false}, {&TForm2::Label51, false}};
    // Every page is tested at normal size and at 960 by 600, with a click at the centre of each
    // side label.
    for (bool twice : {false, true})
        for (int page = 1; page <= 4; ++page)
            for (const Row& r : rows) {
                program_.ResetSeams();
                TForm2& f = Ready();
                if (twice) f.SetClientSize(960, 600);
                TLabel* label = f.*r.label;
                SCOPED_TRACE(testing::Message() << label->Name() << " on page " << page << (twice ? " at 200%" : ""));
                Press(f, 'i');
                for (int p = 1; p < page; ++p) Press(f, 'q');
                ASSERT_EQ(f.Title.InfoPage, page);
                const int x = label->Left() + label->Width() / 2, y = label->Top() + label->Height() / 2;
                TControl* part = partAt(f, x, y);
                // Label12 keeps its own SPC handler, so a click that landed on it would not test
                // the page handler.
                ASSERT_NE(part, f.Label12);
                // Label49Click resets the idle counter, so a 7 that stays shows that it did not
                // run.
                f.Heartbeat.IdleCounter = 7;
                clickAt(f, part, x, y);
                // From page 4 a turn closes the pages, since (4 + 1) % 5 = 0.
                EXPECT_EQ(f.Title.InfoPage, r.turns ? (page + 1) % 5 : page) << "clicked on " << part->Name();
                EXPECT_EQ(f.Heartbeat.IdleCounter, r.turns ? 0 : 7);
                // These checks show that nothing else reacted: no screen opened, no quit question
                // came from the ESC place and no explanations appeared from 説明's place.
                EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
                EXPECT_EQ(vtest::ShownBoxes().size(), 0u);
                EXPECT_EQ(f.Title.ExplanationsShown, 0);
            }
    // Pressed elsewhere on the page, a click turns nothing.
    TForm2& f = Ready();
    Press(f, 'i');
    // The click lands 40 pixels right of SPC, at its top. The press is not at the SPC place, so
    // the click is ignored.
    clickAt(f, f.Panel6, f.Label49->Left() + f.Label49->Width() + 40, f.Label49->Top());
    EXPECT_EQ(f.Title.InfoPage, 1);
}

TEST_F(TitleTest, ExplanationsToggleWithF1AndTheLabel) {
    TForm2& f = Ready();
    const std::vector<TLabel*> explanations = {
        f.Label3,  f.Label14, f.Label15, f.Label16, f.Label17, f.Label18, f.Label19, f.Label20, f.Label23, f.Label26, f.Label27,
        f.Label28, f.Label31, f.Label32, f.Label33, f.Label34, f.Label35, f.Label36, f.Label37, f.Label38, f.Label40};
    struct Step {
        const char* name;
        void (*act)(TForm2&);
        bool shown;
    } steps[] = {
        {"F1", [](TForm2& x) { x.DispatchKeyUp(VK_F1, 0); }, true},
        {"F1 again", [](TForm2& x) { x.DispatchKeyUp(VK_F1, 0); }, false},
        {"説明", [](TForm2& x) { x.Label51->Click(); }, true},
        {"説明 again", [](TForm2& x) { x.Label51->Click(); }, false},
    };
    // F1 goes through the key-release route and the label through its click, but both call the
    // same toggle, so each pair of steps returns to hidden.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(f);
        EXPECT_EQ(f.Title.ExplanationsShown, s.shown);
        for (TLabel* l : explanations) EXPECT_EQ(l->Visible(), s.shown) << l->Name();
        EXPECT_EQ(f.Label51->Transparent(), !s.shown);
        EXPECT_EQ(f.Label51->Font().Color(), s.shown ? clBlack : clGreen);
        EXPECT_EQ(f.Label51->Color(), clYellow) << "its background while shown";
    }
}

TEST_F(TitleTest, HelpRequestNamesTheHelpFileBesideTheProgram) {
    TForm2& f = Ready();
    const std::string help = ChangeFileExt(Application->ExeName(), ".hlp");
    // The F10 release and the Panel4 click each ask for help with the same file, which gives two
    // recorded requests.
    f.DispatchKeyUp(VK_F10, 0);
    f.Panel4->Click();
    EXPECT_EQ(vtest::HelpRequests(), (std::vector<std::string>{help, help}));
    EXPECT_EQ(Application->HelpFile, help);
}

}  // namespace
