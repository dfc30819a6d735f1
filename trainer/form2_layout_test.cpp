// The window layout, built headless: the keyboards' geometry, that every
// named component exists with its class, the fixed captions and colours,
// the screens, and the certificate-name dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/text.h"
#include "trainer/form2_components.h"
#include "trainer/form9.h"
#include "trainer/key_layout.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        parts.BuildLayout(*form);
    }
    TControl* Find(const std::string& name) const { return dynamic_cast<TControl*>(form->FindComponent(name)); }

    std::unique_ptr<TForm> form;
    Form2Components parts;
};

// ---------------------------------------------------------------- keyboards
struct KeyRow {
    const char* name;
    int left, top, width;
};
// Positions as the keyboard is drawn: first key of each row, row ends,
// the two shift keys and the space bar.
const std::vector<KeyRow> kKeyRows = {
    {"1", 4, 6, 33},    {"2", 38, 6, 33},    {"EN", 412, 6, 33},   {"Q", 20, 40, 33},   {"RS", 394, 40, 33},
    {"A", 32, 74, 33},  {"LS", 406, 74, 33}, {"SFT", 6, 108, 41},  {"Z", 48, 108, 33},  {"AB", 388, 108, 33},
    {"SFTR", 422, 108, 41}, {"SPC", 116, 144, 237},
};

TEST_F(LayoutTest, KeyboardsHaveFiftyOneKeysAtTheirPlaces) {
    for (const KeyRow& row : kKeyRows) {
        for (const char* prefix : {"P_", "FLP_"}) {
            SCOPED_TRACE(std::string(prefix) + row.name);
            TControl* key = Find(std::string(prefix) + row.name);
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->Left(), row.left);
            EXPECT_EQ(key->Top(), row.top);
            EXPECT_EQ(key->Width(), row.width);
            EXPECT_EQ(key->Height(), 33);
        }
    }

    for (int i = 0; i < kKeyCount; ++i) {
        const KeyPlace& k = kKeyPlaces[i];
        SCOPED_TRACE(k.name);
        TPanel* p = parts.PracticeKeys[i];
        TPanel* l = parts.LessonKeys[i];
        ASSERT_NE(p, nullptr);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(p, Find(std::string("P_") + k.name));
        EXPECT_EQ(l, Find(std::string("FLP_") + k.name));
        EXPECT_EQ(p->Parent(), parts.F1P3);
        EXPECT_EQ(l->Parent(), parts.FLP10);
        EXPECT_EQ(p->Tag(), 10000);
        EXPECT_EQ(l->Tag(), 30000);
        for (TPanel* key : {p, l}) {
            EXPECT_EQ(key->Left(), k.left);
            EXPECT_EQ(key->Top(), k.top);
            EXPECT_EQ(key->Color(), clBlack);
            // Keys stay inside the 465 x 178 container.
            EXPECT_LE(key->Left() + key->Width(), 465);
            EXPECT_LE(key->Top() + key->Height(), 178);
            const bool shift = k.width == 41;
            EXPECT_EQ(key->Font().Color(), shift ? clSilver : clWhite);
            EXPECT_EQ(key->Font().Height(), shift ? -12 : -21);
            EXPECT_EQ(key->Font().Name(), JapaneseFixedFontName());
        }
        EXPECT_EQ(KeyIndexByName(k.name), i);
    }
    EXPECT_EQ(KeyIndexByName("NOPE"), -1);

    // The bulk resets find the keys by Tag: no other panel may carry one.
    int practice = 0, lesson = 0;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* c = form->Components(i);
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
    std::string name;
    const char* className;
};

