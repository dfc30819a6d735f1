// The window layout, built headless: the keyboards' geometry, that every
// named component exists with its class, the texts a player reads, the
// screens and what lies inside them, and the certificate-name dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/components.h"
#include "trainer/form2_components.h"
#include "trainer/form9.h"
#include "trainer/key_layout.h"

namespace {

// Each test gets a fresh form with no owner, built again by BuildLayout, so no test sees what
// another changed.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        // BuildLayout fills both the form's component list, which Find searches by name, and the
        // typed pointers in parts, so the tests can check that the two agree.
        parts.BuildLayout(*form);
    }
    // A null result means either that no component has the name or that the one found is not a
    // TControl (a TTimer, for example), so one ASSERT_NE on the result covers both cases.
    TControl* Find(const std::string& name) const { return dynamic_cast<TControl*>(vtest::FindComponent(*form, name)); }

    std::unique_ptr<TForm> form;
    Form2Components parts;
};

// ---------------------------------------------------------------- keyboards
struct KeyRow {
    // Only the suffix of the component name; the tests prepend P_ for the keyboard under F1P3 and
    // FLP_ for the one under FLP10.
    const char* name;
    // Offsets are relative to the key's parent panel; height is not stored because every key is
    // checked against 33.
    int left, top, width;
};
// Positions as the keyboard is drawn: first key of each row, row ends,
// the two shift keys and the space bar.
const std::vector<KeyRow> kKeyRows = {
    {"1", 4, 6, 33},    {"2", 38, 6, 33},    {"EN", 412, 6, 33},   {"Q", 20, 40, 33},   {"RS", 394, 40, 33},
    {"A", 32, 74, 33},  {"LS", 406, 74, 33}, {"SFT", 6, 108, 41},  {"Z", 48, 108, 33},  {"AB", 388, 108, 33},
    {"SFTR", 422, 108, 41}, {"SPC", 116, 144, 237},
};

// Selected keys from kKeyRows are checked against hand-written places, then every entry of
// kKeyPlaces is checked for position, parent, tag and font, and finally the tags are counted over
// the whole form.
TEST_F(LayoutTest, KeyboardsHaveFiftyOneKeysAtTheirPlaces) {
    for (const KeyRow& row : kKeyRows) {
        // Each row is checked twice, once per keyboard, so 12 rows give 24 checks; SCOPED_TRACE
        // tags a failure with the full name, e.g. FLP_SFTR.
        for (const char* prefix : {"P_", "FLP_"}) {
            SCOPED_TRACE(std::string(prefix) + row.name);
            TControl* key = Find(std::string(prefix) + row.name);
            // ASSERT ends the test at the first missing key rather than dereferencing null below.
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->Left(), row.left);
            EXPECT_EQ(key->Top(), row.top);
            EXPECT_EQ(key->Width(), row.width);
            EXPECT_EQ(key->Height(), 33);
        }
    }

    // kKeyPlaces, parts.PracticeKeys and parts.LessonKeys are parallel arrays, so index i in all
    // three must name the same key.
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyPlace& k = kKeyPlaces[i];
        SCOPED_TRACE(k.name);
        TPanel* p = parts.PracticeKeys[i];
        TPanel* l = parts.LessonKeys[i];
        ASSERT_NE(p, nullptr);
        ASSERT_NE(l, nullptr);
        // The panel reached by index and the panel found by name must be the same object, not two
        // panels with equal geometry.
        EXPECT_EQ(p, Find(std::string("P_") + k.name));
        EXPECT_EQ(l, Find(std::string("FLP_") + k.name));
        EXPECT_EQ(p->Parent(), parts.F1P3);
        EXPECT_EQ(l->Parent(), parts.FLP10);
        // The counting loop at the end of this test relies on these two tag values to tell the two
        // keyboards' keys apart.
        EXPECT_EQ(p->Tag(), 10000);
        EXPECT_EQ(l->Tag(), 30000);
        for (TPanel* key : {p, l}) {
            EXPECT_EQ(key->Left(), k.left);
            EXPECT_EQ(key->Top(), k.top);
            EXPECT_EQ(key->Color(), clBlack);
            // Keys stay inside the 465 x 178 container.
            EXPECT_LE(key->Left() + key->Width(), 465);
            EXPECT_LE(key->Top() + key->Height(), 178);
            // A width of 41 marks a shift key (SFT and SFTR in kKeyRows); those get the smaller
            // silver legend, the other keys the larger white one.
            const bool shift = k.width == 41;
            EXPECT_EQ(key->Font().Color(), shift ? clSilver : clWhite);
            // A negative VCL font height gives the character height in pixels without internal
            // leading.
            EXPECT_EQ(key->Font().Height(), shift ? -12 : -21);
            EXPECT_EQ(key->Font().Name(), JapaneseFixedFontName());
        }
        // KeyIndexByName must invert the table, giving back i for each name; the check below adds
        // that an unknown name such as NOPE gives -1.
        EXPECT_EQ(KeyIndexByName(k.name), i);
    }
    EXPECT_EQ(KeyIndexByName("NOPE"), -1);

    // The bulk resets find the keys by Tag: no other panel may carry one.
    int practice = 0, lesson = 0;
    // Every component the form owns is scanned, not only the keyboards' children, so a panel
    // anywhere else that carries one of these tags raises a count.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* c = form->Components(i);
        // The class name is compared exactly, so a class derived from TPanel is not counted; the
        // bool comparisons below add 0 or 1.
        if (std::string(c->ClassName()) != "TPanel") continue;
        practice += c->Tag() == 10000;
        lesson += c->Tag() == 30000;
    }
    EXPECT_EQ(practice, kKeyCount);
    EXPECT_EQ(lesson, kKeyCount);
}

