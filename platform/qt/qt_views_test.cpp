// The Qt backend with real widgets on the offscreen display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/vcl.h"
#include "tests/support/scratch.h"

namespace {
// Qt::Key values (Qt's headers stay inside the layer).
constexpr int kQtEscape = 0x01000000, kQtTab = 0x01000001, kQtReturn = 0x01000004, kQtHome = 0x01000010,
              kQtEnd = 0x01000011, kQtPageDown = 0x01000017, kQtHiraganaKatakana = 0x01001127;

uint32_t Rgb(const PixelImage& img, int x, int y) {
    return img.Pixels.at(static_cast<size_t>(y) * static_cast<size_t>(img.Width) + static_cast<size_t>(x)) & 0xFFFFFF;
}
int CountColour(const PixelImage& img, TRect r, uint32_t rgb) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) n += Rgb(img, x, y) == rgb;
    return n;
}

class QtViews : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            std::string dir = "/tmp/platform_qt_tests-" + std::to_string(getuid());
            mkdir(dir.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char arg0[] = "platform_qt_tests";
        static char* argv[] = {arg0, nullptr};
        InstallQtBackend(argc, argv);
    }
    void SetUp() override {
        vtest::Reset();
        form = new TForm(Application);
        form->SetPosition(poDesigned);
        form->SetColor(clNavy);
        form->SetClientSize(200, 120);
    }
    void TearDown() override {
        delete form;
        qtprobe::ProcessEvents();
        vtest::Reset();
    }
    void Show() {
        form->ShowForm();
        qtprobe::ProcessEvents();
    }
    TForm* form = nullptr;
};

TEST_F(QtViews, LabelRepaintsItsCaptionAndFollowsVisible) {
    auto* label = new TLabel(form, form);
    label->SetColor(clRed);
    label->Font().SetColor(clBlack);
    label->Font().SetHeight(-16);
    label->SetBounds(10, 10, 0, 0);
    label->SetCaption("");
    Show();
    TRect area{10, 10, 90, 40};
    EXPECT_EQ(CountColour(qtprobe::Grab(*form), area, 0x000000), 0);

    label->SetCaption("WW\nWW");
    TextExtent e = MeasureText(label->Font(), "WW\nWW");
    EXPECT_GT(e.Height, 2 * 16 - 1);  // two lines
    TRect g = qtprobe::WidgetGeometry(*label);
    EXPECT_EQ(g.Width(), e.Width);
    EXPECT_EQ(g.Height(), e.Height);
    PixelImage shot = qtprobe::Grab(*form);
    EXPECT_GT(CountColour(shot, TRect{10, 10, 10 + e.Width, 10 + e.Height / 2}, 0x000000), 0);
    EXPECT_GT(CountColour(shot, TRect{10, 10 + e.Height / 2, 10 + e.Width, 10 + e.Height}, 0x000000), 0);
    EXPECT_GT(CountColour(shot, area, 0xFF0000), 0);

    label->Hide();
    EXPECT_FALSE(qtprobe::WidgetShown(*label));
    shot = qtprobe::Grab(*form);
    EXPECT_EQ(CountColour(shot, area, 0xFF0000), 0);
    EXPECT_EQ(Rgb(shot, 12, 12), 0x000080u);  // the form's navy shows through
    label->Show();
    EXPECT_TRUE(qtprobe::WidgetShown(*label));
}

// A label shows its glyphs whole, also where the face's glyphs reach beyond
// its ascent and descent (the fixed face's Latin descenders do), whether it
// sizes itself or has a box as high as its characters, and when a text that
// stays inside its line is followed by one that does not; its place stays.
// A panel just as high as the text's ink shows all of it.
TEST_F(QtViews, LabelsAndPanelsShowTheirGlyphsWhole) {
    const std::string texts[] = {"ABC", "[1] Key to ABC mode.", "asdfghjkl; gjpqy_", J("数値キーを押すとｽﾀｰﾄします.")};
    form->SetClientSize(900, 160);
    form->SetColor(clBlack);
    auto* label = new TLabel(form, form);
    auto* panel = new TPanel(form, form);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clBlack);
    for (TControl* c : std::initializer_list<TControl*>{label, panel}) {
        c->Font().SetName(JapaneseFixedFontName());
        c->Font().SetColor(clYellow);
    }
    Show();
    constexpr int kLeft = 20, kTop = 50, kMargin = 30;
    enum Kind { kAutoSized, kBoxed, kPanel };
    for (int pixels : {12, 16, 43}) {  // the layout's sizes, and its 16 at the largest window
        for (Kind kind : {kAutoSized, kBoxed, kPanel}) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::to_string(pixels) + (kind == kAutoSized ? " auto-sized " : kind == kBoxed ? " boxed " : " panel ") +
                             Utf8FromCp932(text));
                TControl* c = kind == kPanel ? static_cast<TControl*>(panel) : label;
                label->SetVisible(kind != kPanel);
                panel->SetVisible(kind == kPanel);
                label->SetAutoSize(kind == kAutoSized);
                c->Font().SetHeight(-pixels);
                c->SetCaption(text);
                const int width = MeasureText(c->Font(), text).Width;
                const PixelImage whole = qtprobe::TextUnclipped(c->Font(), text, clBlack, width, pixels, kMargin);
                const std::vector<int> want = qtprobe::InkRows(whole, TRect{0, 0, whole.Width, whole.Height}, 0, kMargin);
                ASSERT_FALSE(want.empty());
                if (kind == kPanel) {
                    panel->SetBounds(kLeft, kTop, width + 8, static_cast<int>(want.size()));
                    const TRect inside{kLeft, kTop, kLeft + width + 8, kTop + panel->Height()};
                    EXPECT_EQ(qtprobe::InkRows(qtprobe::Grab(*form), inside, 0, kTop).size(), want.size());
                    continue;
                }
                label->SetBounds(kLeft, kTop, width, pixels);
                const TRect place = qtprobe::WidgetGeometry(*label);
                EXPECT_EQ((std::vector<int>{place.Left, place.Top, place.Width(), place.Height()}),
                          (std::vector<int>{kLeft, kTop, width, pixels}));
                const TRect around{kLeft - kMargin, kTop - kMargin, kLeft + width + kMargin, kTop + pixels + kMargin};
                EXPECT_EQ(qtprobe::InkRows(qtprobe::Grab(*form), around, 0, kTop), want);
            }
        }
    }
}

// A "&" of a caption: as an accelerator mark (the default) it is left out
// and underlines the next character, "&&" showing one; without marks every
// character shows as it is. A label is as wide as the characters it shows,
// in the fixed face and in one measured from its glyphs, and labels and
// panels draw just those characters.
TEST_F(QtViews, AmpersandsShowAsMarksOrAsThemselves) {
    struct Row {
        const char* caption;
        bool marks;
        const char* shown;
        bool underlined;  // a marked character: more ink than its glyph
    } rows[] = {
        {"ab&cdefgh", false, "ab&cdefgh", false}, {"ab&cdefgh", true, "abcdefgh", true},
        {"!&A(", false, "!&A(", false},           {"6&&", true, "6&", false},
        {"6&&", false, "6&&", false},             {"a&&&b", true, "a&b", true},
        {"x&", true, "x", false},                 {"Tom&Jerry!", false, "Tom&Jerry!", false},
    };
    form->SetClientSize(300, 80);
    form->SetColor(clBlack);
    auto* label = new TLabel(form, form);
    label->SetBounds(10, 10, 0, 0);
    auto* panel = new TPanel(form, form);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clBlack);
    panel->SetAlignment(taLeftJustify);
    panel->SetBounds(10, 44, 280, 24);
    Show();
    for (const std::string& face : {JapaneseFixedFontName(), std::string("Tahoma")}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(face + (r.marks ? " marks " : " as it is ") + r.caption);
            for (TControl* c : std::initializer_list<TControl*>{label, panel}) {
                c->Font().SetName(face);
                c->Font().SetHeight(-16);
                c->Font().SetColor(clYellow);
            }
            label->SetShowAccelChar(r.marks);
            panel->SetShowAccelChar(r.marks);
            label->SetCaption(r.caption);
            panel->SetCaption(r.caption);
            const int width = qtprobe::GlyphWidth(label->Font(), r.shown);
            EXPECT_EQ(label->Width(), width);
            if (r.underlined) continue;
            // From the left edge on: a glyph's bearing may reach left of it.
            const PixelImage want = qtprobe::TextUnclipped(label->Font(), r.shown, clBlack, width, 16, 8);
            const std::vector<int> columns = qtprobe::InkColumns(want, TRect{8, 0, want.Width, want.Height}, 0, 8);
            const PixelImage shot = qtprobe::Grab(*form);
            EXPECT_EQ(qtprobe::InkColumns(shot, TRect{0, 0, 300, 40}, 0, 10), columns) << "label";
            EXPECT_EQ(qtprobe::InkColumns(shot, TRect{0, 44, 300, 68}, 0, 10), columns) << "panel";
        }
    }
}

