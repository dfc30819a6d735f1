// The main window's layout: every component with its place, look and
// design-time content. Positions are for the 480 x 300 design size; layout
// scaling takes them from here.
#include <string>

#include "platform/component_builder.h"
#include "platform/text.h"
#include "trainer/builtin_pictures.h"
#include "trainer/form2_components.h"

namespace {
// Each screen panel is 482 x 302, two pixels over the 480 x 300 design client area, and the
// curtain image takes the same size. The font heights are negative, which by the usual Windows
// font convention means a character height in pixels rather than a cell height.
constexpr int kScreenW = 482, kScreenH = 302;
constexpr int kFixed12 = -12, kFixed16 = -16;
}  // namespace

// The layout's own conventions on top of the component builder: texts in
// the fixed face at a pixel height, labels sized to their captions.
class LayoutBuilder : public ComponentBuilder {
public:
    using ComponentBuilder::ComponentBuilder;

    // An auto-sized label: font first, so the size follows the caption.
    TLabel* Label(TControl* parent, const char* name, int left, int top, const std::string& caption, TColor color,
                  int fontHeight = kFixed12) const {
        // Font height and colour are set before the caption so that auto-sizing measures the
        // caption in its final face. SetBounds then reuses the measured Width and Height, so only
        // the position changes.
        TLabel* l = Make<TLabel>(parent, name);
        l->Font().SetHeight(fontHeight);
        l->Font().SetColor(color);
        l->SetCaption(caption);
        l->SetBounds(left, top, l->Width(), l->Height());
        return l;
    }

    // A label with a fixed box.
    TLabel* BoxLabel(TControl* parent, const char* name, int left, int top, int width, int height,
                     const std::string& caption, TColor color, int fontHeight = kFixed12) const {
        TLabel* l = Make<TLabel>(parent, name);
        // Auto-size is turned off before the caption is set, so the caption cannot resize the box
        // and the given width and height stand. The top-10 rows use this for their fixed 312 x 14
        // boxes.
        l->SetAutoSize(false);
        l->Font().SetHeight(fontHeight);
        l->Font().SetColor(color);
        l->SetCaption(caption);
        l->SetBounds(left, top, width, height);
        return l;
    }

    // Bounds come first, then colours and font, and the caption last; the caller passes the
    // background and text colours separately.
    TPanel* Panel(TControl* parent, const char* name, int left, int top, int width, int height,
                  const std::string& caption, TColor color, TColor fontColor, int fontHeight = kFixed12) const {
        TPanel* p = Make<TPanel>(parent, name);
        p->SetBounds(left, top, width, height);
        p->SetColor(color);
        p->Font().SetHeight(fontHeight);
        p->Font().SetColor(fontColor);
        p->SetCaption(caption);
        return p;
    }

    // Stretch is on, so a bitmap drawn at design size fills the image at whatever size layout
    // scaling later gives it.
    TImage* Image(TControl* parent, const char* name, int left, int top, int width, int height) const {
        TImage* i = Make<TImage>(parent, name);
        i->SetBounds(left, top, width, height);
        i->SetStretch(true);
        return i;
    }
};

namespace {

// Forwards to the builder's static Hint, so free functions here can set hints without a builder
// instance.
void Hint(TControl* c, const std::string& hint) { ComponentBuilder::Hint(c, hint); }

// Places a label so that its right edge stands `gap` pixels left of x.
void RightAlignTo(TLabel* l, int x, int gap = 4) { l->SetLeft(x - gap - l->Width()); }
// Centres a control horizontally in a width.
void CentreIn(TControl* c, int width) { c->SetLeft((width - c->Width()) / 2); }

// An explanation label of the title screen: hidden until F1 or "説明".
TLabel* Explanation(const LayoutBuilder& b, TControl* parent, const char* name, int left, int top, const std::string& caption) {
    // Every explanation is black text on a yellow ground and is created hidden, so the title shows
    // none of them until they are turned on.
    TLabel* l = b.Label(parent, name, left, top, caption, clBlack);
    l->SetColor(clYellow);
    l->SetVisible(false);
    return l;
}

// Creates one panel for each entry of kKeyPlaces and names it prefix plus the key's name, for
// example "P_" for the practice keyboard. The tag marks which keyboard a key belongs to: 10000 for
// practice and 30000 for lessons. keys[i] is stored at the same index as kKeyPlaces[i], so the key
// methods can find a panel by table index.
void BuildKeyboard(const LayoutBuilder& b, TPanel* container, const char* prefix, int tag, bool lesson, TPanel** keys) {
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyPlace& k = kKeyPlaces[i];
        const std::string name = std::string(prefix) + k.name;
        TPanel* p = b.Make<TPanel>(container, name.c_str());
        p->SetBounds(k.left, k.top, k.width, k.height);
        p->SetTag(tag);
        p->SetColor(clBlack);
        p->Font().SetName(JapaneseFixedFontName());
        // Width 41 is the only test for the shift-key style. Those keys get the 12-pixel silver
        // legend, and every other key gets a 21-pixel white legend.
        const bool shift = k.width == 41;
        if (shift) {
            p->Font().SetHeight(kFixed12);
            p->Font().SetColor(clSilver);
        } else {
            p->Font().SetHeight(-21);
            p->Font().SetColor(clWhite);
        }
        // The lesson keyboard takes each legend from LessonKeyLegend(i) by table index, while the
        // practice keyboard uses the table's own legend.
        p->SetCaption(lesson ? LessonKeyLegend(i) : k.legend);
        keys[i] = p;
    }
}
}  // namespace