TEST_F(LayoutTest, KeyLegends) {
    struct Legend {
        const char* name;
        const char* practice;
        const char* lesson;
    };
    // The practice legends show both characters of a shifted key where the lesson ones often show
    // only the first, e.g. HT gives "^~" against "^"; "6&&" is written doubled because a single &
    // in a VCL caption marks an accelerator.
    const std::vector<Legend> legends = {
        {"1", "1!", "1!"},     {"2", "2\"", "2\""},   {"6", "6&&", "6&&"}, {"0", "0", "0"},
        {"HT", "^~", "^"},     {"EN", "\\|", "\\"},   {"AD", "@`", "@"},   {"RS", "[{", "["},
        {"LS", "]}", "]"},     {"KR", ":*", ":*"},    {"AB", "_", "_"},    {"Q", "Q", "Q"},
        {"SPC", "S P A C E", "S P A C E"}, {"SFT", "SHIFT", "SHIFT"}, {"SFTR", "SHIFT", "SHIFT"},
    };
    for (const Legend& l : legends) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(Find(std::string("P_") + l.name)->Caption(), l.practice);
        EXPECT_EQ(Find(std::string("FLP_") + l.name)->Caption(), l.lesson);
    }
}

// ---------------------------------------------------------------- names
struct Named {
    // The full component name as searched on the form.
    std::string name;
    // Compared with ClassName exactly, so a derived class does not match.
    const char* className;
};