// Where a label's glyphs reach below its place, clicks still go to what
// lies there.
TEST_F(QtViews, ALabelTakesClicksOnItsPlaceOnly) {
    std::vector<std::string> clicked;
    auto* panel = new TPanel(form, form);
    panel->SetBounds(0, 36, 200, 30);
    panel->OnClick = [&](TObject*) { clicked.push_back("panel"); };
    auto* label = new TLabel(form, form);
    label->Font().SetName(JapaneseFixedFontName());
    label->Font().SetHeight(-16);
    label->SetBounds(20, 20, 0, 0);
    label->SetCaption("gjpqy");
    label->OnClick = [&](TObject*) { clicked.push_back("label"); };
    Show();
    ASSERT_EQ(label->Top() + label->Height(), 36);
    qtprobe::ClickAt(*form, 24, 30);
    qtprobe::ClickAt(*form, 24, 36);  // under the label's descenders
    EXPECT_EQ(clicked, (std::vector<std::string>{"label", "panel"}));
}

// A press at a point outside the window reaches it when the window shrank
// under the pointer (a click on a control that makes it smaller, pressed
// twice): nothing lies there, and neither the window nor a control at its
// edge takes the press or its release.
TEST_F(QtViews, APressOutsideTheWindowLandsNowhere) {
    std::vector<std::string> log;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("form down"); };
    form->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("form up"); };
    form->OnClick = [&](TObject*) { log.push_back("form click"); };
    auto* panel = new TPanel(form, form);
    panel->SetBounds(150, 0, 50, 120);
    panel->OnClick = [&](TObject*) { log.push_back("panel click"); };
    Show();
    const struct {
        int x, y;
    } outside[] = {{250, 60}, {100, 130}, {-5, 60}, {100, -5}, {175, 200}};
    for (const auto& p : outside) {
        qtprobe::ClickAt(*form, p.x, p.y);
        EXPECT_EQ(log, std::vector<std::string>{}) << "at (" << p.x << ", " << p.y << ")";
        log.clear();
    }
    // Presses inside still land where they are.
    qtprobe::ClickAt(*form, 175, 60);
    qtprobe::ClickAt(*form, 50, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"panel click", "form down", "form click", "form up"}));
}

// Every control that Qt's own widgets show draws its text in its font's
// colour; disabled, in the style's grey.
TEST_F(QtViews, NativeControlsDrawTheirTextInTheFontColour) {
    struct Row {
        const char* kind;
        std::function<TControl*()> make;
    } rows[] = {
        {"button", [&] { return new TButton(form, form); }},
        {"speed button", [&] { return new TSpeedButton(form, form); }},
        {"check box", [&] { return new TCheckBox(form, form); }},
        {"radio button", [&] { return new TRadioButton(form, form); }},
        {"edit", [&] { return new TEdit(form, form); }},
        {"memo", [&] { return new TMemo(form, form); }},
        {"memo of lines",
         [&] {
             auto* m = new TMemo(form, form);
             m->SetReadOnly(true);
             m->SetWordWrap(false);
             return m;
         }},
        {"list box",
         [&] {
             auto* l = new TListBox(form, form);
             l->Items()->Assign({"WWWW"});
             return l;
         }},
    };
    Show();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        TControl* c = r.make();
        c->SetBounds(10, 10, 120, 60);
        c->SetCaption("WWWW");
        if (auto* e = dynamic_cast<TCustomEdit*>(c)) e->SetText("WWWW");
        c->Font().SetHeight(-16);
        c->Font().SetColor(clRed);
        qtprobe::ProcessEvents();
        EXPECT_GT(CountColour(qtprobe::Grab(*c), TRect{0, 0, 120, 60}, 0xFF0000), 5);
        c->SetEnabled(false);
        qtprobe::ProcessEvents();
        EXPECT_EQ(CountColour(qtprobe::Grab(*c), TRect{0, 0, 120, 60}, 0xFF0000), 0) << "disabled";
        delete c;
        qtprobe::ProcessEvents();
    }
}

// The program's icon is the icon of each of its windows.
TEST_F(QtViews, EveryWindowShowsTheProgramsIcon) {
    TBitmap icon(32, 32);
    icon.Canvas()->Brush.Color = clRed;
    icon.Canvas()->FillRect(Rect(0, 0, 32, 32));
    icon.Canvas()->Brush.Color = clBlue;
    icon.Canvas()->FillRect(Rect(0, 16, 32, 32));
    Application->SetIcon(icon);
    auto* other = new TForm(Application);
    Show();
    other->ShowForm();
    qtprobe::ProcessEvents();
    for (TForm* f : {form, other}) {
        const PixelImage shown = qtprobe::WindowIcon(*f, 32);
        ASSERT_EQ(shown.Width, 32);
        EXPECT_EQ(Rgb(shown, 4, 4), 0xFF0000u);
        EXPECT_EQ(Rgb(shown, 4, 28), 0x0000FFu);
    }
    delete other;
}

TEST_F(QtViews, PanelBevelsHaveWindowsEdges) {
    struct Row {
        const char* name;
        TBevelCut outer;
        uint32_t topLeft, bottomRight;
    } rows[] = {
        {"raised", bvRaised, 0xFFFFFF, 0xA0A0A0},
        {"lowered", bvLowered, 0xA0A0A0, 0xFFFFFF},
        {"none", bvNone, 0x0000FF, 0x0000FF},
    };
    auto* panel = new TPanel(form, form);
    panel->SetBounds(20, 20, 60, 40);
    panel->SetColor(clBlue);
    panel->SetBevelWidth(2);
    Show();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        panel->SetBevelOuter(r.outer);
        PixelImage shot = qtprobe::Grab(*form);
        EXPECT_EQ(Rgb(shot, 20, 20), r.topLeft);
        EXPECT_EQ(Rgb(shot, 21, 21), r.topLeft);
        EXPECT_EQ(Rgb(shot, 79, 59), r.bottomRight);
        EXPECT_EQ(Rgb(shot, 78, 58), r.bottomRight);
        EXPECT_EQ(Rgb(shot, 22, 22), 0x0000FFu);
    }
}