// The order is form properties, then timers, then the ten screen panels, then each screen's
// children. The screens have to exist before their builders run because every child is parented
// onto one of them, and creation order sets z order.
void Form2Components::BuildLayout(TForm& form) {
    const LayoutBuilder b(form);

    // The form first: children take its font.
    form.SetColor(clBlack);
    // The face and height are set on the form before any child exists, so controls that take the
    // parent font start in the fixed face.
    form.Font().SetName(JapaneseFixedFontName());
    form.Font().SetHeight(kFixed12);
    form.SetPosition(poScreenCenter);
    // This is the design-time client size only: StartUp later sets the client area to 480 x 300
    // and records that as the scaling base.
    form.SetClientSize(794, 561);
    // KeyPreview makes the form's key events fire before the focused control's, which is what lets
    // FormKeyPress, FormKeyDown and FormKeyUp route every key by the visible screen.
    form.SetKeyPreview(true);
    form.SetCaption("F2 opn VRNQX32");

    // Intervals: 50 ms heartbeat, 100 ms practice clock and lesson timer, 1000 ms curtain. StartUp
    // turns Timer1 on as its last step and disables F8T1 until a session ends.
    Timer1 = b.Timer("Timer1", 50, false);
    F1T1 = b.Timer("F1T1", 100, false);
    FLT1 = b.Timer("FLT1", 100, false);
    F8T1 = b.Timer("F8T1", 1000, true);

    // Screens: cascaded over the design window, moved to (0, 0) at start-up.
    int cascade = 0;
    // Each call moves the panel 32 pixels right and 24 down from the previous one, so at design
    // time the screens cascade. For example, F1Panel (second) sits at (32, 24) and Panel11 (tenth)
    // at (288, 216). Only the first, Panel1, starts visible. PrepareScreens moves every screen to
    // (0, 0) at start-up.
    auto screen = [&](const char* name, TColor color) {
        TPanel* p = b.Panel(&form, name, cascade * 32, cascade * 24, kScreenW, kScreenH, "", color, clWindowText);
        p->SetBevelOuter(bvRaised);
        p->SetVisible(cascade == 0);
        ++cascade;
        return p;
    };
    Panel1 = screen("Panel1", clWhite);
    // The title keeps no bevel. PrepareScreens also sets every screen's outer bevel to none at
    // start-up, so the raised and lowered bevels given here last only until then.
    Panel1->SetBevelOuter(bvNone);
    F1Panel = screen("F1Panel", clBlack);
    F4Panel = screen("F4Panel", clBlack);
    F5Panel = screen("F5Panel", clBlack);
    F6Panel = screen("F6Panel", clBlack);
    F7Panel = screen("F7Panel", clBlack);
    F8Panel = screen("F8Panel", clBlack);
    LmPanel = screen("LmPanel", clBtnFace);
    // The certification screen alone is 490 pixels wide, eight more than the others.
    LmPanel->SetWidth(490);
    FLPanel = screen("FLPanel", clBlack);
    Panel11 = screen("Panel11", clBtnFace);
    Panel11->SetBevelOuter(bvLowered);

    // Each builder adds children only to its own screen panel. The order between builders
    // therefore does not change z order inside a screen; the order of calls inside each builder
    // does.
    BuildTitleScreen(b);
    BuildPracticeScreen(b);
    BuildModeSelectScreen(b);
    BuildCurtainScreen(b);
    BuildNameEntryScreen(b);
    BuildTop10Screen(b);
    BuildCertificationScreen(b);
    BuildLessonScreen(b);
    BuildAboutScreen(b);
    BuildSettingsScreen(b);
}