std::vector<Named> AllNamed() {
    std::vector<Named> v;
    auto add = [&](const char* cls, std::initializer_list<const char*> names) {
        for (const char* n : names) v.push_back({n, cls});
    };
    auto range = [&](const char* cls, const char* prefix, int from, int to) {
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

TEST_F(LayoutTest, EveryNamedComponentExistsWithItsClass) {
    for (const Named& n : AllNamed()) {
        SCOPED_TRACE(n.name);
        TComponent* c = form->FindComponent(n.name);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->ClassName(), n.className);
    }
    // Names are unique, so FindComponent never hides a second one.
    for (int i = 0; i < form->ComponentCount(); ++i)
        for (int j = i + 1; j < form->ComponentCount(); ++j)
            ASSERT_NE(form->Components(i)->Name(), form->Components(j)->Name()) << form->Components(i)->Name();
}

// ---------------------------------------------------------------- looks
struct Look {
    const char* name;
    const char* caption;  // UTF-8; nullptr: not checked
    TColor font;          // clNone: not checked
    TColor color;         // clNone: not checked
    const char* hint;     // UTF-8; nullptr: not checked
    int tag = -1;         // -1: not checked
};

TEST_F(LayoutTest, FixedCaptionsColoursHintsAndTags) {
    const std::vector<Look> looks = {
        // title: switch labels start off (silver, transparent), their colour is the "on" one
        {"Label6", "REVERSE", clSilver, clSilver, nullptr, 0},
        {"Label7", "CHKMODE", clSilver, clAqua, nullptr, 1},
        {"Label2", "SCS OFF", clSilver, clBlue, nullptr, 2},
        {"Label9", "KEY OFF", clSilver, clFuchsia, nullptr, 3},
        {"Label8", "LICENCE", clSilver, clRed, nullptr, 4},
        {"Label10", "B/S OFF", clSilver, clLime, nullptr, 5},
        {"Label11", "Typ/sec", clSilver, clYellow, nullptr, 6},
        {"Label48", "ESC", clNone, clNone, "終了ボタン"},
        {"Label49", "SPC", clNone, clNone, "Space Keyと同じ"},
        {"Label50", "設定", clNone, clNone, "設定変更(F2 key)"},
        {"Label47", "情報", clNone, clWhite, "内部情報を表示します"},
        {"Label51", "説明", clGreen, clNone, "簡易説明表示(F1 key)"},
        {"Label3", "←EXIT?", clNone, clNone, nullptr},
        {"Label16", "← R ｷｰかclickで ON", clNone, clNone, nullptr},
        {"Label26", "← T ｷｰかclickで ON", clNone, clNone, nullptr},
        {"Label27", "Ｒ 表示時保存不可→", clNone, clNone, nullptr},
        {"Label33", "DOS版の機能で非作動→", clNone, clNone, nullptr},
        {"Label37", "1秒に押すキー数表示→", clNone, clNone, nullptr},
        {"Label40", "画面標準大→", clNone, clNone, nullptr},
        {"Label12", "どれかキーを押してください", clWhite, clBlack, nullptr},
        {"Panel4", "?", clNone, clNone, "説明書(F10 key)"},
        {"SpeedButton2", nullptr, clNone, clNone, "100%(F9 key)"},
        {"Image4", nullptr, clNone, clNone, "データは保存不可"},
        {"Label13", "Miss shot key.", clAqua, clNone, nullptr},
        {"Label29", "(MAX 255(65535)key count.)", clRed, clNone, nullptr},
        // practice
        {"F1L1", "TIME:", clAqua, clNone, nullptr},
        {"F1L3", "SCORE:", clAqua, clNone, nullptr},
        {"F1L5", "GOOD:", clAqua, clNone, nullptr},
        {"F1L7", "MISS:", clAqua, clNone, nullptr},
        {"F1L9", nullptr, clFuchsia, clNone, nullptr},
        {"F1L15", nullptr, clWhite, clNone, nullptr},
        {"F1L10", "＾", clYellow, clNone, nullptr},
        {"F1L23", nullptr, clYellow, clNone, nullptr},
        {"F1P50", "[ESC]", clYellow, clNone, "中止後得点表へ"},
        {"F1P1", "ふた", clNone, clBlack, nullptr},
        {"F1P2", nullptr, clWhite, clNavy, nullptr},
        // mode select
        {"F6L11", "[1] Key to ABC mode.", clYellow, clNone, nullptr, 0},
        {"F6L12", "[2] Key to QUZ mode.", clLime, clNone, nullptr, 1},
        {"F6L13", "[3] Key to RND mode.", clAqua, clNone, nullptr, 2},
        {"F6L14", "[4] Key to ZYX mode.", clFuchsia, clNone, nullptr, 3},
        {"F6L15", "[5] Key to ｱｲｳ mode.", clYellow, clNone, nullptr, 4},
        {"F6L16", "[6] Key to ﾇﾎﾗ mode.", clLime, clNone, nullptr, 5},
        {"F6L17", "[7] Key to ｴﾗｲ mode.", clAqua, clNone, nullptr, 6},
        {"F6L5", "[0] Key to ... mode.", clFuchsia, clNone, nullptr, 7},
        {"F6P2", " 30s", clNone, clNone, "30,60,120が選べます"},
        {"F6P3", nullptr, clNone, clNone, "ここで押すとモード変更"},
        {"F6P6", "TIME", clNone, clNone, nullptr},
        {"F6L18", "数値キーを押すとスタートします.", clNone, clNone, nullptr},
        {"F6L19", "SPACE Keyを押すと時間を変更", clNone, clNone, nullptr},
        {"F6L20", "[Enter] で前回と同じモードスタート(TABで変更可).", clNone, clNone, nullptr},
        {"F6L3", "[ESC] : TITLE", clNone, clNone, nullptr},
        // name entry
        {"F7L3", "１０位以内に入りました.", clWhite, clNone, nullptr},
        {"F7L1", "No.", clWhite, clNone, nullptr},
        {"F7L2", "名前(10asc)", clWhite, clNone, nullptr},
        {"F7L4", "あなたのお名前は?(keyboard入力)", clYellow, clNone, nullptr},
        {"F7L5", "Enter key:次へ.", clAqua, clNone, nullptr},
        {"F7P1", "[Enter]", clRed, clNone, nullptr},
        {"F7M1", nullptr, clLime, clBlack, nullptr},
        // top 10
        {"F4L13", "VRNQX  TOP 10", clRed, clNone, nullptr},
        {"F4L14", nullptr, clYellow, clNone, nullptr},
        {"F4L15", "class rank  - NAME -   SCORE   GOOD    MISS    key/s", clFuchsia, clNone, nullptr},
        {"c_no1", nullptr, clWhite, clNone, nullptr},
        {"c_no10", nullptr, clWhite, clNone, nullptr},
        {"F4L36", "result", clAqua, clNone, nullptr},
        {"F4L37", nullptr, clAqua, clNone, nullptr},
        {"F4L26", nullptr, clAqua, clNone, nullptr},
        {"F4L2", "Miss shot key.", clAqua, clNone, nullptr},
        {"F4L29", "(MAX 255(65535)key count.)", clRed, clNone, nullptr},
        {"F4P1", "PRESS SPACE KEY", clYellow, clBlack, nullptr},
        // certification
        {"LmPanel", nullptr, clNone, clBtnFace, nullptr},
        {"LmP3", nullptr, clWhite, clNavy, nullptr},
        {"LmL1", "　すでに１級を取得しています　", clBlue, clAqua, nullptr},
        {"LmL2", "   MISSが多すぎます(10以上)   ", clAqua, clRed, nullptr},
        {"LmL3", "  合格級の得点を越えていません   ", clBlack, clYellow, nullptr},
        {"LmL4", "SCORE:00000 GOOD:00000 MISS:00000", clWhite, clNavy, nullptr},
        {"LmP2", nullptr, clNone, clBlack, nullptr},
        {"LmP1", "どれかキーを押してください", clBlue, clNone, nullptr},
        // lessons
        {"FLL5", nullptr, clWhite, clNone, nullptr},
        {"FLL13", "     画面に表示されるキーを入力     ", clWhite, clBlue, nullptr},
        {"FLP7", nullptr, clLime, clBlack, nullptr},
        {"FLL11", "  このレッスンは合格です.次に進みます.  ", clBlue, clYellow, nullptr},
        {"FLL12", "   間違えが多すぎます.もう一度練習します.   ", clNone, clRed, nullptr},
        {"FLP8", nullptr, clAqua, clBlack, nullptr},
        {"FLP9", "ESC:exit", clYellow, clBlack, nullptr},
        {"FLP10", nullptr, clNone, clBlack, nullptr},
        {"FLM1", nullptr, clWhite, clBlack, nullptr},
        // about
        {"F5L1", "キーボード練習 VRNQX32 v3 for Win 7,Vista", clNone, clNone, nullptr},
        {"F5L4", "リサイズ2 , ネブリカ 搭載", clNone, clNone, nullptr},
        {"Label44", "(ご注意)使用者の責任において使用または利用してください.", clRed, clNone, nullptr},
        {"F5L2", "----", clNone, clNone, nullptr},
        {"F5P1", "閉じる", clNone, clNone, nullptr},
        // settings
        {"GroupBox1", "vrnqx32.datの読み込み・書き込み場所 (vrnqx32.cfg)", clNone, clNone, nullptr},
        {"GroupBox2", "設定 1 (vrnqx32.cfg)", clNone, clNone, nullptr},
        {"GroupBox3", "認定,得点 (vrnqx32.dat)", clNone, clNone, nullptr},
        {"GroupBox4", "設定 2(vrnqx32.dat)", clNone, clNone, nullptr},
        {"GroupBox5", "vrnqx32.datの状態", clNone, clNone, nullptr},
        {"Label42", "場所", clNone, clNone, nullptr},
        {"CheckBox1", "読み込み・書き込む場所を指定する", clNone, clNone, nullptr},
        {"CheckBox2", "スイッチを初期化(R,C,S,K,L,+,B,T)", clNone, clNone, nullptr},
        {"CheckBox3", "起動時画面を最大化", clNone, clNone, nullptr},
        {"CheckBox4", "vrnqx32.datを読み書きしない", clNone, clNone, nullptr},
        {"CheckBox5", "起動直後 Z キーを押した扱いにする", clNone, clNone, "起動直後のブランド名表示待ちもスキップします"},
        {"CheckBox6", "タイトル画面で得点表示しない", clNone, clNone, nullptr},
        {"CheckBox7", "起動時vrnqx32.bmp(.jpg)を読み込む", clNone, clNone, "ブランドロゴを変更できます"},
        {"Edit1", nullptr, clNone, clNone, "パス名のみを記入してください"},
        {"Panel12", nullptr, clNone, clNone, "vrnqx32.datの実際に保存される場所を表示します"},
        {"Panel13", "", clWindowText, clBtnFace, ""},
        {"Label43", "  認定記録の消去  ", clWhite, clRed, nullptr},
        {"Label46", "  得点の初期化  ", clNone, clYellow, nullptr},
        {"Label41", "   設定を有効にするには、vrnqx32を終了し再び起動してください   ", clBlue, clAqua, nullptr},
        {"Button1", "閉じる", clNone, clNone, nullptr},
        {"Button2", "消去", clRed, clNone, nullptr},
        {"Button3", "初期化", clNone, clNone, nullptr},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        TControl* c = Find(l.name);
        ASSERT_NE(c, nullptr);
        if (l.caption) {
            EXPECT_EQ(c->Caption(), ToCp932(l.caption));
        }
        if (l.font != clNone) {
            EXPECT_EQ(c->Font().Color(), l.font);
        }
        if (l.color != clNone) {
            EXPECT_EQ(c->Color(), l.color);
        }
        if (l.hint) {
            EXPECT_EQ(c->Hint(), ToCp932(l.hint));
            // Panel13 gets its hint display only once the data file is open.
            EXPECT_EQ(c->ShowHint(), *l.hint != 0);
        }
        if (l.tag >= 0) {
            EXPECT_EQ(c->Tag(), l.tag);
        }
    }

    // Switch labels show no background while off.
    for (const char* n : {"Label6", "Label7", "Label2", "Label9", "Label8", "Label10", "Label11", "Label51"})
        EXPECT_TRUE(static_cast<TLabel*>(Find(n))->Transparent()) << n;
    // The cursor overlay lies exactly on the display window, in its font.
    EXPECT_TRUE(parts.F1L15->Transparent());
    EXPECT_EQ(parts.F1L15->Left(), parts.F1L9->Left());
    EXPECT_EQ(parts.F1L15->Top(), parts.F1L9->Top());
    EXPECT_TRUE(parts.F1L15->Font().SameAs([&] {
        TFont f = parts.F1L9->Font();
        f.SetColor(clWhite);
        return f;
    }()));
    EXPECT_EQ(parts.F1L9->Font().Height(), -16);
    EXPECT_EQ(parts.LmP3->BevelOuter(), bvRaised);
    EXPECT_EQ(parts.LmP3->BevelInner(), bvLowered);
    EXPECT_EQ(parts.LmP3->BevelWidth(), 5);
    EXPECT_EQ(parts.LmP2->BevelWidth(), 10);
    EXPECT_EQ(parts.Panel11->BevelOuter(), bvLowered);
    EXPECT_EQ(parts.Panel12->Alignment(), taLeftJustify);
    EXPECT_EQ(parts.F7M1->MaxLength(), 10);
    EXPECT_FALSE(parts.F7M1->WordWrap());
    EXPECT_TRUE(parts.F7M1->BorderNone());
    EXPECT_TRUE(parts.FLM1->ReadOnly());
    EXPECT_EQ(parts.FLM1->Lines()->Count(), 13);
    EXPECT_EQ(parts.FLL5->Font().Style(), fsBold | fsItalic);
    EXPECT_TRUE(parts.FLL5->Transparent());
}

// ---------------------------------------------------------------- screens
TEST_F(LayoutTest, FormAndScreens) {
    EXPECT_EQ(form->Color(), clBlack);
    EXPECT_EQ(form->Font().Name(), JapaneseFixedFontName());
    EXPECT_EQ(form->Font().Height(), -12);
    EXPECT_EQ(form->ClientWidth(), 794);
    EXPECT_EQ(form->ClientHeight(), 561);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->Caption(), "F2 opn VRNQX32");

    const auto screens = parts.Screens();
    for (TPanel* s : screens) {
        SCOPED_TRACE(s->Name());
        EXPECT_EQ(s->Parent(), form.get());
        EXPECT_EQ(s->Visible(), s == parts.Panel1);
        EXPECT_EQ(s->Width(), s == parts.LmPanel ? 490 : 482);
        EXPECT_EQ(s->Height(), 302);
        // Start-up takes the outer bevels off; the title screen has none.
        EXPECT_EQ(s->BevelOuter(), s == parts.Panel1 ? bvNone : s == parts.Panel11 ? bvLowered : bvRaised);
    }
    EXPECT_EQ(parts.Panel1->Color(), clWhite);
    // The screens are exactly what sits directly on the form.
    EXPECT_EQ(std::set<TControl*>(form->Controls().begin(), form->Controls().end()),
              std::set<TControl*>(screens.begin(), screens.end()));
    EXPECT_EQ(form->Controls().size(), screens.size());

    // Every control of a screen lies inside the 480 x 300 that shows, and
    // inside its parent.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(form->Components(i));
        if (!c || c->Parent() == form.get() || c == parts.F8I1) continue;
        SCOPED_TRACE(c->Name());
        const bool onScreen = c->Parent()->Parent() == form.get();
        const int w = onScreen ? 480 : c->Parent()->Width(), h = onScreen ? 300 : c->Parent()->Height();
        EXPECT_GE(c->Left(), 0);
        EXPECT_GE(c->Top(), 0);
        EXPECT_LE(c->Left() + c->Width(), w);
        EXPECT_LE(c->Top() + c->Height(), h);
    }

    // Sizes the drawing and the scaling rely on.
    struct Size {
        TControl* c;
        int w, h;
    };
    for (const Size& s : std::vector<Size>{{parts.Image1, 126, 12},
                                            {parts.Image2, 100, 100},
                                            {parts.Image3, 480, 300},
                                            {parts.Image4, 17, 16},
                                            {parts.Image5, 313, 249},
                                            {parts.F1P3, 465, 178},
                                            {parts.FLP10, 465, 178},
                                            {parts.F1P1, 465, 178}}) {
        SCOPED_TRACE(s.c->Name());
        EXPECT_EQ(s.c->Width(), s.w);
        EXPECT_EQ(s.c->Height(), s.h);
    }
    // The lid covers the keyboard and is made after it, so it lies on top.
    EXPECT_EQ(parts.F1P1->Left(), parts.F1P3->Left());
    EXPECT_EQ(parts.F1P1->Top(), parts.F1P3->Top());
    EXPECT_GT(parts.F1P1->ComponentIndex(), parts.F1P3->ComponentIndex());
    // The title picture lies under everything else of the title screen, the
    // info pages above everything but the side labels, which stay in reach.
    const std::vector<TControl*>& title = parts.Panel1->Controls();
    EXPECT_EQ(title.front(), parts.Image3);
    const auto pages = std::find(title.begin(), title.end(), parts.Panel6);
    ASSERT_NE(pages, title.end());
    EXPECT_EQ(std::vector<TControl*>(pages + 1, title.end()),
              (std::vector<TControl*>{parts.Label48, parts.Label49, parts.Label50, parts.Label47, parts.Label51}));
    // The charts and the grade table get bitmaps of their image's size at
    // start-up: the sizes must hold their text grids.
    EXPECT_GE(parts.F4I1->Width(), 5 * 90);
    EXPECT_GE(parts.F4I1->Height(), 12 * 13);
    EXPECT_GE(parts.F4I2->Width(), 6 * 77);
    EXPECT_GE(parts.F4I2->Height(), 10 * 14);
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
    for (const DrawOp* t : parts.Image3->Picture()->Bitmap()->Texts()) titleNamed |= t->text == "VRNQX32";
    EXPECT_TRUE(titleNamed);
}