// Builds the list of components that must exist: add takes explicit names, range makes prefix plus
// number for each number from start to end inclusive, e.g. range("TLabel", "F1L", 15, 25) gives
// the 11 names F1L15 to F1L25.
std::vector<Named> AllNamed() {
    std::vector<Named> v;
    auto add = [&](const char* cls, std::initializer_list<const char*> names) {
        for (const char* n : names) v.push_back({n, cls});
    };
    auto range = [&](const char* cls, const char* prefix, int from, int to) {
        // Both ends are inclusive, so Label 1 to 51 yields 51 entries.
        for (int i = from; i <= to; ++i) v.push_back({prefix + std::to_string(i), cls});
    };
    add("TPanel", {"Panel1", "F6Panel", "F1Panel", "F8Panel", "F7Panel", "F4Panel", "LmPanel", "FLPanel", "F5Panel",
                   "Panel11", "Panel4", "Panel6", "Panel7", "Panel8", "Panel12", "Panel13", "F1P1", "F1P2", "F1P3",
                   "F1P50", "F6P2", "F6P3", "F6P6", "F7P1", "F4P1", "F4P2", "F4P3", "LmP1", "LmP2", "LmP3", "FLP7",
                   "FLP8", "FLP9", "FLP10", "F5P1", "F5P7"});
    range("TLabel", "Label", 1, 51);
    range("TLabel", "F1L", 1, 10);
    range("TLabel", "F1L", 15, 25);
    range("TLabel", "F6L", 11, 20);
    add("TLabel", {"F6L1", "F6L3", "F6L5"});
    range("TLabel", "F7L", 1, 6);
    range("TLabel", "c_no", 1, 10);
    add("TLabel", {"F4L2", "F4L13", "F4L14", "F4L15", "F4L26", "F4L29", "F4L36", "F4L37"});
    range("TLabel", "LmL", 1, 4);
    range("TLabel", "FLL", 1, 13);
    add("TLabel", {"F5L1", "F5L2", "F5L4", "F5L9"});
    range("TImage", "Image", 1, 8);
    add("TImage", {"F4I1", "F4I2", "F5I1", "F5I2", "F8I1", "LmI1", "LmI2"});
    range("TGroupBox", "GroupBox", 1, 5);
    range("TCheckBox", "CheckBox", 1, 7);
    range("TButton", "Button", 1, 3);
    add("TEdit", {"Edit1"});
    add("TMemo", {"F7M1", "FLM1"});
    add("TSpeedButton", {"SpeedButton2"});
    add("TTimer", {"Timer1", "F1T1", "F8T1", "FLT1"});
    return v;
}

// Only presence and class are checked, so the form may hold further components that are not in the
// list.
TEST_F(LayoutTest, EveryNamedComponentExistsWithItsClass) {
    for (const Named& n : AllNamed()) {
        SCOPED_TRACE(n.name);
        TComponent* c = vtest::FindComponent(*form, n.name);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->ClassName(), n.className);
    }
    // Names are unique, so a search by name never hides a second one.
    for (int i = 0; i < form->ComponentCount(); ++i)
        for (int j = i + 1; j < form->ComponentCount(); ++j)
            ASSERT_NE(form->Components(i)->Name(), form->Components(j)->Name()) << form->Components(i)->Name();
}

// ---------------------------------------------------------------- texts
// A text of our source left in UTF-8 would show as garbage: every text with
// bytes beyond ASCII must be CP932, which Japanese text never is as UTF-8.
bool IsUtf8(const std::string& t) {
    for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<uint8_t>(t[i]);
        // n is the sequence length read from the lead byte: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx
        // 3, 11110xxx 4, anything else 0; e.g. a lead byte 0x82 masks to 0x80 under 0xE0, matching
        // no pattern, so the text is not UTF-8.
        const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        // A sequence cut off by the end of the string also counts as not UTF-8.
        if (n == 0 || i + n > t.size()) return false;
        // Each byte after the lead must be a continuation byte of the form 10xxxxxx.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<uint8_t>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}
bool IsAscii(const std::string& t) {
    // An empty string counts as ASCII, so empty captions and hints skip the checks.
    return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// Non-ASCII texts must fail the UTF-8 test and must come back byte for byte after conversion to
// UTF-8 and back, so no byte is lost in conversion.
TEST_F(LayoutTest, EveryCaptionAndHintIsCp932) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(form->Components(i));
        // Components that are not controls, such as timers, have no caption or hint.
        if (!c) continue;
        for (const std::string& text : {c->Caption(), c->Hint()}) {
            if (IsAscii(text)) continue;
            EXPECT_FALSE(IsUtf8(text)) << c->Name() << ": " << text;
            EXPECT_EQ(ToCp932(Utf8FromCp932(text)), text) << c->Name();
        }
    }
}