void Form2Components::BuildTitleScreen(const LayoutBuilder& b) {
    // The title bitmap is created at the picture's built-in size and drawn once here.
    // LoadBackgroundPicture may later replace it from a file beside the executable.
    Image3 = b.Image(Panel1, "Image3", 0, 0, pictures::kTitleW, pictures::kTitleH);
    pictures::DrawTitlePicture(*Image3->Picture()->CreateBitmap(pictures::kTitleW, pictures::kTitleH));

    Image2 = b.Image(Panel1, "Image2", 190, 16, pictures::kLogoSize, pictures::kLogoSize);
    pictures::DrawLogo(*Image2->Picture()->CreateBitmap(pictures::kLogoSize, pictures::kLogoSize));

    // Created hidden, and HideTitleForSplash hides it again, so the help panel never shows during
    // the splash.
    Panel4 = b.Panel(Panel1, "Panel4", 4, 4, 20, 20, "?", clBtnFace, clBlack);
    Hint(Panel4, J("説明書(F10 key)"));
    Panel4->SetVisible(false);

    SpeedButton2 = b.Make<TSpeedButton>(Panel1, "SpeedButton2");
    // The button lies inside the title picture's frame. Label40 is then right-aligned against its
    // left edge.
    SpeedButton2->SetBounds(446, 10, 24, 22);  // inside the title picture's frame
    SpeedButton2->Glyph()->SetSize(pictures::kGlyphSize, pictures::kGlyphSize);
    pictures::DrawFullSizeGlyph(*SpeedButton2->Glyph());
    Hint(SpeedButton2, "100%(F9 key)");
    Label40 = Explanation(b, Panel1, "Label40", 0, 15, J("画面標準大→"));
    // RightAlignTo uses the auto-sized width, so it must come after the caption is set. For
    // example, with a width of 84 the label's left edge is 446 - 4 - 84 = 358.
    RightAlignTo(Label40, SpeedButton2->Left());

    Image4 = b.Image(Panel1, "Image4", 453, 38, pictures::kNoSaveW, pictures::kNoSaveH);
    pictures::DrawNoSaveMark(*Image4->Picture()->CreateBitmap(pictures::kNoSaveW, pictures::kNoSaveH));
    Hint(Image4, J("データは保存不可"));
    Label27 = Explanation(b, Panel1, "Label27", 0, 40, J("Ｒ 表示時保存不可→"));
    // Same alignment against the no-save mark at x 453. The mark and its note sit just under the
    // 100% button.
    RightAlignTo(Label27, Image4->Left());

    // Side labels, a column at the left edge. The info pages cover them;
    // a click at the place of "SPC" still turns the pages (title.cpp).
    auto side = [&](const char* name, int top, const char* utf8, TColor color, const char* hint) {
        // The side labels use the 16-pixel face. A white ground on a transparent label stays
        // invisible until transparency is turned off.
        TLabel* l = b.Label(Panel1, name, 4, top, J(utf8), color, kFixed16);
        l->SetColor(clWhite);  // shows while the label is pressed
        l->SetTransparent(true);
        Hint(l, J(hint));
        return l;
    };
    Label48 = side("Label48", 36, "ESC", clRed, "終了ボタン");
    Label49 = side("Label49", 64, "SPC", clBlue, "Space Keyと同じ");
    Label50 = side("Label50", 92, "設定", clPurple, "設定変更(F2 key)");
    Label47 = side("Label47", 120, "情報", clTeal, "内部情報を表示します");
    Label51 = side("Label51", 148, "説明", clGreen, "簡易説明表示(F1 key)");
    // After the loop-free calls above, only Label51 has its ground changed to yellow, matching the
    // explanations it shows.
    Label51->SetColor(clYellow);  // its colour while the explanations show
    // rightOf measures each side label's auto-sized width, so the "←" notes start 4 pixels past
    // the label they point at.
    auto rightOf = [](TControl* c) { return c->Left() + c->Width() + 4; };
    Label3 = Explanation(b, Panel1, "Label3", rightOf(Label48), 38, J("←EXIT?"));
    Label14 = Explanation(b, Panel1, "Label14", rightOf(Label49), 66, J("←space keyと同じ"));
    Label15 = Explanation(b, Panel1, "Label15", rightOf(Label50), 94, J("←内部設定の変更"));

    // Star display and its note, right of the logo.
    Label45 = b.Label(Panel1, "Label45", 300, 90, J("★☆"), clRed, kFixed16);
    // The note sits 18 pixels below the star display; StartUp clears the star display's caption.
    Label28 = Explanation(b, Panel1, "Label28", 300, 108, "***********");

    // Switch labels in a column; "→" notes to their left, "←" notes to
    // their right. Each starts transparent with silver text (switch off).
    struct Switch {
        // Each switch row holds the address of its label field and of both note fields, so the
        // loop below can create the controls and store them into the right members.
        TLabel** label;
        const char* name;
        const char* caption;
        int tag;
        TColor onColor;
        TLabel** left;
        const char* leftName;
        const char* leftText;
        TLabel** right;
        const char* rightName;
        const char* rightText;
    };
    // Seven rows, one per switch letter R C S K L B T. Each tag equals the row index, 0 to 6.
    const Switch switches[] = {
        {&Label6, "Label6", "REVERSE", 0, clSilver, &Label31, "Label31", "キーボード表示反転→", &Label16, "Label16",
         "← R ｷｰかclickで ON"},
        {&Label7, "Label7", "CHKMODE", 1, clAqua, &Label32, "Label32", "MISSｷｰ表示→", &Label17, "Label17",
         "← C ｷｰかclickで ON"},
        {&Label2, "Label2", "SCS OFF", 2, clBlue, &Label33, "Label33", "DOS版の機能で非作動→", &Label18, "Label18",
         "← S ｷｰかclickで ON"},
        {&Label9, "Label9", "KEY OFF", 3, clFuchsia, &Label34, "Label34", "キーボード非表示→", &Label19, "Label19",
         "← K ｷｰかclickで ON"},
        {&Label8, "Label8", "LICENCE", 4, clRed, &Label35, "Label35", "認定級に挑戦→", &Label20, "Label20",
         "← L ｷｰかclickで ON"},
        {&Label10, "Label10", "B/S OFF", 5, clLime, &Label36, "Label36", "大文字小文字区別無→", &Label23, "Label23",
         "← B ｷｰかclickで ON"},
        {&Label11, "Label11", "Typ/sec", 6, clYellow, &Label37, "Label37", "1秒に押すキー数表示→", &Label26,
         "Label26", "← T ｷｰかclickで ON"},
    };
    // Rows are 18 pixels apart from 124, so the seventh row, index 6, sits at 124 + 6 * 18 = 232.
    constexpr int kSwitchLeft = 232, kSwitchTop = 124, kSwitchPitch = 18;
    for (int i = 0; i < 7; ++i) {
        const Switch& s = switches[i];
        const int top = kSwitchTop + i * kSwitchPitch;
        // The label starts with silver text. Its on-colour is stored as the ground colour, which
        // the transparent flag keeps from showing.
        TLabel* l = b.Label(Panel1, s.name, kSwitchLeft, top, s.caption, clSilver, kFixed16);
        l->SetTag(s.tag);
        l->SetColor(s.onColor);
        l->SetTransparent(true);
        *s.label = l;
        *s.left = Explanation(b, Panel1, s.leftName, 0, top + 2, J(s.leftText));
        RightAlignTo(*s.left, kSwitchLeft);
        *s.right = Explanation(b, Panel1, s.rightName, kSwitchLeft + l->Width() + 4, top + 2, J(s.rightText));
    }

    // This caption is a placeholder: StartUp replaces it with the list of keys before the label
    // can be shown.
    Label38 = Explanation(b, Panel1, "Label38", 8, 180, "Label38");

    // Centred in the 480-pixel design width: left = (480 - prompt width) / 2.
    Image1 = b.Image(Panel1, "Image1", (480 - pictures::kPromptW) / 2, 258, pictures::kPromptW, pictures::kPromptH);
    pictures::DrawSpacePrompt(*Image1->Picture()->CreateBitmap(pictures::kPromptW, pictures::kPromptH));

    // Version labels (V key) above the credits, counters along the bottom.
    Label4 = b.Label(Panel1, "Label4", 396, 256, "ver ...", clNavy);
    Label4->SetVisible(false);
    // Same build-date caption that FormCreate sets again. Both version labels start hidden and the
    // V key shows them.
    Label5 = b.Label(Panel1, "Label5", 396, 270, "<20210714p>", clNavy);
    Label5->SetVisible(false);
    // Right-justified: the fallback dictionary's credits line that replaces
    // it at start-up ends at the same edge.
    Label1 = b.Label(Panel1, "Label1", 0, 284, "(C) VRNQX32 project", clNavy);
    // The left edge is set from the measured width so the right edge stands at 476. For example, a
    // width of 114 gives left 362.
    Label1->SetAlignment(taRightJustify);
    Label1->SetLeft(476 - Label1->Width());
    // The four counters share the credits row at y 284 and start with zero-filled placeholder
    // captions.
    Label21 = b.Label(Panel1, "Label21", 4, 284, "00000", clBlue);
    Label24 = b.Label(Panel1, "Label24", 40, 284, "00000", clBlack);
    Label25 = b.Label(Panel1, "Label25", 76, 284, "000:00.00s", clBlack);
    Label22 = b.Label(Panel1, "Label22", 146, 284, "2021/07/14(Wed) 12:00.00s", clBlack);

    // Info pages, above every other title control.
    Panel6 = b.Panel(Panel1, "Panel6", 6, 0, 468, 300, "", clBlack, clWhite);
    Panel6->SetBevelOuter(bvNone);
    Panel6->SetVisible(false);
    Image5 = b.Image(Panel6, "Image5", 77, 8, 313, 249);
    Panel7 = b.Panel(Panel6, "Panel7", 8, 6, 452, 42, "", clBlack, clWhite);
    Panel7->SetBevelOuter(bvNone);
    Label13 = b.Label(Panel7, "Label13", 8, 4, "Miss shot key.", clAqua);
    Label29 = b.Label(Panel7, "Label29", 8, 22, "(MAX 255(65535)key count.)", clRed);
    Image6 = b.Image(Panel6, "Image6", 3, 52, 462, 140);
    Image7 = b.Image(Panel6, "Image7", 9, 52, 450, 156);
    Image8 = b.Image(Panel6, "Image8", 146, 40, 176, 144);
    Panel8 = b.Panel(Panel6, "Panel8", 110, 192, 248, 24, J("< 未登録 >"), clBlack, clWhite);
    Panel8->SetShowAccelChar(false);  // the registered name, as typed
    // Every page part except Image5 starts hidden, so opening Panel6 shows the statistics image
    // first.
    for (TControl* c : std::initializer_list<TControl*>{Panel7, Image6, Image7, Image8, Panel8}) c->SetVisible(false);
    Label12 = b.Label(Panel6, "Label12", 0, 276, J("どれかキーを押してください"), clWhite);
    Label12->SetColor(clBlack);
    // Centred in the info panel's 468 pixels, not in the design width.
    CentreIn(Label12, Panel6->Width());
}