// A property set to the value it has repaints nothing; a changed label
// repaints itself only; a panel repaints with what lies on it.
TEST_F(QtViews, OnlyWhatChangedIsRepainted) {
    auto* panel = new TPanel(form, form);
    panel->SetBounds(10, 10, 120, 50);
    panel->SetColor(clBlue);
    panel->SetCaption("P");
    auto* label = new TLabel(form, panel);
    label->SetLeft(4);
    label->SetTop(4);
    label->SetCaption("00001");
    auto* other = new TLabel(form, form);
    other->SetTop(80);
    other->SetCaption("other");
    auto* image = new TImage(form, form);
    image->SetBounds(150, 10, 20, 20);
    image->Canvas()->FillRect(Rect(0, 0, 20, 20));
    auto* box = new TCheckBox(form, form);
    box->SetBounds(150, 80, 40, 20);
    Show();
    struct Row {
        const char* name;
        std::function<void()> change;
        bool panel, label, other, image;  // repainted
    } rows[] = {
        {"caption as it is", [&] { label->SetCaption("00001"); }, false, false, false, false},
        {"colour as it is", [&] { panel->SetColor(clBlue); }, false, false, false, false},
        {"font colour as it is", [&] { label->Font().SetColor(label->Font().Color()); }, false, false, false, false},
        {"visible as it is", [&] { label->SetVisible(true); }, false, false, false, false},
        {"enabled as it is", [&] { label->SetEnabled(true); }, false, false, false, false},
        {"transparency as it is", [&] { label->SetTransparent(false); }, false, false, false, false},
        {"bevel as it is", [&] { panel->SetBevelOuter(panel->BevelOuter()); }, false, false, false, false},
        {"alignment as it is", [&] { panel->SetAlignment(panel->Alignment()); }, false, false, false, false},
        {"parent colour as it is", [&] { label->SetParentColor(true); }, false, false, false, false},
        {"stretch as it is", [&] { image->SetStretch(image->Stretch()); }, false, false, false, false},
        {"place as it is", [&] { panel->SetBounds(10, 10, 120, 50); }, false, false, false, false},
        {"a hint, which nothing draws", [&] { label->SetHint("tip"); }, false, false, false, false},
        {"a check box's caption as it is", [&] { box->SetCaption(box->Caption()); }, false, false, false, false},
        {"a changed caption", [&] { label->SetCaption("00002"); }, false, true, false, false},
        {"a changed font colour", [&] { label->Font().SetColor(clRed); }, false, true, false, false},
        {"a changed panel colour", [&] { panel->SetColor(clLime); }, true, true, false, false},
        {"a drawn picture", [&] { image->Canvas()->FillRect(Rect(0, 0, 5, 5)); }, false, false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        qtprobe::ProcessEvents();
        qtprobe::StartCountingPaints();
        r.change();
        qtprobe::ProcessEvents();
        EXPECT_EQ(qtprobe::PaintsSince(*panel) > 0, r.panel);
        EXPECT_EQ(qtprobe::PaintsSince(*label) > 0, r.label);
        EXPECT_EQ(qtprobe::PaintsSince(*other) > 0, r.other);
        EXPECT_EQ(qtprobe::PaintsSince(*image) > 0, r.image);
        EXPECT_EQ(qtprobe::PaintsSince(*form), 0);
    }
}

// The Japanese fixed face is measured from the bytes of a text, where its
// characters are known to be fixed-pitch: the widths must be those of the
// glyphs, for every such character and a mixed line, at the sizes used.
TEST_F(QtViews, TheFixedFaceIsMeasuredAsItsGlyphsAre) {
    std::vector<std::string> chars;
    for (int b = 0x20; b <= 0xDF; ++b)
        if (b <= 0x7E || b >= 0xA1) chars.push_back(std::string(1, static_cast<char>(b)));
    for (int lead : {0x81, 0x82, 0x83, 0x84, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93,
                     0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xE0, 0xE1, 0xE2, 0xE3,
                     0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA})
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string c{static_cast<char>(lead), static_cast<char>(trail)};
            if (ToCp932(Utf8FromCp932(c)) == c) chars.push_back(c);  // assigned codes only
        }
    ASSERT_GT(chars.size(), 7000u);
    std::string ascii;
    for (char c = 0x20; c <= 0x7E; ++c) ascii += c;
    const std::vector<std::string> lines = {ascii, J("I ｷｰ 内部情報 office fifty ｶﾞｷﾞ ＡＢＣ かなカナ漢字"),
                                            J("← R ｷｰかclickで ON ★☆ (C) VRNQX32・")};
    for (int height : {-11, -12, -13, -16, -21, -24}) {
        SCOPED_TRACE(height);
        TFont font;
        font.SetName(JapaneseFixedFontName());
        font.SetHeight(height);
        int wrong = 0;
        for (const std::string& c : chars)
            if (MeasureText(font, c).Width != qtprobe::GlyphWidth(font, c) && ++wrong <= 5)
                ADD_FAILURE() << "code " << std::hex << (static_cast<unsigned>(static_cast<uint8_t>(c[0])) << 8 | static_cast<uint8_t>(c.back()))
                              << ": " << MeasureText(font, c).Width << " for " << qtprobe::GlyphWidth(font, c);
        EXPECT_EQ(wrong, 0);
        for (const std::string& line : lines) EXPECT_EQ(MeasureText(font, line).Width, qtprobe::GlyphWidth(font, line));
    }
}

TEST_F(QtViews, BitmapDisplayListRenders) {
    TBitmap bmp(40, 20);
    TCanvas* c = bmp.Canvas();
    c->Brush.Color = clRed;
    c->FillRect(Rect(0, 0, 40, 20));
    c->Brush.Color = clBlue;
    c->FillRect(Rect(5, 0, 10, 20));
    c->Pen.Color = clLime;
    c->FrameRect(Rect(30, 0, 40, 10));
    c->Brush.Color = clBlack;
    c->Font.SetColor(clWhite);
    c->TextOut(12, 2, J("ア"));
    PixelImage img = qtprobe::RenderBitmap(bmp);
    ASSERT_EQ(img.Width, 40);
    ASSERT_EQ(img.Height, 20);
    EXPECT_EQ(Rgb(img, 2, 15), 0xFF0000u);
    EXPECT_EQ(Rgb(img, 7, 15), 0x0000FFu);
    EXPECT_EQ(Rgb(img, 30, 0), 0x00FF00u);
    EXPECT_EQ(Rgb(img, 39, 9), 0x00FF00u);
    EXPECT_EQ(Rgb(img, 35, 5), 0xFF0000u);  // a frame is no fill
    // The text sits on its black brush, with the light glyph on it.
    TRect cell{12, 2, 24, 14};
    int light = 0;
    for (int y = cell.Top; y < cell.Bottom; ++y)
        for (int x = cell.Left; x < cell.Right; ++x) light += (Rgb(img, x, y) & 0xFF) > 0x80;
    EXPECT_GT(light, 5);
    EXPECT_GT(CountColour(img, cell, 0x000000), 0);
    EXPECT_EQ(CountColour(img, cell, 0xFF0000), 0);
}

TEST_F(QtViews, ImageStretchesItsBitmapAndRedrawsWhenDrawnOn) {
    auto* image = new TImage(form, form);
    image->SetBounds(0, 0, 80, 40);
    image->Picture()->CreateBitmap(40, 20);
    TCanvas* c = image->Canvas();
    c->Brush.Color = clRed;
    c->FillRect(Rect(0, 0, 40, 20));
    c->Brush.Color = clBlue;
    c->FillRect(Rect(20, 0, 40, 20));
    Show();
    PixelImage shot = qtprobe::Grab(*form);
    EXPECT_EQ(Rgb(shot, 30, 30), 0xFF0000u);
    EXPECT_EQ(Rgb(shot, 50, 30), 0x0000FFu);  // bitmap x 25, stretched twice

    c->Brush.Color = clLime;
    c->FillRect(Rect(0, 0, 40, 20));
    EXPECT_EQ(Rgb(qtprobe::Grab(*form), 50, 30), 0x00FF00u);

    image->SetStretch(false);
    shot = qtprobe::Grab(*form);
    EXPECT_EQ(Rgb(shot, 30, 10), 0x00FF00u);
    EXPECT_EQ(Rgb(shot, 50, 30), 0x000080u);  // outside the bitmap: the form
}