// The texts the player reads as the layout sets them: captions and hints
// (captions filled in at run time are checked where they are filled).
TEST_F(LayoutTest, TheTextsAPlayerReads) {
    // Expected texts are written in UTF-8 here and passed through ToCp932 before comparison,
    // because the layout stores CP932.
    struct Text {
        const char* name;
        const char* caption;  // UTF-8; nullptr: not checked
        const char* hint;     // UTF-8; nullptr: not checked
    };
    const std::vector<Text> texts = {
        // title
        {"Label6", "REVERSE", nullptr},
        {"Label7", "CHKMODE", nullptr},
        {"Label2", "SCS OFF", nullptr},
        {"Label9", "KEY OFF", nullptr},
        {"Label8", "LICENCE", nullptr},
        {"Label10", "B/S OFF", nullptr},
        {"Label11", "Typ/sec", nullptr},
        {"Label48", "ESC", "終了ボタン"},
        {"Label49", "SPC", "Space Keyと同じ"},
        {"Label50", "設定", "設定変更(F2 key)"},
        {"Label47", "情報", "内部情報を表示します"},
        {"Label51", "説明", "簡易説明表示(F1 key)"},
        {"Label3", "←EXIT?", nullptr},
        {"Label16", "← R ｷｰかclickで ON", nullptr},
        {"Label26", "← T ｷｰかclickで ON", nullptr},
        {"Label27", "Ｒ 表示時保存不可→", nullptr},
        {"Label33", "DOS版の機能で非作動→", nullptr},
        {"Label37", "1秒に押すキー数表示→", nullptr},
        {"Label40", "画面標準大→", nullptr},
        {"Label12", "どれかキーを押してください", nullptr},
        {"Panel4", "?", "説明書(F10 key)"},
        {"SpeedButton2", nullptr, "100%(F9 key)"},
        {"Image4", nullptr, "データは保存不可"},
        {"Label13", "Miss shot key.", nullptr},
        {"Label29", "(MAX 255(65535)key count.)", nullptr},
        // practice
        {"F1L1", "TIME:", nullptr},
        {"F1L3", "SCORE:", nullptr},
        {"F1L5", "GOOD:", nullptr},
        {"F1L7", "MISS:", nullptr},
        {"F1L10", "＾", nullptr},
        {"F1P50", "[ESC]", "中止後得点表へ"},
        // mode select
        {"F6L11", "[1] Key to ABC mode.", nullptr},
        {"F6L12", "[2] Key to QUZ mode.", nullptr},
        {"F6L13", "[3] Key to RND mode.", nullptr},
        {"F6L14", "[4] Key to ZYX mode.", nullptr},
        {"F6L15", "[5] Key to ｱｲｳ mode.", nullptr},
        {"F6L16", "[6] Key to ﾇﾎﾗ mode.", nullptr},
        {"F6L17", "[7] Key to ｴﾗｲ mode.", nullptr},
        {"F6L5", "[0] Key to ... mode.", nullptr},
        {"F6P2", " 30s", "30,60,120が選べます"},
        {"F6P3", nullptr, "ここで押すとモード変更"},
        {"F6P6", "TIME", nullptr},
        {"F6L18", "数値キーを押すとスタートします.", nullptr},
        {"F6L19", "SPACE Keyを押すと時間を変更", nullptr},
        {"F6L20", "[Enter] で前回と同じモードスタート(TABで変更可).", nullptr},
        {"F6L3", "[ESC] : TITLE", nullptr},
        // name entry
        {"F7L3", "１０位以内に入りました.", nullptr},
        {"F7L1", "No.", nullptr},
        {"F7L2", "名前(10asc)", nullptr},
        {"F7L4", "あなたのお名前は?(keyboard入力)", nullptr},
        {"F7L5", "Enter key:次へ.", nullptr},
        {"F7P1", "[Enter]", nullptr},
        // top 10
        {"F4L13", "VRNQX  TOP 10", nullptr},
        {"F4L15", "class rank  - NAME -   SCORE   GOOD    MISS    key/s", nullptr},
        {"F4L36", "result", nullptr},
        {"F4L2", "Miss shot key.", nullptr},
        {"F4L29", "(MAX 255(65535)key count.)", nullptr},
        {"F4P1", "PRESS SPACE KEY", nullptr},
        // certification
        {"LmL1", "　すでに１級を取得しています　", nullptr},
        {"LmL2", "   MISSが多すぎます(10以上)   ", nullptr},
        {"LmL3", "  合格級の得点を越えていません   ", nullptr},
        {"LmL4", "SCORE:00000 GOOD:00000 MISS:00000", nullptr},
        {"LmP1", "どれかキーを押してください", nullptr},
        // lessons
        {"FLL13", "     画面に表示されるキーを入力     ", nullptr},
        {"FLL11", "  このレッスンは合格です.次に進みます.  ", nullptr},
        {"FLL12", "   間違えが多すぎます.もう一度練習します.   ", nullptr},
        {"FLP9", "ESC:exit", nullptr},
        // about
        {"F5L1", "キーボード練習 VRNQX32 v3 for Win 7,Vista", nullptr},
        {"F5L4", "リサイズ2 , ネブリカ 搭載", nullptr},
        {"Label44", "(ご注意)使用者の責任において使用または利用してください.", nullptr},
        {"F5L2", "----", nullptr},
        {"F5P1", "閉じる", nullptr},
        // settings
        {"GroupBox1", "vrnqx32.datの読み込み・書き込み場所 (vrnqx32.cfg)", nullptr},
        {"GroupBox2", "設定 1 (vrnqx32.cfg)", nullptr},
        {"GroupBox3", "認定,得点 (vrnqx32.dat)", nullptr},
        {"GroupBox4", "設定 2(vrnqx32.dat)", nullptr},
        {"GroupBox5", "vrnqx32.datの状態", nullptr},
        {"Label42", "場所", nullptr},
        {"CheckBox1", "読み込み・書き込む場所を指定する", nullptr},
        {"CheckBox2", "スイッチを初期化(R,C,S,K,L,+,B,T)", nullptr},
        {"CheckBox3", "起動時画面を最大化", nullptr},
        {"CheckBox4", "vrnqx32.datを読み書きしない", nullptr},
        {"CheckBox5", "起動直後 Z キーを押した扱いにする", "起動直後のブランド名表示待ちもスキップします"},
        {"CheckBox6", "タイトル画面で得点表示しない", nullptr},
        {"CheckBox7", "起動時vrnqx32.bmp(.jpg)を読み込む", "ブランドロゴを変更できます"},
        {"Edit1", nullptr, "パス名のみを記入してください"},
        {"Panel12", nullptr, "vrnqx32.datの実際に保存される場所を表示します"},
        {"Panel13", "", ""},
        {"Label43", "  認定記録の消去  ", nullptr},
        {"Label46", "  得点の初期化  ", nullptr},
        {"Label41", "   設定を有効にするには、vrnqx32を終了し再び起動してください   ", nullptr},
        {"Button1", "閉じる", nullptr},
        {"Button2", "消去", nullptr},
        {"Button3", "初期化", nullptr},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        TControl* c = Find(t.name);
        ASSERT_NE(c, nullptr);
        if (t.caption) {
            // A caption is compared only when the table gives one; a nullptr entry leaves a text
            // that is set at run time unchecked.
            EXPECT_EQ(c->Caption(), ToCp932(t.caption));
        }
        if (t.hint) {
            EXPECT_EQ(c->Hint(), ToCp932(t.hint));
            // Panel13 gets its hint display only once the data file is open.
            EXPECT_EQ(c->ShowHint(), *t.hint != 0);
        }
    }

    // The cursor overlay lies exactly on the display window, in its font,
    // so that only the character to type changes colour.
    EXPECT_TRUE(parts.F1L15->Transparent());
    EXPECT_EQ(parts.F1L15->Left(), parts.F1L9->Left());
    EXPECT_EQ(parts.F1L15->Top(), parts.F1L9->Top());
    // The lambda copies F1L9's font and changes only its colour to white, so F1L15 must match
    // F1L9's font in every property except colour.
    EXPECT_TRUE(parts.F1L15->Font().SameAs([&] {
        TFont f = parts.F1L9->Font();
        f.SetColor(clWhite);
        return f;
    }()));
}