TEST_F(LayoutTest, Timers) {
    struct T {
        TTimer* t;
        unsigned interval;
        bool enabled;
    };
    for (const T& t : std::vector<T>{{parts.Timer1, 50, false},
                                     {parts.F1T1, 100, false},
                                     {parts.FLT1, 100, false},
                                     {parts.F8T1, 1000, true}}) {
        SCOPED_TRACE(t.t->Name());
        EXPECT_EQ(t.t->Interval(), t.interval);
        EXPECT_EQ(t.t->Enabled(), t.enabled);
    }
}

// ---------------------------------------------------------------- TForm9
TEST(Form9Test, Layout) {
    TForm9 dialog(nullptr);
    EXPECT_EQ(dialog.Caption(), "VRNQX32");
    EXPECT_EQ(dialog.ClientWidth(), 191);
    EXPECT_EQ(dialog.ClientHeight(), 67);
    EXPECT_EQ(dialog.BorderStyle(), bsToolWindow);
    EXPECT_FALSE(dialog.BorderIcons());
    EXPECT_EQ(dialog.Position(), poScreenCenter);
    EXPECT_EQ(dialog.F9L1->Caption(), J("認定書用の名前を入力してください"));
    EXPECT_EQ(dialog.F9B1->Caption(), J("閉じる"));
    EXPECT_EQ(dialog.F9M1->Font().Color(), clGreen);
    EXPECT_EQ(dialog.F9M1->Color(), clWhite);
    EXPECT_EQ(dialog.F9M1->MaxLength(), 10);
    EXPECT_FALSE(dialog.F9M1->WordWrap());
    EXPECT_FALSE(dialog.F9M1->WantReturns());
    for (TControl* c : std::initializer_list<TControl*>{dialog.F9L1, dialog.F9M1, dialog.F9B1}) {
        EXPECT_GE(c->Left(), 0) << c->Name();
        EXPECT_LE(c->Left() + c->Width(), 191) << c->Name();
        EXPECT_LE(c->Top() + c->Height(), 67) << c->Name();
    }
}

struct NameCase {
    const char* label;
    std::string typed;   // CP932
    bool byEnter;
    std::string stored;  // CP932, 10 bytes
};

class Form9NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(Form9NameTest, StoresTenBytesAndCloses) {
    const NameCase& c = GetParam();
    TForm9 dialog(nullptr);
    std::vector<std::string> stored;
    dialog.OnNameStored = [&](const AnsiString& name) { stored.push_back(name); };
    dialog.ShowForm();
    dialog.F9M1->SetText(c.typed);
    if (c.byEnter) {
        WORD other = 'A';
        dialog.F9M1KeyDown(dialog.F9M1, other, 0);
        EXPECT_TRUE(stored.empty()) << "only Enter stores";
        EXPECT_TRUE(dialog.Visible());
        WORD enter = 13;
        dialog.F9M1KeyDown(dialog.F9M1, enter, 0);
    } else {
        dialog.F9B1->Click();
    }
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], c.stored);
    EXPECT_EQ(stored[0].size(), 10u);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_FALSE(dialog.Visible());
}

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