// The array size of 20 must match the number of entries. Panel4 and Label3 are not in it;
// HideTitleForSplash hides them separately.
std::array<TControl*, 20> Form2Components::RevealedTitleControls() const {
    return {Image1,  Label1,  Label6,  Label7,  Label2,  Label8,  Label9,  Label10, Label11, Label21,
            Label24, Label25, Label22, Label45, Label47, Label48, Label49, Label50, Label51, SpeedButton2};
}

void Form2Components::BuildPracticeScreen(const LayoutBuilder& b) {
    // The header row pairs each 16-pixel caption with a value label whose zero-filled caption
    // fixes its measured width.
    F1L1 = b.Label(F1Panel, "F1L1", 8, 6, "TIME:", clAqua, kFixed16);
    F1L2 = b.Label(F1Panel, "F1L2", 50, 6, "030.0", clWhite, kFixed16);
    F1L3 = b.Label(F1Panel, "F1L3", 108, 6, "SCORE:", clAqua, kFixed16);
    F1L4 = b.Label(F1Panel, "F1L4", 160, 6, "00000", clWhite, kFixed16);
    F1L5 = b.Label(F1Panel, "F1L5", 216, 6, "GOOD:", clAqua, kFixed16);
    F1L6 = b.Label(F1Panel, "F1L6", 260, 6, "0", clWhite, kFixed16);
    F1L7 = b.Label(F1Panel, "F1L7", 316, 6, "MISS:", clAqua, kFixed16);
    F1L8 = b.Label(F1Panel, "F1L8", 360, 6, "0", clWhite, kFixed16);
    F1P50 = b.Panel(F1Panel, "F1P50", 420, 4, 52, 20, "[ESC]", clBlack, clYellow);
    Hint(F1P50, J("中止後得点表へ"));

    // Practice-screen copies of the title's counters, in the 12-pixel face on row 30; F1L23 is the
    // key-rate label that F3 toggles.
    F1L21 = b.Label(F1Panel, "F1L21", 8, 30, "00000", clAqua);
    F1L24 = b.Label(F1Panel, "F1L24", 48, 30, "00000", clSilver);
    F1L25 = b.Label(F1Panel, "F1L25", 88, 30, "000:00.00s", clSilver);
    F1L22 = b.Label(F1Panel, "F1L22", 160, 30, "2021/07/14(Wed) 12:00.00s", clSilver);
    F1L23 = b.Label(F1Panel, "F1L23", 400, 30, " 0.000 k/s", clYellow);

    // The display window; the cursor overlay sits exactly on it and shows
    // the character to type in white.
    F1L9 = b.Label(F1Panel, "F1L9", 196, 62, "     abcdef", clFuchsia, kFixed16);
    // The overlay's caption is the first six characters of the window's caption, so its white "a"
    // covers the pink one at index 5. StartUp places it on F1L9 again.
    F1L15 = b.Label(F1Panel, "F1L15", F1L9->Left(), F1L9->Top(), "     a", clWhite, kFixed16);
    F1L15->SetTransparent(true);
    // The practice text shows as it is: a "&" in it is a character to type.
    for (TLabel* l : {F1L9, F1L15}) l->SetShowAccelChar(false);
    // Under the sixth character (index 5) of the window.
    F1L10 = b.Label(F1Panel, "F1L10", 0, 80, J("＾"), clYellow);
    // 5 * 8 is five 8-pixel cells of the 16-pixel face, and + 4 is half a cell. The caret is then
    // moved left by half its own width, so with F1L9 at 196 its centre lands at 240.
    F1L10->SetLeft(F1L9->Left() + 5 * 8 + 4 - F1L10->Width() / 2);

    // Same bounds as the lid F1P1, which is created after it and so lies on top. F4 toggles the
    // lid's visibility.
    F1P3 = b.Panel(F1Panel, "F1P3", 8, 116, 465, 178, "", clBlack, clWhite);
    F1P3->SetBevelOuter(bvNone);
    BuildKeyboard(b, F1P3, "P_", 10000, false, PracticeKeys);

    F1P1 = b.Panel(F1Panel, "F1P1", 8, 116, 465, 178, J("ふた"), clBlack, clWhite);
    F1P2 = b.Panel(F1P1, "F1P2", 124, 12, 160, 20, "TIME  SCORE  HSCORE", clNavy, clWhite, kFixed16);
    F1P2->SetAlignment(taLeftJustify);
    F1P2->SetBevelOuter(bvNone);
    TLabel** lines[] = {&F1L16, &F1L17, &F1L18, &F1L19, &F1L20};
    const char* lineNames[] = {"F1L16", "F1L17", "F1L18", "F1L19", "F1L20"};
    // Five history lines inside the lid, 20 pixels apart from y 40 to y 120, each starting with a
    // one-space caption.
    for (int i = 0; i < 5; ++i) *lines[i] = b.Label(F1P1, lineNames[i], 124, 40 + 20 * i, " ", clWhite, kFixed16);
    // Sits below the history lines at y 146, inside the lid.
    Label39 = b.Label(F1P1, "Label39", 124, 146, "No. 1 ### TOP ###", clRed, kFixed16);
}

