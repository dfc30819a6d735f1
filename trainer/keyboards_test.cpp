// The key table and the painters of both on-screen keyboards.
#include "trainer/keyboards.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/key_layout.h"
#include "trainer/tests/trainer_fixture.h"

namespace {

// A negative index prints as "-".
std::string KeyName(int index) { return index < 0 ? "-" : kKeyPlaces[index].name; }

// The key a character lights, as "KEY" or "KEY+SHIFT".
std::string Lights(uint8_t c) {
    const KeyOfCharacter k = KeyOfChar(c);
    if (k.Key < 0) return "-";
    return k.Shift < 0 ? KeyName(k.Key) : KeyName(k.Key) + "+" + KeyName(k.Shift);
}

// Keys 1 to 5, E and Z light the right shift (SFTR), and the other shifted keys light the left one
// (SFT). Latin letters light their key alone in either case.
TEST(KeyTable, CharactersLightTheirKeyAndTheOtherHandsShift) {
    struct Case {
        const char* utf8;
        const char* lights;
    } cases[] = {
        {"a", "A"},          {"A", "A"},          {"ﾁ", "A"},          {"!", "1+SFTR"},   {"&", "6+SFT"},
        {"ｨ", "E+SFTR"},     {"ｦ", "0+SFT"},      {"\\", "EN"},        {"_", "AB+SFT"},   {"ﾛ", "AB"},
        {"|", "EN+SFT"},     {"ｰ", "EN"},         {"ｯ", "Z+SFTR"},     {"=", "MS+SFT"},   {"`", "AD+SFT"},
        {"｢", "RS+SFT"},     {"｣", "LS+SFT"},     {"､", "KM+SFT"},     {"｡", "PR+SFT"},   {"･", "SR+SFT"},
        {" ", "SPC"},        {"\"", "2+SFTR"},    {"%", "5+SFTR"},     {"ﾞ", "AD"},       {"ﾟ", "RS"},
    };
    for (const Case& c : cases) {
        const std::string b = ToCp932(c.utf8);
        // ASSERT rather than EXPECT, because only b[0] is checked; a sample that converted to
        // several bytes would otherwise test the wrong code.
        ASSERT_EQ(b.size(), 1u) << c.utf8;
        EXPECT_EQ(Lights(static_cast<uint8_t>(b[0])), c.lights) << c.utf8;
    }
}

// Exactly 0x20-0x7E (95 codes) and 0xA1-0xDF (63 codes) have keys, 158 in all. Of these, 122 are
// unshifted and 36 shifted.
TEST(KeyTable, ExactlyThePrintableAndKatakanaCodesHaveAKey) {
    int plain = 0, shifted = 0;
    for (int c = 0; c < 256; ++c) {
        const KeyOfCharacter k = KeyOfChar(static_cast<uint8_t>(c));
        const bool expected = (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF);
        EXPECT_EQ(k.Key >= 0, expected) << std::hex << c;
        if (k.Key >= 0) (k.Shift < 0 ? plain : shifted)++;
    }
    EXPECT_EQ(plain, 122);
    EXPECT_EQ(shifted, 36);
}

TEST(KeyTable, EveryCharacterOfThePracticeTextsHasAKey) {
    // Every byte of these practice strings must map to a key; otherwise the painters would leave
    // that character unmarked.
    const std::string texts[] = {Alphabet, ReverseAlphabet, KanaOrder, "abcdefghijklmnopqrstuvwxyz0123456789 "};
    for (const std::string& t : texts)
        for (unsigned char c : t) EXPECT_GE(KeyOfChar(c).Key, 0) << std::hex << int(c);
}

// P and L fetch a practice or lesson panel by bare key name. B takes the first CP932 byte of a
// UTF-8 sample.
class KeyboardPainters : public TrainerFixture {
protected:
    void SetUp() override { Start(); }
    TPanel* P(const char* name) { return form->PracticeKeys[KeyIndexByName(name)]; }
    TPanel* L(const char* name) { return form->LessonKeys[KeyIndexByName(name)]; }
    static uint8_t B(const char* utf8) { return static_cast<uint8_t>(ToCp932(utf8)[0]); }

};

// '!' is shifted, so key 1 and SFTR turn blue while SFT keeps its silver. Clearing gives back
// white and silver.
TEST_F(KeyboardPainters, FontMarkAndClearOfAShiftedCharacter) {
    TForm2& f = *form;
    f.ResetKeyFonts();
    f.MarkKeyFont('!');
    EXPECT_EQ(P("1")->Font().Color(), clBlue);
    EXPECT_EQ(P("SFTR")->Font().Color(), clBlue);
    EXPECT_EQ(P("SFT")->Font().Color(), clSilver);
    f.ClearKeyFont('!');
    EXPECT_EQ(P("1")->Font().Color(), clWhite);
    EXPECT_EQ(P("SFTR")->Font().Color(), clSilver);
    f.MarkKeyFont('a');
    EXPECT_EQ(P("A")->Font().Color(), clLime);
}

// '_' sits on AB and uses the left shift, so both turn blue when marked and black when cleared.
TEST_F(KeyboardPainters, BackgroundMarkAndClear) {
    TForm2& f = *form;
    f.MarkKeyBackground('a');
    EXPECT_EQ(P("A")->Color(), clRed);
    f.MarkKeyBackground('_');
    EXPECT_EQ(P("AB")->Color(), clBlue);
    EXPECT_EQ(P("SFT")->Color(), clBlue);
    f.ClearKeyBackground('_');
    EXPECT_EQ(P("AB")->Color(), clBlack);
    EXPECT_EQ(P("SFT")->Color(), clBlack);
    f.ResetKeyBackgrounds();
    EXPECT_EQ(P("A")->Color(), clBlack);
}

// Control codes, DEL, 0xA0 and 0xE0 and above have no key, so no painter may touch either
// keyboard. A width of 41 singles out the two shift keys.
TEST_F(KeyboardPainters, CodesWithoutAKeyChangeNothing) {
    TForm2& f = *form;
    f.ResetKeyFonts();
    f.ResetKeyBackgrounds();
    for (uint8_t c : {0x00, 0x09, 0x7F, 0xA0, 0xE0, 0xFF}) {
        f.MarkKeyFont(c);
        f.MarkKeyBackground(c);
        f.MarkLessonKeyFont(c);
        f.MarkLessonKeyBackground(c);
    }
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_EQ(f.PracticeKeys[i]->Color(), clBlack);
        EXPECT_EQ(f.LessonKeys[i]->Color(), clBlack);
        const bool shift = kKeyPlaces[i].width == 41;
        EXPECT_EQ(f.PracticeKeys[i]->Font().Color(), shift ? clSilver : clWhite) << kKeyPlaces[i].name;
    }
}

