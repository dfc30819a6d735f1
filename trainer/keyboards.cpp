// On-screen keyboards: the key table and the painters of both keyboards.
#include "trainer/keyboards.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/key_layout.h"

namespace {
// Each keyboard's panels carry one of these Tags, so a reset touches only its own keyboard.
constexpr int kPracticeTag = 10000;
constexpr int kLessonTag = 30000;

// By key: its unshifted characters, its shifted characters and the shift
// key these light (the shift key of the other hand).
struct KeyRow {
    const char* key;
    const char* plain;    // UTF-8
    const char* shifted;  // UTF-8
    // Looked up only inside the loop over shifted's bytes, once per byte.
    const char* shiftKey;
};
// A later row overwrites an earlier one for any byte they share, so a character listed under two
// keys would light the later key.
const KeyRow kKeyRows[] = {
    {"1", "1ﾇ", "!", "SFTR"},     {"2", "2ﾌ", "\"", "SFTR"},   {"3", "3ｱ", "#ｧ", "SFTR"},
    {"4", "4ｳ", "$ｩ", "SFTR"},    {"5", "5ｴ", "%ｪ", "SFTR"},   {"6", "6ｵ", "&ｫ", "SFT"},
    {"7", "7ﾔ", "'ｬ", "SFT"},     {"8", "8ﾕ", "(ｭ", "SFT"},    {"9", "9ﾖ", ")ｮ", "SFT"},
    {"0", "0ﾜ", "ｦ", "SFT"},      {"MS", "-ﾎ", "=", "SFT"},    {"HT", "^ﾍ", "~", "SFT"},
    {"EN", "\\ｰ", "|", "SFT"},    {"Q", "qQﾀ", "", ""},        {"W", "wWﾃ", "", ""},
    {"E", "eEｲ", "ｨ", "SFTR"},    {"R", "rRｽ", "", ""},        {"T", "tTｶ", "", ""},
    {"Y", "yYﾝ", "", ""},         {"U", "uUﾅ", "", ""},        {"I", "iIﾆ", "", ""},
    {"O", "oOﾗ", "", ""},         {"P", "pPｾ", "", ""},        {"AD", "@ﾞ", "`", "SFT"},
    {"RS", "[ﾟ", "{｢", "SFT"},    {"A", "aAﾁ", "", ""},        {"S", "sSﾄ", "", ""},
    {"D", "dDｼ", "", ""},         {"F", "fFﾊ", "", ""},        {"G", "gGｷ", "", ""},
    {"H", "hHｸ", "", ""},         {"J", "jJﾏ", "", ""},        {"K", "kKﾉ", "", ""},
    {"L", "lLﾘ", "", ""},         {"SK", ";ﾚ", "+", "SFT"},    {"KR", ":ｹ", "*", "SFT"},
    {"LS", "]ﾑ", "}｣", "SFT"},    {"Z", "zZﾂ", "ｯ", "SFTR"},   {"X", "xXｻ", "", ""},
    {"C", "cCｿ", "", ""},         {"V", "vVﾋ", "", ""},        {"B", "bBｺ", "", ""},
    {"N", "nNﾐ", "", ""},         {"M", "mMﾓ", "", ""},        {"KM", ",ﾈ", "<､", "SFT"},
    {"PR", ".ﾙ", ">｡", "SFT"},    {"SR", "/ﾒ", "?･", "SFT"},   {"AB", "ﾛ", "_", "SFT"},
    {"SPC", " ", "", ""},
};

// Built once, on first use. Each CP932 byte of plain maps to {key, -1} and each byte of shifted to
// {key, shift key}; bytes in no row keep {-1, -1}. Example: row "1" gives '1' the entry {0, -1}
// and '!' the entry {0, 49}, where 49 is SFTR's index.
const std::array<KeyOfCharacter, 256>& KeyTable() {
    static const std::array<KeyOfCharacter, 256> table = [] {
        std::array<KeyOfCharacter, 256> t{};
        for (const KeyRow& row : kKeyRows) {
            const int key = KeyIndexByName(row.key);
            for (unsigned char c : ToCp932(row.plain)) t[c] = KeyOfCharacter{key, -1};
            for (unsigned char c : ToCp932(row.shifted)) t[c] = KeyOfCharacter{key, KeyIndexByName(row.shiftKey)};
        }
        return t;
    }();
    return table;
}

// Key colours of the lesson keyboard's legends for shifted characters.
const std::array<LessonShiftLegend, 256>& LessonLegendTable() {
    static const std::array<LessonShiftLegend, 256> table = [] {
        std::array<LessonShiftLegend, 256> t{};
        // None is the answer for every byte not listed below, including shifted characters such as
        // '<', '>' and '|'.
        t.fill(LessonShiftLegend::None);
        for (unsigned char c : std::string("*+=_`{}~")) t[c] = LessonShiftLegend::ShiftColour;
        for (unsigned char c : std::string("!\"#$%&'()?") + ToCp932("･ｦｧｨｩｪｫｬｭｮｯ"))
            t[c] = LessonShiftLegend::KeyColour;
        return t;
    }();
    return table;
}

// Every key panel of one keyboard, found by its Tag.
template <class F>
void ForEachKeyPanel(TForm2& form, int tag, F&& f) {
    // Walks every component of the form, not just one keyboard, and keeps only TPanel instances
    // whose Tag matches exactly.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent* c = form.Components(i);
        if (c->Tag() == tag && std::strcmp(c->ClassName(), "TPanel") == 0) f(static_cast<TPanel*>(c));
    }
}