TEST_F(QtViews, ListBoxModelReadsAMillionLines) {
    auto* list = new TListBox(form, form);
    list->SetBounds(0, 0, 200, 120);
    std::vector<AnsiString> lines;
    lines.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) lines.push_back("line " + std::to_string(i));
    lines[500000] = J("ｱｲｳ漢字");
    // A row of 10 MB shows its start, in whole characters, and a mark; the line stays whole.
    lines[3] = std::string(3999, 'a') + J("あ") + std::string(10000000, 'b');
    list->Items()->Assign(std::move(lines));
    Show();
    EXPECT_EQ(qtprobe::ListRowCount(*list), 1000000);
    EXPECT_EQ(qtprobe::ListRowText(*list, 999999), "line 999999");
    EXPECT_EQ(qtprobe::ListRowText(*list, 500000), "ｱｲｳ漢字");
    EXPECT_EQ(qtprobe::ListRowText(*list, 3), std::string(3999, 'a') + "…");
    EXPECT_EQ(list->Items()->Strings(3).size(), 10000000u + 4001u);

    std::vector<AnsiString> longer = list->Items()->Lines();
    longer.push_back("last");
    list->Items()->Assign(std::move(longer));
    list->SetItemIndex(1000000);
    EXPECT_EQ(qtprobe::ListRowCount(*list), 1000001);
    list->Items()->Clear();
    EXPECT_EQ(qtprobe::ListRowCount(*list), 0);
    EXPECT_EQ(qtprobe::ListRowText(*list, 5), "");
}

// A read-only memo that does not wrap draws its lines straight from the
// component, only those in sight, whatever their number.
TEST_F(QtViews, AReadOnlyMemoDrawsOnlyTheLinesInSight) {
    auto* memo = new TMemo(form, form);
    memo->SetBounds(0, 0, 200, 120);
    memo->SetReadOnly(true);
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    memo->Font().SetColor(clBlack);
    std::vector<AnsiString> lines;
    for (int i = 0; i < 1000000; ++i) lines.push_back("line " + std::to_string(i));
    memo->Lines()->Assign(std::move(lines));
    Show();
    memo->SetFocus();
    auto sight = [&] { return qtprobe::MemoLinesInSight(*memo).value_or(std::vector<std::string>{}); };
    auto key = [&](int qtKey, unsigned modifiers) {
        qtprobe::SendKey(*memo, true, qtKey, "", modifiers);
        qtprobe::SendKey(*memo, false, qtKey, "", modifiers);
    };

    const std::vector<std::string> top = sight();
    ASSERT_GE(top.size(), 3u);
    EXPECT_LE(top.size(), 12u);  // what 120 pixels hold
    EXPECT_EQ(top[0], "line 0");
    EXPECT_EQ(top[2], "line 2");
    const PixelImage atTop = qtprobe::Grab(*form);
    EXPECT_GT(CountColour(atTop, TRect{4, 4, 60, 20}, 0x000000), 0) << "the first line is drawn";

    struct Move {
        const char* name;
        int key;
        unsigned modifiers;
        std::string first, last;  // "" when any
    } moves[] = {
        {"Ctrl+End to the last line", kQtEnd, qtkeys::kCtrl, "", "line 999999"},
        {"Ctrl+Home to the first", kQtHome, qtkeys::kCtrl, "line 0", ""},
        {"Page Down a page on", kQtPageDown, 0, top.back(), ""},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        key(m.key, m.modifiers);
        const std::vector<std::string> now = sight();
        ASSERT_FALSE(now.empty());
        if (!m.first.empty()) {
            EXPECT_EQ(now.front(), m.first);
        }
        if (!m.last.empty()) {
            EXPECT_EQ(now.back(), m.last);
        }
    }
    EXPECT_NE(qtprobe::Grab(*form).Pixels, atTop.Pixels);

    // New lines: back at the top, CP932 shown as text, tabs kept.
    memo->Lines()->Assign({J("ｱｲｳ漢字"), "\tx"});
    EXPECT_EQ(sight(), (std::vector<std::string>{"ｱｲｳ漢字", "\tx"}));
    EXPECT_EQ(qtprobe::WidgetText(*memo), "ｱｲｳ漢字\n\tx");

    // Made editable it becomes Qt's editor, and back.
    memo->SetReadOnly(false);
    qtprobe::ProcessEvents();
    EXPECT_FALSE(qtprobe::MemoLinesInSight(*memo).has_value());
    EXPECT_EQ(qtprobe::WidgetText(*memo), "ｱｲｳ漢字\n\tx");
    memo->SetReadOnly(true);
    qtprobe::ProcessEvents();
    EXPECT_EQ(sight().size(), 2u);
}

// A list or a memo of lines scrolls as far as its widest row reaches,
// wherever that row stands and whether or not it is the longest: scrolled
// to the right end, the row's last character, a black square, shows whole.
TEST_F(QtViews, TheWidestRowCanBeScrolledToItsEndWhereverItStands) {
    const std::string square = J("■");
    const std::string wide = std::string(60, 'x') + square;
    // W is wider than i in a proportional font: the longest row is not the widest.
    const std::string wideWs = std::string(40, 'W') + square, narrow = std::string(70, 'i');
    struct Row {
        const char* name;
        bool fixedFont;
        std::vector<AnsiString> rows;
    } rows[] = {
        {"first", true, {wide, "short", "word2"}},
        {"between", true, {"short", wide, "word2"}},
        {"last", true, {"short", "word2", wide}},
        {"kana", true, {"short", J("かなｶﾅ漢字かなｶﾅ漢字かなｶﾅ漢字かなｶﾅ漢字かなｶﾅ漢字■"), "word2"}},
        {"not the longest", false, {"short", wideWs, narrow}},
    };
    // A square of 5 x 5 black pixels, which neither letters nor the "…" of
    // a row cut short hold.
    auto showsSquare = [](const PixelImage& img) {
        auto dark = [&](int x, int y) { return (Rgb(img, x, y) & 0xFF) < 64 && ((Rgb(img, x, y) >> 8) & 0xFF) < 64; };
        for (int y = 0; y + 5 <= img.Height; ++y)
            for (int x = img.Width - 30; x + 5 <= img.Width; ++x) {
                bool solid = true;
                for (int dy = 0; dy < 5 && solid; ++dy)
                    for (int dx = 0; dx < 5 && solid; ++dx) solid = dark(x + dx, y + dy);
                if (solid) return true;
            }
        return false;
    };
    Show();
    for (const Row& r : rows) {
        for (bool memo : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (memo ? ", memo" : ", list"));
            TControl* c = nullptr;
            if (memo) {
                auto* m = new TMemo(form, form);
                m->SetReadOnly(true);
                m->SetWordWrap(false);
                m->SetScrollBars(ssBoth);
                m->Lines()->Assign(r.rows);
                c = m;
            } else {
                auto* l = new TListBox(form, form);
                l->Items()->Assign(r.rows);
                c = l;
            }
            c->SetBounds(0, 0, 200, 100);
            c->Font().SetName(r.fixedFont ? JapaneseFixedFontName() : AnsiString("Tahoma"));
            c->Font().SetHeight(-11);
            c->Font().SetColor(clBlack);
            qtprobe::ProcessEvents();
            qtprobe::Grab(*c);  // the rows in sight are drawn
            qtprobe::ProcessEvents();
            qtprobe::ScrollToRightEnd(*c);
            qtprobe::ProcessEvents();
            EXPECT_TRUE(showsSquare(qtprobe::Grab(*c)));
            delete c;
            qtprobe::ProcessEvents();
        }
    }
}

// A line beyond what the views show ends in the mark of a cut row.
TEST_F(QtViews, ALineCutAtTheShownLimitEndsInAMark) {
    auto* list = new TListBox(form, form);
    auto* memo = new TMemo(form, form);
    memo->SetReadOnly(true);
    memo->SetWordWrap(false);
    const std::string cut = std::string(3999, 'a') + J("あ") + "b";
    const std::vector<AnsiString> lines = {"short", cut, std::string(4000, 'c')};
    list->Items()->Assign(lines);
    memo->Lines()->Assign(lines);
    Show();
    EXPECT_EQ(qtprobe::ListRowText(*list, 1), std::string(3999, 'a') + "…") << "cut before the kana it cannot hold";
    EXPECT_EQ(qtprobe::ListRowText(*list, 2), std::string(4000, 'c')) << "whole: no mark";
    EXPECT_EQ(qtprobe::ListRowText(*list, 0), "short");
    EXPECT_EQ(qtprobe::MemoLinesInSight(*memo).value_or(std::vector<std::string>{}),
              (std::vector<std::string>{"short", std::string(3999, 'a') + "…", std::string(4000, 'c')}));
}