void Form2Components::BuildModeSelectScreen(const LayoutBuilder& b) {
    struct Mode {
        TLabel** label;
        const char* name;
        const char* caption;
        TColor color;
    };
    // Eight rows. Tags follow row order rather than the digit shown, so "[0]" gets tag 7.
    const Mode modes[] = {
        {&F6L11, "F6L11", "[1] Key to ABC mode.", clYellow}, {&F6L12, "F6L12", "[2] Key to QUZ mode.", clLime},
        {&F6L13, "F6L13", "[3] Key to RND mode.", clAqua},   {&F6L14, "F6L14", "[4] Key to ZYX mode.", clFuchsia},
        {&F6L15, "F6L15", "[5] Key to ｱｲｳ mode.", clYellow}, {&F6L16, "F6L16", "[6] Key to ﾇﾎﾗ mode.", clLime},
        {&F6L17, "F6L17", "[7] Key to ｴﾗｲ mode.", clAqua},   {&F6L5, "F6L5", "[0] Key to ... mode.", clFuchsia},
    };
    // Rows are 24 pixels apart, from y 20 to y 188.
    for (int i = 0; i < 8; ++i) {
        *modes[i].label = b.Label(F6Panel, modes[i].name, 24, 20 + 24 * i, J(modes[i].caption), modes[i].color, kFixed16);
        (*modes[i].label)->SetTag(i);
    }
    F6L1 = b.Label(F6Panel, "F6L1", 300, 24, J("―"), clWhite, kFixed16);
    // Mode indicator, initially "[ ABC ]". StartUp sets its text colour to yellow again.
    F6P3 = b.Panel(F6Panel, "F6P3", 324, 18, 120, 28, "[ ABC ]", clBlack, clYellow, kFixed16);
    Hint(F6P3, J("ここで押すとモード変更"));
    F6P6 = b.Panel(F6Panel, "F6P6", 324, 54, 56, 24, "TIME", clBlack, clAqua, kFixed16);
    // The length panel's " 30s" caption is set again by StartUp.
    F6P2 = b.Panel(F6Panel, "F6P2", 384, 54, 60, 24, " 30s", clBlack, clWhite, kFixed16);
    Hint(F6P2, J("30,60,120が選べます"));
    F6L19 = b.Label(F6Panel, "F6L19", 300, 86, J("SPACE Keyを押すと時間を変更"), clWhite);
    F6L18 = b.Label(F6Panel, "F6L18", 24, 220, J("数値キーを押すとスタートします."), clWhite);
    F6L20 = b.Label(F6Panel, "F6L20", 24, 242, J("[Enter] で前回と同じモードスタート(TABで変更可)."), clAqua);
    F6L3 = b.Label(F6Panel, "F6L3", 24, 264, "[ESC] : TITLE", clYellow);
}

void Form2Components::BuildCurtainScreen(const LayoutBuilder& b) {
    // The curtain image covers the whole 482 x 302 screen. Its bitmap is drawn lazily by
    // DrawCurtainPicture.
    F8I1 = b.Image(F8Panel, "F8I1", 0, 0, kScreenW, kScreenH);
}

void Form2Components::BuildNameEntryScreen(const LayoutBuilder& b) {
    F7L3 = b.Label(F7Panel, "F7L3", 60, 60, J("１０位以内に入りました."), clWhite, kFixed16);
    F7L1 = b.Label(F7Panel, "F7L1", 60, 110, "No.", clWhite, kFixed16);
    F7L6 = b.Label(F7Panel, "F7L6", 88, 110, "10", clWhite, kFixed16);
    F7L2 = b.Label(F7Panel, "F7L2", 112, 110, J("名前(10asc)"), clWhite, kFixed16);
    F7M1 = b.Make<TMemo>(F7Panel, "F7M1");
    // The memo is placed 8 pixels right of F7L2's measured width, so that label has to be built
    // first.
    F7M1->SetBounds(F7L2->Left() + F7L2->Width() + 8, 106, 100, 24);
    F7M1->SetColor(clBlack);
    F7M1->Font().SetHeight(kFixed16);
    F7M1->Font().SetColor(clLime);
    F7M1->SetBorderNone(true);
    F7M1->SetWordWrap(false);
    F7M1->SetWantReturns(false);
    F7M1->SetScrollBars(ssNone);
    // Ten characters at most, matching the ten-byte names in the tables.
    F7M1->SetMaxLength(10);
    F7L4 = b.Label(F7Panel, "F7L4", 60, 150, J("あなたのお名前は?(keyboard入力)"), clYellow, kFixed16);
    F7L5 = b.Label(F7Panel, "F7L5", 60, 192, J("Enter key:次へ."), clAqua, kFixed16);
    // Placed 12 pixels right of the Enter prompt's measured width.
    F7P1 = b.Panel(F7Panel, "F7P1", F7L5->Left() + F7L5->Width() + 12, 188, 80, 24, "[Enter]", clBlack, clRed,
                   kFixed16);
}

