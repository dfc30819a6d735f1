// The practice key check: GOOD, MISS, SCORE, the key totals and the
// missed-key counts, driven through the window's key routing.
#include <gtest/gtest.h>

#include <string>

#include "trainer/legends.h"
#include "trainer/tests/practice_fixture.h"

namespace {

// Appends s whole until the result is long enough, then cuts it to exactly count characters; for s
// "abc" and count 7 it builds "abcabcabc" and returns "abcabca".
std::string Repeat(const std::string& s, size_t count) {
    std::string r;
    while (r.size() < count) r += s;
    return r.substr(0, count);
}

class PracticeKeys : public PracticeFixture {};

// The kana a typed ASCII key stands for in the kana modes: the whole JIS
// table, each character with Shift up and down, capitals like their small
// letters; every other code but the katakana (unchanged) has none.
TEST(KanaOfATypedKey, FollowsTheWholeJisKanaTable) {
    // One row per typed ASCII code: its kana with Shift up, and with Shift down only where that
    // differs.
    struct Case {
        char typed;
        const char* kana;     // "" = none
        const char* shifted;  // with Shift down; nullptr = as without
    };
    const Case cases[] = {
        {'1', "ﾇ", nullptr}, {'!', "", nullptr},  {'2', "ﾌ", nullptr},  {'"', "", nullptr},   {'3', "ｱ", nullptr},
        {'#', "ｧ", nullptr}, {'4', "ｳ", nullptr}, {'$', "ｩ", nullptr},  {'5', "ｴ", nullptr},  {'%', "ｪ", nullptr},
        {'6', "ｵ", nullptr}, {'&', "ｫ", nullptr}, {'7', "ﾔ", nullptr},  {'\'', "ｬ", nullptr}, {'8', "ﾕ", nullptr},
        {'(', "ｭ", nullptr}, {'9', "ﾖ", nullptr}, {')', "ｮ", nullptr},  {'0', "ﾜ", "ｦ"},      {'-', "ﾎ", nullptr},
        {'=', "ｰ", nullptr}, {'^', "ﾍ", nullptr}, {'~', "", nullptr},   {'\\', "ｰ", nullptr}, {'|', "", nullptr},
        {'q', "ﾀ", nullptr}, {'w', "ﾃ", nullptr}, {'e', "ｲ", "ｨ"},      {'r', "ｽ", nullptr},  {'t', "ｶ", nullptr},
        {'y', "ﾝ", nullptr}, {'u', "ﾅ", nullptr}, {'i', "ﾆ", nullptr},  {'o', "ﾗ", nullptr},  {'p', "ｾ", nullptr},
        {'@', "ﾞ", nullptr}, {'`', "", nullptr},  {'[', "ﾟ", nullptr},  {'{', "｢", nullptr},  {'a', "ﾁ", nullptr},
        {'s', "ﾄ", nullptr}, {'d', "ｼ", nullptr}, {'f', "ﾊ", nullptr},  {'g', "ｷ", nullptr},  {'h', "ｸ", nullptr},
        {'j', "ﾏ", nullptr}, {'k', "ﾉ", nullptr}, {'l', "ﾘ", nullptr},  {';', "ﾚ", nullptr},  {'+', "", nullptr},
        {':', "ｹ", nullptr}, {'*', "", nullptr},  {']', "ﾑ", nullptr},  {'}', "｣", nullptr},  {'z', "ﾂ", "ｯ"},
        {'x', "ｻ", nullptr}, {'c', "ｿ", nullptr}, {'v', "ﾋ", nullptr},  {'b', "ｺ", nullptr},  {'n', "ﾐ", nullptr},
        {'m', "ﾓ", nullptr}, {',', "ﾈ", nullptr}, {'<', "､", nullptr},  {'.', "ﾙ", nullptr},  {'>', "｡", nullptr},
        {'/', "ﾒ", nullptr}, {'?', "･", nullptr}, {'_', "ﾛ", nullptr},  {' ', " ", nullptr},
    };
    // The expected value is the first byte of the kana's CP932 form, or 0 for a row with no kana.
    auto byte = [](const char* utf8) { return *utf8 ? static_cast<uint8_t>(ToCp932(utf8)[0]) : uint8_t{0}; };
    // Marks each code the table covers, capitals included, so the loop at the end checks only the
    // codes left over.
    bool named[256] = {};
    for (const Case& c : cases) {
        const uint8_t typed = static_cast<uint8_t>(c.typed);
        named[typed] = true;
        // A row without a shifted kana expects the same byte in both Shift states; '3' must give ｱ
        // either way.
        const uint8_t plain = byte(c.kana), shifted = c.shifted ? byte(c.shifted) : plain;
        EXPECT_EQ(KeyToKana(typed, 0), plain) << c.typed;
        EXPECT_EQ(KeyToKana(typed, 1), shifted) << c.typed << " with Shift";
        // Capitals are not rows of their own; each must map like its small letter, so 'Q' gives ﾀ
        // just as 'q' does.
        if (c.typed >= 'a' && c.typed <= 'z') {
            const uint8_t capital = static_cast<uint8_t>(c.typed - 'a' + 'A');
            named[capital] = true;
            EXPECT_EQ(KeyToKana(capital, 0), plain) << char(capital);
            EXPECT_EQ(KeyToKana(capital, 1), shifted) << char(capital) << " with Shift";
        }
    }
    // Every unnamed code must pass through unchanged in the katakana range and give 0 elsewhere,
    // in both Shift states. PracticeKeyPress never counts a 0 as right, because it requires a
    // nonzero expected character.
    for (int c = 0; c < 256; ++c) {
        if (named[c]) continue;
        const bool katakana = c >= 0xA1 && c <= 0xDF;
        EXPECT_EQ(KeyToKana(static_cast<uint8_t>(c), 0), katakana ? c : 0) << std::hex << c;
        EXPECT_EQ(KeyToKana(static_cast<uint8_t>(c), 1), katakana ? c : 0) << std::hex << c;
    }
}

// Each case restarts the form, so the data-file totals start from zero and must equal the
// session's own GOOD and MISS counts.
TEST_F(PracticeKeys, CountsRightAndWrongKeys) {
    struct Case {
        const char* name;
        int mode;
        const char* text;  // UTF-8; nullptr: the mode's own text
        bool switchB;
        std::string keys;  // UTF-8; "\x01" holds Shift for the next key
        int good, miss, score;
    };
    // Worked scores: "abczzzzz" gives (3-5)*16 = -32, held at 0; one more right key gives -16,
    // still 0; 4100 right keys give 65600, held at 65535. In "xyzqwa" the first five keys come
    // before any right key and are dropped.
    const Case cases[] = {
        {"wrong keys before the first right one change nothing", 0, nullptr, false, "xyzqw", 0, 0, 0},
        {"the first right key counts", 0, nullptr, false, "xyzqwa", 1, 0, 16},
        {"a capital for a small letter is a MISS", 0, nullptr, false, "aB", 1, 1, 0},
        {"switch B takes the capital", 0, nullptr, true, "aB", 2, 0, 32},
        {"switch B: an expected capital takes both cases", 0, "AAAB", true, "aAAb", 4, 0, 64},
        {"without B an expected capital refuses the small letter", 0, "AAAB", false, "Aa", 1, 1, 0},
        {"3 right and 5 wrong: SCORE 0", 0, nullptr, false, "abczzzzz", 3, 5, 0},
        {"one more right key: still 0, not 16", 0, nullptr, false, "abczzzzzd", 4, 5, 0},
        {"4100 right keys: SCORE 65535", 0, nullptr, false, Repeat(Alphabet, 4100), 4100, 0, 65535},
        {"Enter, Backspace and Tab are wrong keys once running", 0, nullptr, false, "a\r\b\t", 1, 3, 0},
        {"ZYX counts backwards", 3, nullptr, false, "zyxw", 4, 0, 64},
        {"kana from ASCII keys", 4, nullptr, false, "3e45", 4, 0, 64},
        {"kana: E without Shift (caps lock) is ｲ", 4, nullptr, false, "3E", 2, 0, 32},
        {"kana: E with Shift is ｨ", 4, nullptr, false, "3\x01" "E", 1, 1, 0},
        {"kana typed as kana", 4, nullptr, false, "ｱｲｳ", 3, 0, 48},
        {"kana: a key without kana is wrong", 4, nullptr, false, "3!", 1, 1, 0},
        {"kana: Shift+0 is ｦ, 0 is ﾜ", 4, "ｦﾜｦ", false, "\x01" "00\x01" "0", 3, 0, 48},
        {"kana: # is ｧ whatever the Shift state", 4, "ｧｧ", false, "#\x01#", 2, 0, 32},
        {"kana: a capital maps like its small letter", 6, "ﾀﾀ", false, "qQ", 2, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        FirstTick();
        // Switch B lowers both the expected and the typed character, so with B on, the "B" in "aB"
        // matches the expected 'b'.
        SetSwitch(SW_B, c.switchB);
        Begin(c.mode);
        if (c.text) UseText(ToCp932(c.text));
        Type(ToCp932(c.keys));
        EXPECT_EQ(P().GoodCount, c.good);
        EXPECT_EQ(P().MissCount, c.miss);
        EXPECT_EQ(P().Score, c.score);
        // Only a right key enables F1T1 and sets SessionRunning, so both follow from GOOD being
        // above zero.
        EXPECT_EQ(form->F1T1->Enabled(), c.good > 0);
        EXPECT_EQ(P().SessionRunning, c.good > 0 ? 1 : 0);
        EXPECT_EQ(form->F1L6->Caption(), std::to_string(c.good));
        EXPECT_EQ(form->F1L8->Caption(), std::to_string(c.miss));
        // Each counted key adds one to TotalKeys. Wrong keys before the first right one return
        // before any total is touched, so the total is exactly good plus miss.
        EXPECT_EQ(Image().Get(field::TotalKeys), uint32_t(c.good + c.miss));
        EXPECT_EQ(Image().Get(field::TotalGood), uint32_t(c.good));
        EXPECT_EQ(Image().Get(field::TotalMiss), uint32_t(c.miss));
        EXPECT_EQ(Image().Get(field::TodayGood), uint16_t(c.good));
        EXPECT_EQ(P().GoodSinceStart, c.good);
        // Each miss adds one under its expected character, and no count here gets near 255, so the
        // session counts sum to MISS.
        int missed = 0;
        for (uint8_t n : form->MissCounts.SessionMissCounts) missed += n;
        EXPECT_EQ(missed, c.miss);
    }
}

TEST_F(PracticeKeys, AbcWrapsAfterZWithoutAGap) {
    Begin(0);
    Type(Alphabet);
    // The 11-character window slides left one place per right key and takes its new last character
    // from a look-ahead position that wraps on its own. So 'z' is followed directly by 'a', with
    // no blank between them.
    EXPECT_STREQ(P().DisplayWindow, "vwxyzabcdef");
    EXPECT_EQ(form->F1L15->Caption(), "     a");
    Type("a");
    EXPECT_EQ(P().GoodCount, 27);
    // At the end of the text TextPos goes back to 0 before the compare, so the 27th key 'a'
    // matches and leaves TextPos at 1.
    EXPECT_EQ(P().TextPos, 1);
    EXPECT_STREQ(P().DisplayWindow, "wxyzabcdefg");
    Type("bcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(P().MissCount, 0);
    // After 52 right keys both positions have gone round twice, and the window is back where it
    // was after 26.
    EXPECT_STREQ(P().DisplayWindow, "vwxyzabcdef");
}

// The ろ key reaches the check twice: "_" from its key down, then what it
// types, "\" or with Shift "_"; it counts once. Only a "\" right after a "_"
// is dropped otherwise.
TEST_F(PracticeKeys, TheRoKeyCountsOnce) {
    struct Press {
        uint8_t vk;  // 0: the character alone, without a key down
        char typed;
        bool shift;
    };
    struct Case {
        const char* name;
        int mode;
        const char* text;  // nullptr: one right "a" of ABC first
        bool kanaLock;
        std::vector<Press> presses;
        uint32_t keys;
        int good, miss;
    };
    // The ro key types "\" plainly and "_" with Shift, while the yen key types "\" and "|". The
    // kana variants type the byte the case names call ﾛ.
    const Press ro{VK_OEM_102, '\\', false}, shiftRo{VK_OEM_102, '_', true}, yen{VK_OEM_5, '\\', false},
        shiftYen{VK_OEM_5, '|', true}, shiftZero{'0', 0, true}, kanaRo{VK_OEM_102, '\xDB', false},
        kanaShiftRo{VK_OEM_102, '\xDB', true};
    // Traces: on text "_" the ro key's fed "_" matches and the "\" that follows is dropped, giving
    // 1 key and 1 GOOD. A "_" typed alone and then a yen key also gives 1 key, because "\" after
    // "_" is always dropped. Two "_" typed alone give 2 keys, because without the fed flag a
    // second "_" is counted.
    const Case cases[] = {
        {"ro key", 0, "_", false, {ro}, 1, 1, 0},
        {"shift+ro key", 0, "_", false, {shiftRo}, 1, 1, 0},
        {"yen key", 0, "\\", false, {yen}, 1, 1, 0},
        {"shift+yen key", 0, "|", false, {shiftYen}, 1, 1, 0},
        {"shift+0", 0, "0", false, {shiftZero}, 1, 1, 0},
        {"ro key twice", 0, nullptr, false, {ro, ro}, 2, 0, 2},
        {"shift+ro key twice", 0, "__", false, {shiftRo, shiftRo}, 2, 2, 0},
        {"ro key, then shift+ro key", 0, "__", false, {ro, shiftRo}, 2, 2, 0},
        {"shift+ro key, then a yen key", 0, "_\\", false, {shiftRo, yen}, 2, 2, 0},
        {"_ then a yen key: the \\ is dropped", 0, nullptr, false, {{0, '_', false}, yen}, 1, 0, 1},
        {"_ twice", 0, nullptr, false, {{0, '_', false}, {0, '_', false}}, 2, 0, 2},
        {"kana mode: the ro key is ﾛ", 4, "ﾛﾛﾛ", false, {ro, ro}, 2, 2, 0},
        {"kana mode: shift+ro key is ﾛ too", 4, "ﾛﾛﾛ", false, {shiftRo, shiftRo}, 2, 2, 0},
        {"kana lock on: ﾛ typed, nothing fed", 4, "ﾛﾛﾛ", true, {kanaRo, kanaShiftRo}, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        FirstTick();
        Begin(c.mode);
        if (c.text) UseText(ToCp932(c.text));
        // The clock runs: one right key first, where the text allows it.
        if (!c.text) Type("a");
        // Changes are measured from here, so the starting "a" is not part of the expected counts.
        const uint32_t before = Image().Get(field::TotalKeys);
        const int good = P().GoodCount, miss = P().MissCount;
        vkeys::SetToggled(VK_KANA, c.kanaLock);
        for (const Press& k : c.presses) {
            vkeys::SetDown(VK_SHIFT, k.shift);
            if (k.vk) vtest::PressKey(*form, k.vk, k.typed, k.shift ? TShiftState(ssShift) : TShiftState(0));
            else vtest::TypeChar(*form, k.typed);
            vkeys::SetDown(VK_SHIFT, false);
        }
        // Kana lock is switched off again so that the next case starts unlocked.
        vkeys::SetToggled(VK_KANA, false);
        EXPECT_EQ(Image().Get(field::TotalKeys) - before, c.keys);
        EXPECT_EQ(P().GoodCount - good, c.good);
        EXPECT_EQ(P().MissCount - miss, c.miss);
    }
}

// CountMissedKey turns small letters into capitals before counting. With text "aq" and keys "ax",
// the 'x' is a miss where 'q' was expected, and it is counted under 'Q'.
TEST_F(PracticeKeys, MissesCountUnderTheExpectedCharacter) {
    struct Case {
        const char* name;
        int mode;
        const char* text;
        const char* keys;
        const char* counted;  // the code whose counts grow by one
    };
    const Case cases[] = {
        {"small letters under capitals", 0, "aq", "ax", "Q"},
        {"kana under their code", 4, nullptr, "3x", "ｲ"},
        {"digits under themselves", 2, "a1", "ax", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.mode);
        if (c.text) UseText(c.text);
        const uint8_t code = B(c.counted);
        // The overall counts survive from case to case, so each case checks growth from the value
        // read here rather than an absolute value.
        const uint16_t overall = form->MissCounts.OverallMissCounts[code];
        Type(c.keys);
        EXPECT_EQ(form->MissCounts.SessionMissCounts[code], 1);
        EXPECT_EQ(form->MissCounts.OverallMissCounts[code], overall + 1);
    }
    // The small letter itself is never counted.
    EXPECT_EQ(form->MissCounts.OverallMissCounts['q'], 0);
    // A new session clears its own counts and keeps the overall ones.
    Begin(0);
    EXPECT_EQ(form->MissCounts.SessionMissCounts['Q'], 0);
    EXPECT_EQ(form->MissCounts.OverallMissCounts['Q'], 1);
    // Both stop at their largest value.
    form->MissCounts.SessionMissCounts['B'] = 255;
    form->MissCounts.OverallMissCounts['B'] = 65535;
    Type("ax");
    EXPECT_EQ(form->MissCounts.SessionMissCounts['B'], 255);
    EXPECT_EQ(form->MissCounts.OverallMissCounts['B'], 65535);
}

TEST_F(PracticeKeys, TotalsStopAtTheirLargestValue) {
    Begin(0);
    Image().Set(field::TotalGood, UINT32_MAX);
    Image().Set(field::TotalMiss, UINT32_MAX);
    // TotalKeys starts one below its largest value, so the first of the three keys brings it to
    // the largest value and the other two leave it there.
    Image().Set(field::TotalKeys, UINT32_MAX - 1);
    Image().Set(field::TodayGood, 65535);
    // PracticeKeyPress raises GoodSinceStart only while it is below 65535, while GOOD itself still
    // counts both right keys.
    P().GoodSinceStart = 65535;
    Type("axb");
    EXPECT_EQ(Image().Get(field::TotalGood), UINT32_MAX);
    EXPECT_EQ(Image().Get(field::TotalMiss), UINT32_MAX);
    EXPECT_EQ(Image().Get(field::TotalKeys), UINT32_MAX);
    EXPECT_EQ(Image().Get(field::TodayGood), 65535);
    EXPECT_EQ(P().GoodSinceStart, 65535);
    EXPECT_EQ(P().GoodCount, 2);
}

// With switch + on, the miss that brings MISS to 9 ends the session. The keys are one right "a"
// followed by the given number of "x" misses.
TEST_F(PracticeKeys, SwitchPlusEndsTheSessionAtTheNinthMiss) {
    struct Case {
        const char* name;
        bool plus;
        int length;
        int misses;
        // A pointer to the panel member, read from the form after the keys, since the form is
        // rebuilt for each case.
        TPanel* TForm2::*screen;  // shown after the keys
        int good;                 // GOOD left after the end
    };
    const Case cases[] = {
        {"eight misses go on", true, 0, 8, &TForm2::F1Panel, 1},
        {"the ninth ends a timed session on the curtain", true, 0, 9, &TForm2::F8Panel, 1},
        {"an endless session ends on the title, counters cleared", true, 3, 9, &TForm2::Panel1, 0},
        {"without switch + nothing ends", false, 0, 12, &TForm2::F1Panel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        FirstTick();
        SetSwitch(SW_PLUS, c.plus);
        // Per its case name, the endless case clears GOOD, MISS and SCORE when it ends, which is
        // why its expected GOOD is 0.
        Begin(0, c.length);
        Type("a" + std::string(static_cast<size_t>(c.misses), 'x'));
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form.get()->*c.screen});
        EXPECT_EQ(P().GoodCount, c.good);
        // A case has ended exactly when it expects some screen other than the practice panel.
        const bool ended = c.screen != &TForm2::F1Panel;
        if (ended) {
            EXPECT_EQ(P().RemainingTenths, 0);
        }
        // The clock stops itself at its next tick.
        Ticks(1);
        EXPECT_EQ(form->F1T1->Enabled(), !ended);
        EXPECT_EQ(P().SessionRunning, ended ? 0 : 1);
    }
}

// ESC ends the session without being counted as a key.
TEST_F(PracticeKeys, EscEndsTheSession) {
    struct Case {
        const char* name;
        int length;
        const char* keys;  // before the ESC
        TPanel* TForm2::*screen;
        int good, miss, score;
    };
    // After "abx" the score (2-1)*16 = 16 is kept, because ESC returns before anything is counted.
    // Before any right key a timed session still ends and shows the top-10 table.
    const Case cases[] = {
        {"timed, before the first key: the top-10 screen", 0, "xx", &TForm2::F4Panel, 0, 0, 0},
        {"endless, before the first key: the title", 3, "", &TForm2::Panel1, 0, 0, 0},
        {"timed, running: the curtain, counts as shown", 1, "abx", &TForm2::F8Panel, 2, 1, 16},
        {"endless, running: the title, counters cleared", 3, "abx", &TForm2::Panel1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        FirstTick();
        Begin(0, c.length);
        Type(c.keys);
        const uint32_t keys = Image().Get(field::TotalKeys);
        // After "abx" the expected character is 'c'. A miss counted for the ESC would show up
        // under 'C', so its count must not change.
        const uint8_t missedC = form->MissCounts.SessionMissCounts['C'];
        Type("\x1b");
        EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form.get()->*c.screen});
        EXPECT_EQ(P().GoodCount, c.good);
        EXPECT_EQ(P().MissCount, c.miss);
        EXPECT_EQ(P().Score, c.score);
        EXPECT_EQ(P().RemainingTenths, 0);
        // ESC never reaches the TotalKeys increment.
        EXPECT_EQ(Image().Get(field::TotalKeys), keys);
        EXPECT_EQ(form->MissCounts.SessionMissCounts['C'], missedC);
        Ticks(1);
        EXPECT_FALSE(form->F1T1->Enabled());
        EXPECT_EQ(P().SessionRunning, 0);
    }
}

TEST_F(PracticeKeys, TheEscPanelEndsTheSessionLikeTheKey) {
    Begin(0);
    Type("ab");
    form->F1P50->Click();
    // The click only takes effect once the posted work runs. A TotalKeys of 2 afterwards shows the
    // click was not counted as a key.
    vtest::ProcessPosted();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F8Panel});
    EXPECT_EQ(P().GoodCount, 2);
    EXPECT_EQ(Image().Get(field::TotalKeys), 2u);
}

// A word text that could not be built: no key matches, not even a key
// without kana, and only ESC acts.
TEST_F(PracticeKeys, AnEmptyTextTakesOnlyEsc) {
    // With an empty text every expected character is 0. Because of the nonzero check, not even a
    // key without kana, which also maps to 0, is taken as right.
    Begin(5);
    UseText("");
    EXPECT_STREQ(P().DisplayWindow, "     ");
    Type("!3a\r");
    TypeUtf8("ｱ");
    EXPECT_FALSE(form->F1T1->Enabled());
    // No right key ever enables F1T1, so every wrong key returns before any total changes.
    EXPECT_EQ(Image().Get(field::TotalKeys), 0u);
    EXPECT_EQ(form->F1L15->Caption(), "     ");
    Type("\x1b");
    // This session is not endless, so ESC opens the top-10 table even though the session never
    // started.
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{form->F4Panel});
}

}  // namespace