TEST_F(QtViews, CheckBoxAndRadioButtonsStayInStepWithTheirComponents) {
    auto* box = new TCheckBox(form, form);
    box->SetBounds(0, 0, 100, 20);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    auto* panel = new TPanel(form, form);
    panel->SetBounds(0, 30, 200, 60);
    auto* r1 = new TRadioButton(form, panel);
    r1->SetBounds(0, 0, 80, 20);
    auto* r2 = new TRadioButton(form, panel);
    r2->SetBounds(0, 30, 80, 20);
    r1->SetChecked(true);
    Show();

    qtprobe::Click(*box);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(qtprobe::WidgetChecked(*box));
    EXPECT_EQ(clicks, 1);
    box->SetChecked(false);
    EXPECT_FALSE(qtprobe::WidgetChecked(*box));
    EXPECT_EQ(clicks, 2);

    EXPECT_TRUE(qtprobe::WidgetChecked(*r1));
    qtprobe::Click(*r2);
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(qtprobe::WidgetChecked(*r2));
    EXPECT_FALSE(qtprobe::WidgetChecked(*r1));
    // A click on the checked one leaves it checked, in the widget too.
    qtprobe::Click(*r2);
    EXPECT_TRUE(r2->Checked());
    EXPECT_TRUE(qtprobe::WidgetChecked(*r2));
}

TEST_F(QtViews, EditRefusesBytesBeyondMaxLength) {
    auto* edit = new TEdit(form, form);
    edit->SetMaxLength(10);
    std::string pressed;
    form->SetKeyPreview(true);
    form->OnKeyPress = [&](TObject*, char& ch) { pressed.push_back(ch); };
    Show();
    edit->SetFocus();

    qtprobe::TypeText(*edit, "abcdefghi");
    qtprobe::TypeText(*edit, "あ");  // two bytes: would make 11
    EXPECT_EQ(edit->Text(), "abcdefghi");
    EXPECT_EQ(qtprobe::WidgetText(*edit), "abcdefghi");
    qtprobe::TypeText(*edit, "jk");
    EXPECT_EQ(edit->Text(), "abcdefghij");
    EXPECT_EQ(qtprobe::WidgetText(*edit), "abcdefghij");
    // The form saw every typed byte, the double-byte character as two.
    EXPECT_EQ(pressed, "abcdefghi" + J("あ") + "jk");

    edit->SetText(J("漢字"));
    EXPECT_EQ(qtprobe::WidgetText(*edit), "漢字");
}

TEST_F(QtViews, KeysReachTheFormInTheClassLibrarysOrder) {
    std::vector<std::string> log;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { log.push_back("down " + std::to_string(k)); };
    form->OnKeyPress = [&](TObject*, char& ch) { log.push_back("press " + std::to_string(static_cast<uint8_t>(ch))); };
    form->OnKeyUp = [&](TObject*, WORD& k, TShiftState) { log.push_back("up " + std::to_string(k)); };
    Application->SetMainForm(form);  // where synthesized keys go
    auto* label = new TLabel(form, form);
    label->SetCaption("[ESC]");
    label->OnClick = [&](TObject*) {
        log.push_back("click");
        keybd_event(VK_RETURN, 0, 0, 0);
        keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
    };
    Show();

    qtprobe::SendKey(*form, true, kQtEscape, "\x1b");
    qtprobe::SendKey(*form, false, kQtEscape, "\x1b");
    EXPECT_EQ(log, (std::vector<std::string>{"down 27", "press 27", "up 27"}));

    log.clear();
    qtprobe::SendKey(*form, true, 'A', "a");
    qtprobe::SendKey(*form, true, 'A', "a", 0, true);
    qtprobe::SendKey(*form, false, 'A', "a", 0, true);
    qtprobe::SendKey(*form, false, 'A', "a");
    EXPECT_EQ(log, (std::vector<std::string>{"down 65", "press 97", "down 65", "press 97", "up 65"}));

    // A synthesized key comes after the click handler that sent it.
    log.clear();
    qtprobe::Click(*label);
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    EXPECT_TRUE(qtprobe::RunUntil([&] { return log.size() >= 4; }, 2000));
    EXPECT_EQ(log, (std::vector<std::string>{"click", "down 13", "press 13", "up 13"}));
}

TEST_F(QtViews, TabAndEnterReachTheFormFromAFocusedEditor) {
    std::vector<WORD> downs;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { downs.push_back(k); };
    auto* memo = new TMemo(form, form);
    memo->SetWantReturns(false);
    memo->SetText("ab");
    Show();
    memo->SetFocus();
    EXPECT_TRUE(qtprobe::WidgetHasFocus(*memo));
    qtprobe::SendKey(*memo, true, kQtReturn, "\r");
    qtprobe::SendKey(*memo, false, kQtReturn, "\r");
    qtprobe::SendKey(*memo, true, kQtTab, "\t");
    qtprobe::SendKey(*memo, false, kQtTab, "\t");
    EXPECT_EQ(downs, (std::vector<WORD>{VK_RETURN, VK_TAB}));
    EXPECT_EQ(memo->Lines()->Count(), 1);  // no line break went in
    qtprobe::ProcessEvents();
    EXPECT_EQ(qtprobe::WidgetText(*memo), "ab");
}

TEST_F(QtViews, OwnKanaLockTypesTheJisKanaLayout) {
    std::string pressed;
    form->SetKeyPreview(true);
    form->OnKeyPress = [&](TObject*, char& ch) { pressed.push_back(ch); };
    auto* edit = new TEdit(form, form);
    Show();
    edit->SetFocus();

    ASSERT_EQ(GetKeyState(VK_KANA) & 1, 0);
    qtprobe::SendKey(*edit, true, kQtHiraganaKatakana, "");
    qtprobe::SendKey(*edit, false, kQtHiraganaKatakana, "");
    EXPECT_EQ(GetKeyState(VK_KANA) & 1, 1);
    qtprobe::SendKey(*edit, true, 'A', "a");
    qtprobe::SendKey(*edit, false, 'A', "a");
    qtprobe::SendKey(*edit, true, '#', "#", qtkeys::kShift);  // Shift+3
    qtprobe::SendKey(*edit, false, '#', "#", qtkeys::kShift);
    EXPECT_EQ(pressed, "\xC1\xA7");  // ﾁ ｧ
    EXPECT_EQ(edit->Text(), "\xC1\xA7");
    EXPECT_EQ(qtprobe::WidgetText(*edit), "ﾁｧ");

    qtprobe::SendKey(*edit, true, kQtHiraganaKatakana, "");
    qtprobe::SendKey(*edit, false, kQtHiraganaKatakana, "");
    EXPECT_EQ(GetKeyState(VK_KANA) & 1, 0);
}

TEST_F(QtViews, MouseEventsComeInTheClassLibrarysOrder) {
    std::vector<std::string> log;
    auto* image = new TImage(form, form);
    image->SetBounds(0, 0, 50, 50);
    image->OnClick = [&](TObject*) { log.push_back("click"); };
    image->OnDblClick = [&](TObject*) { log.push_back("dbl"); };
    image->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int, int) {
        log.push_back("down" + std::to_string(b) + ((s & ssDouble) ? "d" : ""));
    };
    image->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int, int) { log.push_back("up" + std::to_string(b)); };
    Show();
    qtprobe::DoubleClick(*image);
    EXPECT_EQ(log, (std::vector<std::string>{"down0", "click", "up0", "dbl", "down0d", "up0"}));
    log.clear();
    qtprobe::PressMouse(*image, false, true);
    qtprobe::PressMouse(*image, false, false);
    EXPECT_EQ(log, (std::vector<std::string>{"down1", "up1"}));
}