void Form2Components::BuildTop10Screen(const LayoutBuilder& b) {
    F4L13 = b.Label(F4Panel, "F4L13", 8, 6, "VRNQX  TOP 10", clRed, kFixed16);
    F4L14 = b.Label(F4Panel, "F4L14", 128, 6, "ABC( 30s)", clYellow, kFixed16);

    // 52-character rows of the 12-pixel face: 312 pixels, centred.
    constexpr int kRowLeft = (480 - 52 * 6) / 2, kCol = 6;
    F4P2 = b.Panel(F4Panel, "F4P2", 0, 28, 480, 226, "", clBlack, clWhite);
    F4P2->SetBevelOuter(bvNone);
    F4L15 = b.Label(F4P2, "F4L15", kRowLeft, 2, "class rank  - NAME -   SCORE   GOOD    MISS    key/s", clFuchsia);
    TLabel** rows[] = {&c_no1, &c_no2, &c_no3, &c_no4, &c_no5, &c_no6, &c_no7, &c_no8, &c_no9, &c_no10};
    const char* rowNames[] = {"c_no1", "c_no2", "c_no3", "c_no4", "c_no5",
                              "c_no6", "c_no7", "c_no8", "c_no9", "c_no10"};
    for (int i = 0; i < 10; ++i) {
        *rows[i] = b.BoxLabel(F4P2, rowNames[i], kRowLeft, 20 + 17 * i, 52 * kCol, 14, rowNames[i], clWhite);
        (*rows[i])->SetShowAccelChar(false);  // the names as typed
    }
    // The result line stands under the name, SCORE/GOOD/MISS and key-rate
    // columns of the rows.
    F4L36 = b.Label(F4P2, "F4L36", kRowLeft + 11 * kCol, 194, "result", clAqua);
    F4L37 = b.Label(F4P2, "F4L37", kRowLeft + 23 * kCol, 194, "00000   00000   00000", clAqua);
    F4L26 = b.Label(F4P2, "F4L26", kRowLeft + 41 * kCol, 210, "shot  0.000 key/s", clAqua);

    // The missed-key panel and both charts share the screen with the table page and start hidden
    // below.
    F4P3 = b.Panel(F4Panel, "F4P3", 16, 30, 450, 46, "", clBlack, clWhite);
    F4P3->SetBevelOuter(bvNone);
    F4L2 = b.Label(F4P3, "F4L2", 8, 6, "Miss shot key.", clAqua);
    F4L29 = b.Label(F4P3, "F4L29", 8, 24, "(MAX 255(65535)key count.)", clRed);
    // Chart grids: 5 x 90 by 12 x 13 pixels (ASCII), 6 x 77 by 10 x 14 (kana).
    F4I2 = b.Image(F4Panel, "F4I2", 16, 80, 462, 140);
    F4I1 = b.Image(F4Panel, "F4I1", 24, 80, 450, 156);
    // The missed-key page waits behind the table page.
    for (TControl* c : std::initializer_list<TControl*>{F4P3, F4I2, F4I1}) c->SetVisible(false);
    // Centred by hand: (480 - 150) / 2 = 165.
    F4P1 = b.Panel(F4Panel, "F4P1", 165, 262, 150, 24, "PRESS SPACE KEY", clBlack, clYellow, kFixed16);
    F4P1->SetBevelOuter(bvNone);
}

void Form2Components::BuildCertificationScreen(const LayoutBuilder& b) {
    // The raised and lowered bevels with width 5 frame the certificate. The caption is shown as
    // typed because it takes the registered name.
    LmP3 = b.Panel(LmPanel, "LmP3", 16, 28, 240, 224, J("登録名:"), clNavy, clWhite);
    LmP3->SetShowAccelChar(false);  // it takes the registered name
    LmP3->SetBevelOuter(bvRaised);
    LmP3->SetBevelInner(bvLowered);
    LmP3->SetBevelWidth(5);
    // The certificate's text grid needs 35 columns of 6.03 and 15 rows of 13.
    LmI1 = b.Image(LmP3, "LmI1", 12, 12, 216, 200);
    // The three refusal messages share y 40 and differ only in text and colours. StartUp hides
    // them and LmL4.
    LmL1 = b.Label(LmP3, "LmL1", 0, 40, J("　すでに１級を取得しています　"), clBlue);
    LmL1->SetColor(clAqua);
    LmL2 = b.Label(LmP3, "LmL2", 0, 40, J("   MISSが多すぎます(10以上)   "), clAqua);
    LmL2->SetColor(clRed);
    LmL3 = b.Label(LmP3, "LmL3", 0, 40, J("  合格級の得点を越えていません   "), clBlack);
    LmL3->SetColor(clYellow);
    LmL4 = b.Label(LmP3, "LmL4", 0, 170, "SCORE:00000 GOOD:00000 MISS:00000", clWhite);
    LmL4->SetColor(clNavy);
    // Centred in the frame's 240 pixels after each caption has set its width.
    for (TLabel* l : {LmL1, LmL2, LmL3, LmL4}) CentreIn(l, LmP3->Width());

    LmP2 = b.Panel(LmPanel, "LmP2", 272, 28, 200, 168, "", clBlack, clWhite);
    // The frame's bevel width of 10 matches the 12-pixel inset of LmI2 inside it.
    LmP2->SetBevelWidth(10);
    // The grade table's grid: 28 columns by 11 rows.
    LmI2 = b.Image(LmP2, "LmI2", 12, 12, 176, 144);
    // Centred in 480, not in the certification screen's 490.
    LmP1 = b.Panel(LmPanel, "LmP1", 0, 264, 190, 24, J("どれかキーを押してください"), clBtnFace, clBlue);
    CentreIn(LmP1, 480);
}