// Resets find panels by Tag, so resetting one keyboard must leave the marks on the other in place.
TEST_F(KeyboardPainters, ResetsKeepToTheirOwnKeyboard) {
    TForm2& f = *form;
    f.MarkKeyBackground('a');
    f.MarkLessonKeyBackground('a');
    f.MarkKeyFont('a');
    f.MarkLessonKeyFont('a');
    f.ResetLessonKeyBackgrounds();
    f.ResetLessonKeyFonts();
    EXPECT_EQ(P("A")->Color(), clRed);
    EXPECT_EQ(P("A")->Font().Color(), clLime);
    EXPECT_EQ(L("A")->Color(), clBlack);
    EXPECT_EQ(L("A")->Font().Color(), clWhite);
    EXPECT_EQ(L("SFT")->Font().Color(), clSilver);
    f.MarkLessonKeyBackground('a');
    f.MarkLessonKeyFont('a');
    f.ResetKeyBackgrounds();
    f.ResetKeyFonts();
    EXPECT_EQ(L("A")->Color(), clRed);
    EXPECT_EQ(L("A")->Font().Color(), clLime);
}

// Characters in the ShiftColour group paint their key blue, and those in the KeyColour group paint
// it lime; the shift key is blue either way.
TEST_F(KeyboardPainters, LessonLegendsOfShiftedCharacters) {
    TForm2& f = *form;
    struct Case {
        const char* utf8;
        const char* key;
        TColor keyColour;
        const char* shift;
    } cases[] = {
        {"*", "KR", clBlue, "SFT"}, {"!", "1", clLime, "SFTR"}, {"=", "MS", clBlue, "SFT"},
        {"ｯ", "Z", clLime, "SFTR"}, {"?", "SR", clLime, "SFT"}, {"~", "HT", clBlue, "SFT"},
    };
    for (const Case& c : cases) {
        f.ResetLessonKeyFonts();
        f.MarkLessonKeyFont(B(c.utf8));
        EXPECT_EQ(L(c.key)->Font().Color(), c.keyColour) << c.utf8;
        EXPECT_EQ(L(c.shift)->Font().Color(), clBlue) << c.utf8;
    }
    // The seven codes the lesson keyboard has no entry for leave it as it is.
    for (const char* open : {"<", ">", "|", "｡", "｢", "｣", "､"}) {
        f.ResetLessonKeyFonts();
        f.MarkLessonKeyFont(B(open));
        // After a None code, every legend stays at its reset colour.
        for (int i = 0; i < kKeyCount; ++i)
            EXPECT_EQ(f.LessonKeys[i]->Font().Color(), kKeyPlaces[i].width == 41 ? clSilver : clWhite) << open;
    }
}

}  // namespace