TEST_F(QtViews, ExceptionOfAHandlerGoesToTheExceptionBox) {
    auto* label = new TLabel(form, form);
    label->SetCaption("x");
    label->OnClick = [](TObject*) { throw EFOpenError("boom"); };
    Show();
    // Each box that opens, as it shows, answered.
    std::vector<std::string> seen;
    bool answering = false;
    TTimer timer(form);
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) {
        const std::string open = qtprobe::OpenMessageBoxText();
        if (answering || open.empty()) {
            answering = !open.empty();
            return;
        }
        seen.push_back(open);
        answering = true;
        qtprobe::AnswerMessageBox("OK");
    };
    qtprobe::Click(*label);
    timer.SetEnabled(false);
    EXPECT_EQ(seen, std::vector<std::string>{"エラー\nboom"});
}

TEST_F(QtViews, TimerFiresUnderTheEventLoop) {
    TTimer timer(form);
    timer.SetInterval(20);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    EXPECT_TRUE(qtprobe::RunUntil([&] { return ticks >= 3; }, 3000));
    timer.SetEnabled(false);
}

TEST_F(QtViews, MessageBoxAnswersAndTimersRunWhileItIsOpen) {
    qtprobe::AnswerMessageBox("はい");
    EXPECT_EQ(Application->MessageBox(J("続けますか"), J("確認"), MB_YESNO | MB_ICONQUESTION), IDYES);

    TTimer timer(form);
    timer.SetInterval(10);
    int ticks = 0;
    std::string seen;
    timer.OnTimer = [&](TObject*) {
        if (++ticks == 3) {
            seen = qtprobe::OpenMessageBoxText();
            qtprobe::AnswerMessageBox("いいえ");
        }
    };
    EXPECT_EQ(Application->MessageBox(J("消去します"), "", MB_YESNO), IDNO);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(seen, "エラー\n消去します");  // an untitled box has the default title
    timer.SetEnabled(false);

    seen.clear();
    timer.OnTimer = [&](TObject*) {
        if (!seen.empty()) return;
        seen = qtprobe::OpenMessageBoxText();
        if (!seen.empty()) qtprobe::AnswerMessageBox("OK");
    };
    timer.SetEnabled(true);
    EXPECT_EQ(Application->MessageBox("done", "", MB_OK | MB_EMPTYTITLE), IDOK);
    EXPECT_EQ(seen, "\ndone");
    timer.SetEnabled(false);
}

// The window of a form that is gone waits hidden for its deletion and may
// still be the active window: a box or dialog opened then is no child of it,
// so the deletion, which the box's own loop carries out, leaves it alone.
TEST_F(QtViews, ABoxOrDialogOpenedAfterAWindowWentOutlivesIt) {
    struct Row {
        const char* name;
        std::function<void()> open;
    } rows[] = {
        {"message box",
         [] {
             qtprobe::AnswerMessageBox("OK");
             EXPECT_EQ(Application->MessageBox("x", "", MB_OK), IDOK);
         }},
        {"file dialog",
         [this] {
             TOpenDialog dialog(form);
             qtprobe::AnswerFileDialog("");
             EXPECT_FALSE(dialog.Execute());
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* gone = new TForm(Application);
        gone->ShowForm();
        qtprobe::ProcessEvents();
        // A box over it gives it the focus back as it closes; the window
        // system reports that after the window has gone.
        qtprobe::AnswerMessageBox("OK");
        ASSERT_EQ(Application->MessageBox("before", "", MB_OK), IDOK);
        delete gone;
        qtprobe::ProcessEvents();
        r.open();
    }
}

// However long its text, a box fits the screen: a tall text scrolls, and
// past a few thousand bytes the box shows the start and says how much was
// left out.
TEST_F(QtViews, ABoxOfAHugeTextFitsTheScreen) {
    const std::string huge(10000000, 'a');
    std::string badBytes, lines;
    for (int i = 0; i < 1700; ++i) badBytes += "p[" + std::to_string(i) + "]NG(\xA0)";
    for (int i = 0; i < 600; ++i) lines += "line\r\n";
    struct Row {
        const char* name;
        AnsiString text;
        std::string start;  // UTF-8, as the box shows it
        bool cut;
    } rows[] = {
        {"a short text", J("完了"), "完了", false},
        {"the converter's line of 10 MB", "10000000" + J("文字[") + huge + "]" + J("行目[1]"), "10000000文字[aaaa",
         true},
        {"a file name of 10 MB", "Cannot open file \"/tmp/" + huge + "\"", "Cannot open file \"/tmp/aaaa", true},
        {"the tester's 1,700 bad bytes", badBytes, "p[0]NG(", true},
        {"600 short lines", lines, "line\nline\nline\n", false},
        {"the converter's line of 300 bytes", "300" + J("文字[") + std::string(300, 'z') + "]" + J("行目[1]"),
         "300文字[zzzz", false},
    };
    const std::string omitted = "（以下 ", bytes = " バイト省略）";
    const TRect screen = qtprobe::AvailableScreen();
    ASSERT_GT(screen.Width(), 0);
    TTimer timer(form);
    timer.SetInterval(10);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string seen;
        TRect frame{};
        bool fits = false;
        timer.OnTimer = [&](TObject*) {
            if (!seen.empty()) return;
            seen = qtprobe::OpenMessageBoxText();
            frame = qtprobe::OpenMessageBoxFrame();
            fits = qtprobe::OpenMessageBoxTextFits();
            if (!seen.empty()) qtprobe::AnswerMessageBox("OK");
        };
        timer.SetEnabled(true);
        EXPECT_EQ(Application->MessageBox(r.text, "T", MB_OK | MB_ICONERROR), IDOK);
        timer.SetEnabled(false);
        ASSERT_EQ(seen.rfind("T\n" + r.start, 0), 0u) << seen.substr(0, 80);
        EXPECT_GT(frame.Width(), 0);
        EXPECT_LE(frame.Width(), screen.Width());
        EXPECT_LE(frame.Height(), screen.Height());
        EXPECT_TRUE(fits) << "a line reaches past the box's edge";
        const std::string text = seen.substr(2);
        const size_t note = text.rfind(omitted);
        if (!r.cut) {
            EXPECT_EQ(note, std::string::npos);
            std::string whole = r.text;  // line breaks shown as LF
            whole.erase(std::remove(whole.begin(), whole.end(), '\r'), whole.end());
            EXPECT_EQ(ToCp932(text), whole);
            continue;
        }
        ASSERT_NE(note, std::string::npos);
        EXPECT_LT(note, 5000u);
        // The bytes shown and the bytes said to be left out make the text.
        const size_t said = std::stoul(text.substr(note + omitted.size()));
        EXPECT_EQ(text.substr(text.size() - bytes.size()), bytes);
        EXPECT_EQ(ToCp932(text.substr(0, note - 2)).size() + said, r.text.size());
    }
}

TEST_F(QtViews, FileDialogTakesTheFiltersAndTheDefaultExtension) {
    vtest::ScratchFolder scratch("qt_views_dialog");
    const std::string dir = scratch.Dir().string();
    TSaveDialog save(form);
    save.Filter = J("単辞書(*.bin)|*.bin|辞書(*.dic;*.txt)|*.dic;*.txt");
    save.DefaultExt = "bin";
    save.InitialDir = dir;
    std::vector<std::string> filters;
    qtprobe::AnswerFileDialog("words", &filters);
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, dir + "/words.bin");
    EXPECT_EQ(filters, (std::vector<std::string>{"単辞書(*.bin) (*.bin)", "辞書(*.dic;*.txt) (*.dic *.txt)"}));

    TOpenDialog open(form);
    open.InitialDir = dir;
    qtprobe::AnswerFileDialog("");
    EXPECT_FALSE(open.Execute());
}