void Form2Components::BuildLessonScreen(const LayoutBuilder& b) {
    // The lesson title is bold italic and transparent over the black screen.
    FLL5 = b.Label(FLPanel, "FLL5", 8, 6, J("lesson 1-1  基本位置"), clWhite, kFixed16);
    FLL5->Font().SetStyle(fsBold | fsItalic);
    FLL5->SetTransparent(true);
    TLabel** left[] = {&FLL1, &FLL2, &FLL3, &FLL4};
    TLabel** right[] = {&FLL6, &FLL7, &FLL8, &FLL9};
    const char* leftNames[] = {"FLL1", "FLL2", "FLL3", "FLL4"};
    const char* rightNames[] = {"FLL6", "FLL7", "FLL8", "FLL9"};
    // Two columns of four lines, 16 pixels apart from y 30 to y 78, at x 8 and x 240.
    for (int i = 0; i < 4; ++i) {
        *left[i] = b.Label(FLPanel, leftNames[i], 8, 30 + 16 * i, " ", clWhite);
        *right[i] = b.Label(FLPanel, rightNames[i], 240, 30 + 16 * i, " ", clWhite);
    }
    // The guided prompt overlaps the line rows. FLP7, the key to press, is placed 8 pixels past
    // its measured right edge.
    FLL13 = b.Label(FLPanel, "FLL13", 8, 36, J("     画面に表示されるキーを入力     "), clWhite);
    FLL13->SetColor(clBlue);
    FLP7 = b.Panel(FLPanel, "FLP7", FLL13->Left() + FLL13->Width() + 8, 30, 28, 26, "f", clBlack, clLime, kFixed16);
    FLP7->Font().SetStyle(fsBold);
    // The pass and retry messages share the same place.
    FLL11 = b.Label(FLPanel, "FLL11", 8, 66, J("  このレッスンは合格です.次に進みます.  "), clBlue);
    FLL11->SetColor(clYellow);
    FLL12 = b.Label(FLPanel, "FLL12", 8, 66, J("   間違えが多すぎます.もう一度練習します.   "), clWhite);
    FLL12->SetColor(clRed);
    FLP8 = b.Panel(FLPanel, "FLP8", 300, 30, 96, 26, J("100 点"), clBlack, clAqua, kFixed16);
    FLP8->SetVisible(false);
    FLP9 = b.Panel(FLPanel, "FLP9", 404, 4, 70, 20, "ESC:exit", clBlack, clYellow);
    FLL10 = b.Label(FLPanel, "FLL10", 8, 88, "FLL10", clSilver);

    // Same size as the practice keyboard but 12 pixels higher. StartUp puts it at (8, 104) again
    // and sets its colour to black.
    FLP10 = b.Panel(FLPanel, "FLP10", 8, 104, 465, 178, "", clBlack, clWhite);
    FLP10->SetBevelOuter(bvNone);
    BuildKeyboard(b, FLP10, "FLP_", 30000, true, LessonKeys);

    // The ending text covers most of the keyboard area. It is read-only, borderless and hidden
    // until the course ends.
    FLM1 = b.Make<TMemo>(FLPanel, "FLM1");
    FLM1->SetBounds(34, 96, 440, 192);
    FLM1->SetColor(clBlack);
    FLM1->Font().SetColor(clWhite);
    FLM1->Font().SetStyle(fsBold | fsItalic);
    FLM1->SetReadOnly(true);
    FLM1->SetBorderNone(true);
    FLM1->SetWordWrap(false);
    FLM1->SetScrollBars(ssNone);
    // Assign replaces every line at once. The blank and space-only entries keep the vertical
    // spacing.
    FLM1->Lines()->Assign({
        J("　　　　　　　　　練習モードクリア　おめでとう"),
        "",
        J("　　ここまでくれば高速で入力できるようになったと思います."),
        J("　　　　　　　 他のモードも挑戦してみてください."),
        "",
        J("　　　　　　　最後まで入力してくれてありがとう."),
        "",
        "                    VRNQX  (C) 1994-1998  DOS edition",
        "                     VRNQX32  (C) 2000-2012  Windows edition",
        "                    made by the VRNQX32 project",
        J("          (エンディングはこのモードしかありません）"),
        "                ",
        J("  　　　　       スペースキーを押してください."),
    });
    FLM1->SetVisible(false);
}

void Form2Components::BuildAboutScreen(const LayoutBuilder& b) {
    // The icon and maker bitmaps are drawn once here at their built-in sizes.
    F5I1 = b.Image(F5Panel, "F5I1", 20, 20, pictures::kIconSize, pictures::kIconSize);
    pictures::DrawAboutIcon(*F5I1->Picture()->CreateBitmap(pictures::kIconSize, pictures::kIconSize));
    F5P2 = b.Panel(F5Panel, "F5P2", 64, 16, 396, 40, "", clBlack, clWhite);
    F5P2->SetBevelOuter(bvLowered);
    F5L1 = b.Label(F5P2, "F5L1", 0, 12, J("キーボード練習 VRNQX32 v3 for Win 7,Vista"), clWhite, kFixed16);
    // Centred within the 396-pixel frame, not the screen.
    CentreIn(F5L1, F5P2->Width());
    F5L4 = b.Label(F5Panel, "F5L4", 0, 70, J("リサイズ2 , ネブリカ 搭載"), clAqua);
    Label44 = b.Label(F5Panel, "Label44", 0, 98, J("(ご注意)使用者の責任において使用または利用してください."), clRed);
    F5L9 = b.Label(F5Panel, "F5L9", 0, 126, "[DIC]Ver20120101|00:00:00", clSilver);
    // The dictionary version text may contain "&", so it is shown as it is.
    F5L9->SetShowAccelChar(false);  // the dictionary file's own version text
    for (TLabel* l : {F5L4, Label44, F5L9}) CentreIn(l, 480);
    F5I2 = b.Image(F5Panel, "F5I2", 60, 160, pictures::kMakerSize, pictures::kMakerSize);
    pictures::DrawMakerMark(*F5I2->Picture()->CreateBitmap(pictures::kMakerSize, pictures::kMakerSize));
    Label30 = b.Label(F5Panel, "Label30", 120, 166, "VRNQX32 project - typing trainer", clWhite);
    F5L2 = b.Label(F5Panel, "F5L2", 120, 186, "----", clSilver);
    F5P7 = b.Panel(F5Panel, "F5P7", 404, 168, 32, 32, "", clBlue, clWhite);
    F5P7->SetBevelWidth(3);
    // A click on this panel goes through F5P1Click back to the title screen.
    F5P1 = b.Panel(F5Panel, "F5P1", 200, 252, 80, 26, J("閉じる"), clNavy, clWhite);
}