// ---------------------------------------------------------------- screens
TEST_F(LayoutTest, FormAndScreens) {
    // The window sees every key before the focused control does.
    EXPECT_TRUE(form->KeyPreview());

    const auto screens = parts.Screens();
    for (TPanel* s : screens) {
        SCOPED_TRACE(s->Name());
        EXPECT_EQ(s->Parent(), form.get());
        // Only Panel1 starts visible; every other screen starts hidden.
        EXPECT_EQ(s->Visible(), s == parts.Panel1);
    }
    // The screens are exactly what sits directly on the form.
    EXPECT_EQ(std::set<TControl*>(form->Controls().begin(), form->Controls().end()),
              std::set<TControl*>(screens.begin(), screens.end()));
    // With the sets already equal, equal sizes also rule out a screen listed twice in Screens().
    EXPECT_EQ(form->Controls().size(), screens.size());

    // Every control of a screen lies inside the 480 x 300 that shows, and
    // inside its parent.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(form->Components(i));
        // The screens themselves and F8I1 are exempt from the bounds check.
        if (!c || c->Parent() == form.get() || c == parts.F8I1) continue;
        SCOPED_TRACE(c->Name());
        // A direct child of a screen is held to 480 x 300 rather than the screen's own size;
        // deeper controls are held to their parent's size, e.g. left 400 plus width 90 on a screen
        // gives 490 > 480 and fails.
        const bool onScreen = c->Parent()->Parent() == form.get();
        const int w = onScreen ? 480 : c->Parent()->Width(), h = onScreen ? 300 : c->Parent()->Height();
        EXPECT_GE(c->Left(), 0);
        EXPECT_GE(c->Top(), 0);
        EXPECT_LE(c->Left() + c->Width(), w);
        EXPECT_LE(c->Top() + c->Height(), h);
    }

    // The lid covers the keyboard and is made after it, so it lies on top.
    EXPECT_EQ(parts.F1P1->Left(), parts.F1P3->Left());
    EXPECT_EQ(parts.F1P1->Top(), parts.F1P3->Top());
    EXPECT_EQ(parts.F1P1->Width(), parts.F1P3->Width());
    EXPECT_EQ(parts.F1P1->Height(), parts.F1P3->Height());
    EXPECT_EQ(parts.F1P1->Parent(), parts.F1P3->Parent());
    const std::vector<TControl*>& keyboardAndLid = parts.F1P1->Parent()->Controls();
    // In a parent's Controls list a later control is drawn over earlier ones, so the lid's
    // iterator must come after the keyboard's.
    EXPECT_GT(std::find(keyboardAndLid.begin(), keyboardAndLid.end(), parts.F1P1),
              std::find(keyboardAndLid.begin(), keyboardAndLid.end(), parts.F1P3));
    // The title picture lies under everything else of the title screen and
    // the info pages above everything.
    EXPECT_EQ(parts.Panel1->Controls().front(), parts.Image3);
    EXPECT_EQ(parts.Panel1->Controls().back(), parts.Panel6);
    // The charts and the grade table get bitmaps of their image's size at
    // start-up: the sizes must hold their text grids.
    EXPECT_GE(parts.F4I1->Width(), 5 * 90);
    EXPECT_GE(parts.F4I1->Height(), 12 * 13);
    EXPECT_GE(parts.F4I2->Width(), 6 * 77);
    EXPECT_GE(parts.F4I2->Height(), 10 * 14);
    // Image7 and Image6 share widths with the chart images, and Image8 matches LmI2 in both width
    // and height.
    EXPECT_EQ(parts.Image7->Width(), parts.F4I1->Width());
    EXPECT_EQ(parts.Image6->Width(), parts.F4I2->Width());
    EXPECT_EQ(parts.Image8->Width(), parts.LmI2->Width());
    EXPECT_EQ(parts.Image8->Height(), parts.LmI2->Height());

    // Built-in pictures are drawn; the images that start-up draws on are not.
    for (TImage* i : {parts.Image1, parts.Image2, parts.Image3, parts.Image4, parts.F5I1, parts.F5I2}) {
        SCOPED_TRACE(i->Name());
        ASSERT_FALSE(i->Picture()->Empty());
        EXPECT_EQ(i->Picture()->Bitmap()->Width(), i->Width());
        EXPECT_EQ(i->Picture()->Bitmap()->Height(), i->Height());
        EXPECT_FALSE(i->Picture()->Bitmap()->Ops().empty());
    }
    EXPECT_FALSE(parts.SpeedButton2->Glyph()->Ops().empty());
    bool titleNamed = false;
    // Scans the text draw operations recorded on the title bitmap for one drawing exactly VRNQX32;
    // the |= keeps the flag true once it is found.
    for (const DrawOp* t : vtest::Texts(*parts.Image3->Picture()->Bitmap())) titleNamed |= t->text == "VRNQX32";
    EXPECT_TRUE(titleNamed);
}