// The dialog takes our paths (CP932) and gives its choice back as ours; a
// name that CP932 cannot hold comes back marked, and names no file.
TEST_F(QtViews, FileDialogTakesAndGivesPathsAsOurText) {
    vtest::ScratchFolder scratch("qt_views_kana");
    const std::string dir = scratch.Dir().string();
    const std::string folder = scratch.SubFolder("辞書フォルダ");
    for (const char* name : {"/かな辞書.bin", "/한국.bin"}) close(creat((folder + name).c_str(), 0600));
    TOpenDialog open(form);
    open.InitialDir = dir + J("/辞書フォルダ");
    qtprobe::AnswerFileDialog("かな辞書.bin");
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, dir + J("/辞書フォルダ/かな辞書.bin"));

    open.InitialDir = "";
    open.FileName = dir + J("/辞書フォルダ/新規.bin");  // the dialog opens in its folder
    qtprobe::AnswerFileDialog("한국.bin");
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, dir + J("/辞書フォルダ/") + "\xFF\xFF.bin");
    EXPECT_THROW(ReadWholeFile(open.FileName), EFOpenError);
}

// Return in the name field ends the dialog also while the list of
// completions under it shows. The list goes with the dialog: left open, it
// would hold the pointer, and the user's next click, right after the dialog
// has gone, would only close it.
TEST_F(QtViews, AClickRightAfterAFileDialogEndsReachesTheWindowBelow) {
    vtest::ScratchFolder scratch("qt_views_completion");
    const std::string dir = scratch.Dir().string();
    const std::string file = scratch.Write("words.txt", "");
    auto* button = new TButton(form, form);
    button->SetBounds(10, 10, 80, 24);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Show();

    TOpenDialog open(form);
    open.InitialDir = dir;
    bool listShown = false;
    qtprobe::TypeIntoFileDialog("words.txt", &listShown);
    qtprobe::ClickAsFileDialogHides(*button);
    ASSERT_TRUE(open.Execute());
    EXPECT_TRUE(listShown) << "no list of completions showed: the case is not tried";
    EXPECT_EQ(open.FileName, file);
    qtprobe::ProcessEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtViews, ModalFormEndsWhenItsResultIsSet) {
    Show();
    TForm dialog(Application);
    dialog.SetClientSize(100, 50);
    TTimer timer(&dialog);
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) { dialog.SetModalResult(mrOk); };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(qtprobe::WidgetOnScreen(dialog));

    timer.OnTimer = [&](TObject*) { qtprobe::CloseWindow(dialog); };
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

// Where no window manager runs, nothing else gives the focus back: keys
// would go only where the pointer is.
TEST_F(QtViews, ClosingAModalWindowGivesTheFocusBackToItsOpener) {
    Application->SetMainForm(form);
    Show();
    TForm dialog(Application);
    dialog.SetClientSize(100, 50);
    TTimer timer(&dialog);
    timer.SetInterval(10);
    timer.SetEnabled(false);
    timer.OnTimer = [&](TObject*) { dialog.SetModalResult(mrOk); };
    struct Row {
        const char* name;
        std::function<void()> open;
    } rows[] = {
        {"question answered no",
         [] {
             qtprobe::AnswerMessageBox("いいえ");
             Application->MessageBox(J("終了しますか？"), "VRNQX32", MB_YESNO | MB_ICONQUESTION);
         }},
        {"untitled box",
         [] {
             qtprobe::AnswerMessageBox("OK");
             Application->MessageBox(J("完了"), "", MB_OK | MB_EMPTYTITLE);
         }},
        {"file dialog cancelled",
         [&] {
             TOpenDialog open(form);
             qtprobe::AnswerFileDialog("");
             open.Execute();
         }},
        {"modal form",
         [&] {
             timer.SetEnabled(true);
             dialog.ShowModal();
             timer.SetEnabled(false);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(qtprobe::RunUntil([&] { return qtprobe::WindowActive(*form); }, 2000));
        r.open();
        EXPECT_TRUE(qtprobe::RunUntil([&] { return qtprobe::WindowActive(*form); }, 2000));
    }
    Application->SetMainForm(nullptr);
}

TEST_F(QtViews, WindowFollowsTheFormAndReportsTheUsersResize) {
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };
    form->SetCaption(J("タイトル"));
    Show();
    EXPECT_TRUE(qtprobe::WidgetOnScreen(*form));
    EXPECT_EQ(qtprobe::WidgetText(*form), "タイトル");
    form->SetClientSize(300, 200);
    TRect g = qtprobe::WidgetGeometry(*form);
    EXPECT_EQ(g.Width(), 300);
    EXPECT_EQ(g.Height(), 200);
    resizes = 0;
    qtprobe::ResizeWindow(*form, 320, 240);
    EXPECT_EQ(form->ClientWidth(), 320);
    EXPECT_EQ(form->ClientHeight(), 240);
    EXPECT_EQ(resizes, 1);

    bool closed = false;
    form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    qtprobe::CloseWindow(*form);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(qtprobe::WidgetOnScreen(*form));
}

// A centred form is centred when first shown, unless the program gave it a
// place before: that place holds from the first frame on.
TEST_F(QtViews, AWindowFirstShowsCentredOrWhereTheProgramPlacedIt) {
    struct Row {
        const char* name;
        TPosition position;
        bool placed;
        int left, top;  // -1: centred
    } rows[] = {{"centred", poScreenCenter, false, -1, -1},
                {"centred but placed", poScreenCenter, true, -4, 0},
                {"designed", poDesigned, true, 30, 40}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TForm f(Application);
        f.SetPosition(r.position);
        f.SetClientSize(200, 120);
        if (r.placed) f.SetWindowPos(r.left, r.top);
        f.ShowForm();
        const TRect frame = qtprobe::WindowFrame(f);
        const TRect screen = qtprobe::AvailableScreen();
        if (r.left < 0 && r.top < 0) {
            // Within a frame's size of the middle (a frame that may be missing).
            EXPECT_NEAR(frame.Left + frame.Right, screen.Left + screen.Right, 2 * 8);
            EXPECT_NEAR(frame.Top + frame.Bottom, screen.Top + screen.Bottom, 2 * 27);
        } else {
            EXPECT_EQ(frame.Left, r.left);
            EXPECT_EQ(frame.Top, r.top);
        }
        EXPECT_EQ(f.WindowLeft(), frame.Left);
        EXPECT_EQ(f.WindowTop(), frame.Top);
        qtprobe::ProcessEvents();
        EXPECT_EQ(qtprobe::WindowFrame(f).Left, frame.Left) << "it stays";
    }
}

// The signals of a logout, a shutdown or Ctrl+C close the main form through
// its close event, once, on the UI thread.
class ClosingSignal : public QtViews, public testing::WithParamInterface<int> {};

TEST_P(ClosingSignal, ClosesTheMainFormOnce) {
    const int sig = GetParam();
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler == SIG_IGN) GTEST_SKIP() << "started with signal " << sig << " ignored";
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        raise(sig);  // a second signal while the close event runs
        qtprobe::ProcessEvents();
        action = caNone;  // refused: the test process goes on
    };
    Show();
    Application->SetMainForm(form);
    raise(sig);
    EXPECT_EQ(closes, 0);  // not inside the handler: on the loop
    EXPECT_TRUE(qtprobe::RunUntil([&] { return closes > 0; }, 2000));
    qtprobe::ProcessEvents();
    Application->SetMainForm(nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& i) { return std::string(sigabbrev_np(i.param)); });

// The window and the form agree on its client size, and keep to it while
// late answers of the window system come in.
bool SettlesAt(TForm& form, int w, int h) {
    qtprobe::RunUntil([] { return false; }, 300);
    TRect g = qtprobe::WidgetGeometry(form);
    return form.ClientWidth() == w && form.ClientHeight() == h && g.Width() == w && g.Height() == h;
}