void Form2Components::BuildSettingsScreen(const LayoutBuilder& b) {
    // Every check box is 18 pixels high. Only the left, top and width vary.
    auto check = [&](TControl* parent, TCheckBox** box, const char* name, int left, int top, int width,
                     const char* caption) {
        *box = b.Make<TCheckBox>(parent, name);
        (*box)->SetBounds(left, top, width, 18);
        (*box)->SetCaption(J(caption));
    };
    // Every group box is parented directly to the settings screen.
    auto group = [&](const char* name, int left, int top, int width, int height, const char* caption) {
        TGroupBox* g = b.Make<TGroupBox>(Panel11, name);
        g->SetBounds(left, top, width, height);
        g->SetCaption(J(caption));
        return g;
    };
    // Buttons are 22 pixels high; Button1 is raised to 25 afterwards.
    auto button = [&](TControl* parent, const char* name, int left, int top, int width, const char* caption) {
        TButton* btn = b.Make<TButton>(parent, name);
        btn->SetBounds(left, top, width, 22);
        btn->SetCaption(J(caption));
        return btn;
    };

    // The first group holds the data-file location controls: a check box, an edit for the path and
    // a panel that shows the resolved path.
    GroupBox1 = group("GroupBox1", 8, 4, 464, 78, "vrnqx32.datの読み込み・書き込み場所 (vrnqx32.cfg)");
    check(GroupBox1, &CheckBox1, "CheckBox1", 10, 16, 300, "読み込み・書き込む場所を指定する");
    Label42 = b.Label(GroupBox1, "Label42", 10, 40, J("場所"), clWindowText);
    Edit1 = b.Make<TEdit>(GroupBox1, "Edit1");
    Edit1->SetBounds(40, 36, 414, 20);
    Hint(Edit1, J("パス名のみを記入してください"));
    // A left-aligned sunken panel used as a read-only path display.
    Panel12 = b.Panel(GroupBox1, "Panel12", 10, 58, 444, 17, "", clBtnFace, clWindowText);
    Panel12->SetAlignment(taLeftJustify);
    Panel12->SetShowAccelChar(false);  // a path
    Panel12->SetBevelOuter(bvLowered);
    Hint(Panel12, J("vrnqx32.datの実際に保存される場所を表示します"));

    GroupBox2 = group("GroupBox2", 8, 86, 232, 136, "設定 1 (vrnqx32.cfg)");
    check(GroupBox2, &CheckBox2, "CheckBox2", 8, 18, 218, "スイッチを初期化(R,C,S,K,L,+,B,T)");
    check(GroupBox2, &CheckBox4, "CheckBox4", 8, 40, 218, "vrnqx32.datを読み書きしない");
    check(GroupBox2, &CheckBox5, "CheckBox5", 8, 62, 218, "起動直後 Z キーを押した扱いにする");
    Hint(CheckBox5, J("起動直後のブランド名表示待ちもスキップします"));
    check(GroupBox2, &CheckBox6, "CheckBox6", 8, 84, 218, "タイトル画面で得点表示しない");
    // StartUp calls LoadBackgroundPicture only when this box is checked.
    check(GroupBox2, &CheckBox7, "CheckBox7", 8, 106, 218, "起動時vrnqx32.bmp(.jpg)を読み込む");
    Hint(CheckBox7, J("ブランドロゴを変更できます"));

    GroupBox4 = group("GroupBox4", 248, 86, 224, 38, "設定 2(vrnqx32.dat)");
    // The only box in this group. The data file's MaximizeAtStart flag, which StartUp reads, is in
    // the same data file this group names.
    check(GroupBox4, &CheckBox3, "CheckBox3", 8, 15, 200, "起動時画面を最大化");

    GroupBox5 = group("GroupBox5", 248, 128, 224, 38, "vrnqx32.datの状態");
    // Caption, colours and hint come from opening the data file.
    Panel13 = b.Panel(GroupBox5, "Panel13", 8, 15, 208, 18, "", clBtnFace, clWindowText);

    GroupBox3 = group("GroupBox3", 248, 170, 224, 56, "認定,得点 (vrnqx32.dat)");
    // Red ground with white text for the irreversible clear, beside its button.
    Label43 = b.Label(GroupBox3, "Label43", 8, 14, J("  認定記録の消去  "), clWhite);
    Label43->SetColor(clRed);
    Button2 = button(GroupBox3, "Button2", 120, 10, 60, "消去");
    Button2->Font().SetColor(clRed);
    // Yellow ground for the score reset, whose button handler lives in the top-10 module.
    Label46 = b.Label(GroupBox3, "Label46", 8, 34, J("  得点の初期化  "), clBlack);
    Label46->SetColor(clYellow);
    Button3 = button(GroupBox3, "Button3", 120, 29, 60, "初期化");

    // The restart notice is centred in 480 after its caption sets the width.
    Label41 = b.Label(Panel11, "Label41", 0, 232,
                      J("   設定を有効にするには、vrnqx32を終了し再び起動してください   "), clBlue);
    Label41->SetColor(clAqua);
    CentreIn(Label41, 480);
    // Centred only after the height change; CentreIn uses only the width.
    Button1 = button(Panel11, "Button1", 0, 256, 88, "閉じる");
    Button1->SetHeight(25);
    CentreIn(Button1, 480);
}