// ---------------------------------------------------------------- TForm9
TEST(Form9Test, TextsAndControlsInsideTheDialog) {
    TForm9 dialog(nullptr);
    EXPECT_EQ(dialog.Caption(), "VRNQX32");
    EXPECT_EQ(dialog.F9L1->Caption(), J("認定書用の名前を入力してください"));
    EXPECT_EQ(dialog.F9B1->Caption(), J("閉じる"));
    // Each of these controls must start at or right of the left edge and end within the client
    // width and height.
    for (TControl* c : std::initializer_list<TControl*>{dialog.F9L1, dialog.F9M1, dialog.F9B1}) {
        EXPECT_GE(c->Left(), 0) << c->Name();
        EXPECT_LE(c->Left() + c->Width(), dialog.ClientWidth()) << c->Name();
        EXPECT_LE(c->Top() + c->Height(), dialog.ClientHeight()) << c->Name();
    }
}

// One case: the text put into the memo, whether Enter or the button submits it, and the ten bytes
// expected.
struct NameCase {
    const char* label;
    std::string typed;   // CP932
    bool byEnter;
    // Shorter input is padded with spaces and longer input is cut, so the stored name is always
    // exactly ten bytes.
    std::string stored;  // CP932, 10 bytes
};

class Form9NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(Form9NameTest, StoresTenBytesAndCloses) {
    const NameCase& c = GetParam();
    TForm9 dialog(nullptr);
    std::vector<std::string> stored;
    // The callback records each store, so the test can require that it fires exactly once.
    dialog.OnNameStored = [&](const AnsiString& name) { stored.push_back(name); };
    // The dialog is shown first so that hiding it on submit can be observed.
    dialog.ShowForm();
    dialog.F9M1->SetText(c.typed);
    if (c.byEnter) {
        // The key code is passed by non-const reference, as VCL key handlers take it; a key other
        // than Enter must neither store nor close.
        WORD other = 'A';
        dialog.F9M1KeyDown(dialog.F9M1, other, 0);
        EXPECT_TRUE(stored.empty()) << "only Enter stores";
        EXPECT_TRUE(dialog.Visible());
        WORD enter = VK_RETURN;
        dialog.F9M1KeyDown(dialog.F9M1, enter, 0);
    } else {
        dialog.F9B1->Click();
    }
    // Exactly one store per submit, whichever path triggered it.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], c.stored);
    EXPECT_EQ(stored[0].size(), 10u);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_FALSE(dialog.Visible());
}

// Traces: Empty gives ten spaces; abc gets seven spaces; abcdefghijkl is cut to its first ten
// bytes; 山田太郎 is 8 bytes in CP932, so two spaces are added; at KanjiAtEdge nine ASCII bytes plus
// the two-byte 山 would need 11, so 山 is dropped and one space pads; TwoLines keeps only "ab" and
// adds eight spaces. The last argument names each instance by its label.
INSTANTIATE_TEST_SUITE_P(
    Names, Form9NameTest,
    ::testing::Values(NameCase{"Empty", "", false, "          "}, NameCase{"Short", "abc", false, "abc       "},
                      NameCase{"Exact", "abcdefghij", true, "abcdefghij"},
                      NameCase{"TooLong", "abcdefghijkl", false, "abcdefghij"},
                      NameCase{"Kanji", ToCp932("山田太郎"), true, ToCp932("山田太郎") + "  "},
                      // A double-byte character that would cross byte 10 is left out.
                      NameCase{"KanjiAtEdge", "abcdefghi" + ToCp932("山"), false, "abcdefghi "},
                      NameCase{"TwoLines", "ab\r\ncd", false, "ab        "}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