// Maximised, the window covers the screen, or what a window manager leaves
// of it; on a bare X server the layer sizes it itself (scaling_e2e.sh sees
// the real trainer do so). Back to normal, it takes the size the form sets.
TEST_F(QtViews, MaximisedWindowCoversTheScreenAndComesBack) {
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };
    form->OnGetMinMaxInfo = [](MinMaxInfo& info) {
        info.MinTrackWidth = 480;
        info.MinTrackHeight = 300;
    };
    form->SetClientSize(720, 450);
    Show();
    ASSERT_TRUE(SettlesAt(*form, 720, 450));
    resizes = 0;
    form->SetWindowState(wsMaximized);
    ASSERT_TRUE(qtprobe::RunUntil([&] { return form->ClientWidth() > 720; }, 3000)) << "the window was not maximised";
    qtprobe::RunUntil([] { return false; }, 300);
    EXPECT_LE(form->ClientWidth(), Screen->Width());
    EXPECT_GE(form->ClientWidth(), Screen->Width() - 16);
    EXPECT_LE(form->ClientHeight(), Screen->Height());
    EXPECT_GE(form->ClientHeight(), Screen->Height() - 64);
    TRect g = qtprobe::WidgetGeometry(*form);
    EXPECT_EQ(g.Width(), form->ClientWidth());
    EXPECT_EQ(g.Height(), form->ClientHeight());
    EXPECT_GE(resizes, 1);
    EXPECT_EQ(form->WindowState(), wsMaximized);

    form->SetWindowState(wsNormal);
    form->SetClientSize(480, 300);
    EXPECT_TRUE(SettlesAt(*form, 480, 300)) << form->ClientWidth() << " x " << form->ClientHeight();
    EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST_F(QtViews, ControlMadeAfterShowingGetsItsWidgetOnTop) {
    auto* below = new TPanel(form, form);
    below->SetBounds(0, 0, 100, 100);
    below->SetColor(clRed);
    below->SetBevelOuter(bvNone);
    Show();
    auto* above = new TPanel(form, form);
    above->SetBounds(10, 10, 50, 50);
    above->SetColor(clLime);
    above->SetBevelOuter(bvNone);
    above->SetHint(J("ヒント|長い説明"));
    qtprobe::ProcessEvents();
    ASSERT_TRUE(qtprobe::IsRealized(*above));
    PixelImage shot = qtprobe::Grab(*form);
    EXPECT_EQ(Rgb(shot, 30, 30), 0x00FF00u);
    EXPECT_EQ(Rgb(shot, 80, 80), 0xFF0000u);
    EXPECT_EQ(qtprobe::WidgetToolTip(*above), "ヒント");
    delete above;
    qtprobe::ProcessEvents();
    EXPECT_EQ(Rgb(qtprobe::Grab(*form), 30, 30), 0xFF0000u);
}

// A hidden panel with controls on it, a screen say, gets its widgets when it
// is first shown, stacked as if made in order, in the state its controls
// reached meanwhile.
TEST_F(QtViews, AHiddenPanelGetsItsWidgetsWhenFirstShown) {
    auto* screen = new TPanel(form, form);
    screen->SetBounds(0, 0, 100, 100);
    screen->SetColor(clRed);
    screen->SetBevelOuter(bvNone);
    screen->SetVisible(false);
    auto* edit = new TEdit(form, screen);
    edit->SetBounds(10, 60, 80, 20);
    auto* above = new TPanel(form, form);  // made later: on top
    above->SetBounds(50, 0, 100, 40);
    above->SetColor(clLime);
    above->SetBevelOuter(bvNone);
    Show();
    EXPECT_FALSE(qtprobe::IsRealized(*screen));
    EXPECT_FALSE(qtprobe::IsRealized(*edit));

    edit->SetText("typed");
    edit->SetFocus();
    screen->SetColor(clBlue);
    screen->Show();
    qtprobe::ProcessEvents();
    ASSERT_TRUE(qtprobe::IsRealized(*edit));
    EXPECT_EQ(qtprobe::WidgetText(*edit), "typed");
    EXPECT_TRUE(qtprobe::WidgetHasFocus(*edit));
    PixelImage shot = qtprobe::Grab(*form);
    EXPECT_EQ(Rgb(shot, 20, 20), 0x0000FFu);
    EXPECT_EQ(Rgb(shot, 70, 20), 0x00FF00u) << "the later panel stays on top";
    screen->Hide();
    EXPECT_EQ(Rgb(qtprobe::Grab(*form), 20, 20), 0x000080u);
}

TEST_F(QtViews, FocusFollowsBothWays) {
    auto* e1 = new TEdit(form, form);
    auto* e2 = new TEdit(form, form);
    e2->SetTop(30);
    auto* panel = new TPanel(form, form);
    panel->SetTop(60);
    Show();
    e2->SetFocus();
    EXPECT_TRUE(qtprobe::WidgetHasFocus(*e2));
    qtprobe::Click(*e1);
    EXPECT_EQ(form->ActiveControl(), e1);
    qtprobe::Click(*panel);  // panels take no focus
    EXPECT_EQ(form->ActiveControl(), e1);
}

// A focused button hidden with its screen (or by itself) gives up the focus:
// Space and Enter, pressed and released, go to the form's handlers and never
// click it, even where the window system still sends them to its widget.
TEST_F(QtViews, AHiddenButtonTakesNoKeys) {
    constexpr int kQtSpace = 0x20;
    std::vector<std::string> log;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { log.push_back("down " + std::to_string(k)); };
    form->OnKeyPress = [&](TObject*, char& ch) { log.push_back("press " + std::to_string(static_cast<uint8_t>(ch))); };
    form->OnKeyUp = [&](TObject*, WORD& k, TShiftState) { log.push_back("up " + std::to_string(k)); };
    auto* screen = new TPanel(form, form);
    screen->SetBounds(0, 0, 200, 120);
    auto* button = new TButton(form, screen);
    button->SetBounds(60, 80, 80, 24);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Show();
    auto press = [&](bool toHidden, int qtKey, const char* text) {
        for (bool down : {true, false}) {
            if (toHidden) qtprobe::SendKey(*button, down, qtKey, text);
            else qtprobe::SendKeyToFocus(*form, down, qtKey, text);
        }
    };
    button->SetFocus();
    press(false, kQtSpace, " ");
    ASSERT_EQ(clicks, 1) << "Space clicks the button while it shows";

    struct Row {
        const char* name;
        TControl* hidden;
        bool toHidden;  // the keys sent to the hidden button's widget
    } rows[] = {
        {"the screen hidden", screen, false},
        {"the button hidden", button, false},
        {"the screen hidden, keys sent to the button", screen, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        screen->Show();
        button->Show();
        button->SetFocus();
        qtprobe::ProcessEvents();
        ASSERT_TRUE(qtprobe::WidgetHasFocus(*button));
        r.hidden->Hide();
        qtprobe::ProcessEvents();
        EXPECT_EQ(form->ActiveControl(), nullptr);
        EXPECT_FALSE(qtprobe::WidgetHasFocus(*button));
        clicks = 0;
        log.clear();
        press(r.toHidden, kQtSpace, " ");
        press(r.toHidden, kQtReturn, "\r");
        qtprobe::ProcessEvents();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(log, (std::vector<std::string>{"down 32", "press 32", "up 32", "down 13", "press 13", "up 13"}));
    }
}

TEST_F(QtViews, GrabFormToPngWritesAPicture) {
    Show();
    vtest::ScratchFolder scratch("qt_views_grab");
    const std::string path = scratch.Path("form.png");
    ASSERT_TRUE(GrabFormToPng(*form, path));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0);
    TForm unshown(Application);
    EXPECT_FALSE(GrabFormToPng(unshown, path));
}

}  // namespace