// The shift keys are set to silver after the white pass, because that pass whitened them too. keys
// must be indexed like kKeyPlaces.
void ResetFonts(TForm2& form, int tag, TPanel* const* keys) {
    ForEachKeyPanel(form, tag, [](TPanel* p) { p->Font().SetColor(clWhite); });
    keys[KeyIndexByName("SFT")]->Font().SetColor(clSilver);
    keys[KeyIndexByName("SFTR")]->Font().SetColor(clSilver);
}
}  // namespace

// After the first build, each call is a single table read.
KeyOfCharacter KeyOfChar(uint8_t c) { return KeyTable()[c]; }

LessonShiftLegend LessonLegendRule(uint8_t shiftedChar) { return LessonLegendTable()[shiftedChar]; }

// ---------------------------------------------------------------- practice keyboard
void TForm2::ResetKeyBackgrounds() {
    ForEachKeyPanel(*this, kPracticeTag, [](TPanel* p) { p->SetColor(clBlack); });
}

void TForm2::ResetKeyFonts() { ResetFonts(*this, kPracticeTag, PracticeKeys); }

void TForm2::SetKeyBackground(uint8_t c, TColor plain, TColor shifted) {
    const KeyOfCharacter k = KeyOfChar(c);
    // Codes without a key are ignored. A shifted character paints both its own key and the other
    // hand's shift key in the shifted colour.
    if (k.Key < 0) return;
    if (k.Shift < 0) {
        PracticeKeys[k.Key]->SetColor(plain);
    } else {
        PracticeKeys[k.Key]->SetColor(shifted);
        PracticeKeys[k.Shift]->SetColor(shifted);
    }
}

// Same split as SetKeyBackground, but the character key and the shift key can get different legend
// colours.
void TForm2::SetKeyFont(uint8_t c, TColor plain, TColor shiftedKey, TColor shiftKey) {
    const KeyOfCharacter k = KeyOfChar(c);
    if (k.Key < 0) return;
    if (k.Shift < 0) {
        PracticeKeys[k.Key]->Font().SetColor(plain);
    } else {
        PracticeKeys[k.Key]->Font().SetColor(shiftedKey);
        PracticeKeys[k.Shift]->Font().SetColor(shiftKey);
    }
}

void TForm2::MarkKeyBackground(uint8_t c) { SetKeyBackground(c, clRed, clBlue); }
void TForm2::ClearKeyBackground(uint8_t c) { SetKeyBackground(c, clBlack, clBlack); }
void TForm2::MarkKeyFont(uint8_t c) { SetKeyFont(c, clLime, clBlue, clBlue); }
// Restores the colours ResetKeyFonts gives: white legends, silver on the shift key.
void TForm2::ClearKeyFont(uint8_t c) { SetKeyFont(c, clWhite, clWhite, clSilver); }

// ---------------------------------------------------------------- lesson keyboard
void TForm2::ResetLessonKeyBackgrounds() {
    ForEachKeyPanel(*this, kLessonTag, [](TPanel* p) { p->SetColor(clBlack); });
}

void TForm2::ResetLessonKeyFonts() { ResetFonts(*this, kLessonTag, LessonKeys); }

// The course marks unshifted characters only; a shifted one marks its key
// alone.
void TForm2::SetLessonKeyBackground(uint8_t c, TColor colour) {
    const KeyOfCharacter k = KeyOfChar(c);
    if (k.Key >= 0) LessonKeys[k.Key]->SetColor(colour);
}

// Unshifted characters take keyColour; for shifted ones LessonLegendRule decides. Example: '!'
// (KeyColour) gives key 1 keyColour and SFTR shiftColour. '*' (ShiftColour) gives both KR and SFT
// shiftColour. '<' (None) changes nothing.
void TForm2::SetLessonKeyFont(uint8_t c, TColor keyColour, TColor shiftColour) {
    const KeyOfCharacter k = KeyOfChar(c);
    if (k.Key < 0) return;
    if (k.Shift < 0) {
        LessonKeys[k.Key]->Font().SetColor(keyColour);
        return;
    }
    const LessonShiftLegend rule = LessonLegendRule(c);
    if (rule == LessonShiftLegend::None) return;
    LessonKeys[k.Key]->Font().SetColor(rule == LessonShiftLegend::KeyColour ? keyColour : shiftColour);
    LessonKeys[k.Shift]->Font().SetColor(shiftColour);
}

// Uses the same mark colours as the practice keyboard: a red background, and lime or blue legends.
void TForm2::MarkLessonKeyBackground(uint8_t c) { SetLessonKeyBackground(c, clRed); }
void TForm2::MarkLessonKeyFont(uint8_t c) { SetLessonKeyFont(c, clLime, clBlue); }
