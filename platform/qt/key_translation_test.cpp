/*
 * Tests the key translation with gtest. TableOfKeys runs rows of JIS keyboard events through
 * TranslateKey, each with the virtual key and CP932 bytes it should give. Further tests check that
 * the kana layout yields each half-width katakana byte exactly once, the symbol table of
 * UnshiftedJis, and how KeyTracker pairs releases with presses and when it toggles the own kana
 * lock. No test shares state with another: each builds its own inputs and tracker.
 */
#include "platform/qt/key_translation.h"

#include <gtest/gtest.h>

#include <set>

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#define XK_KATAKANA
#include <X11/keysym.h>

#include "platform/keyboard.h"

namespace {
using qtkeys::kAlt;
using qtkeys::kCtrl;
using qtkeys::kShift;
using qtkeys::KeyInput;

// One case of TableOfKeys: the event's fields, whether the own kana lock is on, and the expected
// virtual key and typed bytes. The shift state is not listed, since it is always compared with
// ShiftStateOf of the row's modifiers.
struct Row {
    const char* name;
    uint32_t keycode, baseKeysym, keysym;
    const char* text;
    unsigned modifiers;
    bool ownKana;
    // The expected virtual key, 0 when none is reported, as for text from an input method.
    uint8_t vk;
    const char* typed;  // CP932 bytes
};

// Copies a row into a KeyInput. autoRepeat stays false because TranslateKey never reads it.
KeyInput InputOf(const Row& r) {
    KeyInput in;
    in.keycode = r.keycode;
    in.baseKeysym = r.baseKeysym;
    in.keysym = r.keysym;
    in.text = r.text;
    in.modifiers = r.modifiers;
    in.ownKanaLock = r.ownKana;
    return in;
}

// X keycodes of a JIS keyboard (evdev).
const Row kRows[] = {
    {"letter", 38, XK_a, XK_a, "a", 0, false, 'A', "a"},
    {"shifted letter", 38, XK_a, XK_A, "A", kShift, false, 'A', "A"},
    {"digit", 10, XK_1, XK_1, "1", 0, false, '1', "1"},
    {"shifted digit keeps the digit key", 10, XK_1, XK_exclam, "!", kShift, false, '1', "!"},
    {"space", 65, XK_space, XK_space, " ", 0, false, VK_SPACE, " "},
    {"escape", 9, XK_Escape, XK_Escape, "\x1b", 0, false, VK_ESCAPE, "\x1b"},
    {"return", 36, XK_Return, XK_Return, "\r", 0, false, VK_RETURN, "\r"},
    {"keypad enter", 104, XK_KP_Enter, XK_KP_Enter, "\r", 0, false, VK_RETURN, "\r"},
    {"tab", 23, XK_Tab, XK_Tab, "\t", 0, false, VK_TAB, "\t"},
    {"shift tab", 23, XK_Tab, XK_ISO_Left_Tab, "", kShift, false, VK_TAB, "\t"},
    {"backspace", 22, XK_BackSpace, XK_BackSpace, "\b", 0, false, VK_BACK, "\b"},
    {"delete types nothing", 119, XK_Delete, XK_Delete, "\x7f", 0, false, VK_DELETE, ""},
    {"arrow", 113, XK_Left, XK_Left, "", 0, false, VK_LEFT, ""},
    {"F1", 67, XK_F1, XK_F1, "", 0, false, VK_F1, ""},
    {"F12", 96, XK_F12, XK_F12, "", 0, false, VK_F12, ""},
    {"shift key", 50, XK_Shift_L, XK_Shift_L, "", kShift, false, VK_SHIFT, ""},
    {"control key", 37, XK_Control_L, XK_Control_L, "", kCtrl, false, VK_CONTROL, ""},
    {"kana key", 101, XK_Hiragana_Katakana, XK_Hiragana_Katakana, "", 0, false, VK_KANA, ""},
    {"keypad digit follows num lock", 79, XK_KP_Home, XK_KP_7, "7", 0, false, 0x67, "7"},
    {"ctrl+letter", 54, XK_c, XK_c, "\x03", kCtrl, false, 'C', "\x03"},
    {"ctrl+shift+letter", 52, XK_z, XK_Z, "\x1a", kCtrl | kShift, false, 'Z', "\x1a"},
    {"ctrl+digit types nothing", 10, XK_1, XK_1, "1", kCtrl, false, '1', ""},
    {"alt+letter types nothing", 53, XK_x, XK_x, "x", kAlt, false, 'X', ""},
    // JIS OEM keys.
    {"minus", 20, XK_minus, XK_minus, "-", 0, false, VK_OEM_MINUS, "-"},
    {"caret", 21, XK_asciicircum, XK_asciicircum, "^", 0, false, VK_OEM_7, "^"},
    {"at", 34, XK_at, XK_at, "@", 0, false, VK_OEM_3, "@"},
    {"bracketleft", 35, XK_bracketleft, XK_bracketleft, "[", 0, false, VK_OEM_4, "["},
    {"semicolon", 47, XK_semicolon, XK_semicolon, ";", 0, false, VK_OEM_PLUS, ";"},
    {"colon", 48, XK_colon, XK_colon, ":", 0, false, VK_OEM_1, ":"},
    {"bracketright", 51, XK_bracketright, XK_bracketright, "]", 0, false, VK_OEM_6, "]"},
    {"comma", 59, XK_comma, XK_comma, ",", 0, false, VK_OEM_COMMA, ","},
    {"period", 60, XK_period, XK_period, ".", 0, false, VK_OEM_PERIOD, "."},
    {"slash", 61, XK_slash, XK_slash, "/", 0, false, VK_OEM_2, "/"},
    // Both type a backslash; only the keycode tells them apart.
    {"ro key", 97, XK_backslash, XK_backslash, "\\", 0, false, VK_OEM_102, "\\"},
    {"yen key", 132, XK_backslash, XK_backslash, "\\", 0, false, VK_OEM_5, "\\"},
    {"shift ro", 97, XK_backslash, XK_underscore, "_", kShift, false, VK_OEM_102, "_"},
    {"shift 0 types nothing", 19, XK_0, XK_asciitilde, "~", kShift, false, '0', ""},
    {"shift caret still types tilde", 21, XK_asciicircum, XK_asciitilde, "~", kShift, false, VK_OEM_7, "~"},
    // Kana from the X kana group arrive full-width; the byte is the keysym - 0x400.
    {"X kana", 38, XK_a, XK_kana_CHI, "チ", 0, false, 'A', "\xC1"},
    {"X kana on the yen key", 132, XK_backslash, XK_prolongedsound, "ー", 0, false, VK_OEM_5, "\xB0"},
    {"X kana voiced mark", 34, XK_at, XK_voicedsound, "゛", 0, false, VK_OEM_3, "\xDE"},
    {"X kana shift 0", 19, XK_0, XK_kana_WO, "ヲ", kShift, false, '0', "\xA6"},
    // Our own kana lock: the JIS kana layout by key.
    {"own kana letter", 38, XK_a, XK_a, "a", 0, true, 'A', "\xC1"},
    {"own kana digit", 10, XK_1, XK_1, "1", 0, true, '1', "\xC7"},
    {"own kana small with shift", 12, XK_3, XK_numbersign, "#", kShift, true, '3', "\xA7"},
    {"own kana shift without small kana", 10, XK_1, XK_exclam, "!", kShift, true, '1', "\xC7"},
    {"own kana shift 0", 19, XK_0, XK_asciitilde, "~", kShift, true, '0', "\xA6"},
    {"own kana ro", 97, XK_backslash, XK_backslash, "\\", 0, true, VK_OEM_102, "\xDB"},
    {"own kana yen", 132, XK_backslash, XK_backslash, "\\", 0, true, VK_OEM_5, "\xB0"},
    {"own kana shifted comma", 59, XK_comma, XK_less, "<", kShift, true, VK_OEM_COMMA, "\xA4"},
    {"own kana ctrl+letter stays a control", 38, XK_a, XK_a, "\x01", kCtrl, true, 'A', "\x01"},
    {"own kana space", 65, XK_space, XK_space, " ", 0, true, VK_SPACE, " "},
    // Text without a key of its own (an input method).
    {"full-width text", 0, 0, 0, "あ", 0, false, 0, "\x82\xA0"},
    // Offscreen: no keycodes; the base keysym comes from the typed symbol.
    {"no keycode, underscore is the ro key", 0, XK_underscore, XK_underscore, "_", kShift, false, VK_OEM_102, "_"},
};

// EXPECT_EQ goes on after a failure, so one wrong row does not hide the others, and SCOPED_TRACE
// puts the row's name into each failure.
TEST(TranslateKey, TableOfKeys) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        qtkeys::KeyTranslation t = qtkeys::TranslateKey(InputOf(r));
        EXPECT_EQ(t.vk, r.vk);
        EXPECT_EQ(t.typed, std::string(r.typed));
        EXPECT_EQ(t.shift, qtkeys::ShiftStateOf(r.modifiers));
    }
}

TEST(TranslateKey, KanaLayoutTypesEveryHalfWidthKatakanaOnce) {
    // 48 keys plain and 15 small kana with Shift cover 0xA1..0xDF exactly.
    const uint8_t keys[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_7, VK_OEM_5,
                            'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_3, VK_OEM_4,
                            'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_PLUS, VK_OEM_1, VK_OEM_6,
                            'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_OEM_102};
    // A multiset, so a byte typed by two keys is counted twice and fails the count of 1 below.
    std::multiset<int> seen;
    for (uint8_t vk : keys) {
        uint8_t plain = qtkeys::JisKanaOf(vk, false), shifted = qtkeys::JisKanaOf(vk, true);
        seen.insert(plain);
        // JisKanaOf gives the plain kana again for a key without a small kana, so only a shifted
        // byte that differs is counted.
        if (shifted != plain) seen.insert(shifted);
    }
    for (int b = 0xA1; b <= 0xDF; ++b) EXPECT_EQ(seen.count(b), 1u) << std::hex << b;
    // 63 is 0xDF − 0xA1 + 1. Together with the counts of 1 above, this rules out any byte outside
    // the range, 0 included.
    EXPECT_EQ(seen.size(), 63u);
    // A key outside the layout gives 0, which TranslateKey takes as a sign to fall through to the
    // event's text.
    EXPECT_EQ(qtkeys::JisKanaOf(VK_SPACE, false), 0);
}

// Each shifted symbol maps to its unshifted JIS key. '_' stays '_' because it is not in the table,
// letters go to lower case, and XK_Escape, above 0x7E, comes back unchanged.
TEST(TranslateKey, UnshiftedJisSymbols) {
    struct { uint32_t in, out; } rows[] = {
        {'!', '1'}, {'"', '2'}, {')', '9'}, {'=', '-'}, {'~', '^'}, {'|', '\\'}, {'`', '@'},
        {'{', '['}, {'+', ';'}, {'*', ':'}, {'}', ']'}, {'<', ','}, {'>', '.'}, {'?', '/'},
        {'_', '_'}, {'A', 'a'}, {'a', 'a'}, {'5', '5'}, {XK_Escape, XK_Escape},
    };
    // The streamed char names the failing row; for XK_Escape only its low byte is shown.
    for (auto r : rows) EXPECT_EQ(qtkeys::UnshiftedJis(r.in), r.out) << static_cast<char>(r.in);
}

// A key event whose event keysym equals its base keysym, with no modifiers and no text, so it
// types nothing.
KeyInput Key(uint32_t keycode, uint32_t base, bool autoRepeat = false) {
    KeyInput in;
    in.keycode = keycode;
    in.baseKeysym = base;
    in.keysym = base;
    in.autoRepeat = autoRepeat;
    return in;
}

TEST(KeyTracker, ReleaseReportsTheKeyOfItsPress) {
    qtkeys::KeyTracker t;
    // The press records 'A' under keycode 38.
    EXPECT_EQ(t.OnPress(Key(38, XK_a), false).key.vk, 'A');
    // The release names no key (a symbol not on the keymap): the keycode pairs it.
    EXPECT_EQ(t.OnRelease(Key(38, 0)), 'A');
    // Without keycodes the base keysym pairs them.
    EXPECT_EQ(t.OnPress(Key(0, XK_F2), false).key.vk, VK_F2);
    // With keycode 0, both calls use the base keysym with the top bit set, so they find each
    // other.
    EXPECT_EQ(t.OnRelease(Key(0, XK_F2)), VK_F2);
    // A release never pressed here still reports its own key.
    EXPECT_EQ(t.OnRelease(Key(36, XK_Return)), VK_RETURN);
}

// Auto-repeat releases report 0 and repeat presses report the key again, so the window sees one
// key up for the whole hold.
TEST(KeyTracker, AutoRepeatGivesPressesAndOneRelease) {
    qtkeys::KeyTracker t;
    EXPECT_EQ(t.OnPress(Key(38, XK_a), false).key.typed, "");  // no text in this input
    EXPECT_EQ(t.OnPress(Key(38, XK_a, true), false).key.vk, 'A');
    // This repeat release is dropped and keeps the entry, so the final release below still finds
    // 'A'.
    EXPECT_EQ(t.OnRelease(Key(38, XK_a, true)), 0);
    EXPECT_EQ(t.OnPress(Key(38, XK_a, true), false).key.vk, 'A');
    EXPECT_EQ(t.OnRelease(Key(38, XK_a)), 'A');
}

// Checks each condition of toggleOwnKana in turn: a first press toggles, while a repeat, a press
// the display already toggled, and another key do not.
TEST(KeyTracker, KanaKeyTogglesOurLockWhenTheDisplayDidNot) {
    qtkeys::KeyTracker t;
    EXPECT_TRUE(t.OnPress(Key(101, XK_Hiragana_Katakana), false).toggleOwnKana);
    EXPECT_FALSE(t.OnPress(Key(101, XK_Hiragana_Katakana, true), false).toggleOwnKana);
    // When the display's own kana lock changed with this press, our lock is left as it is.
    EXPECT_FALSE(t.OnPress(Key(101, XK_Hiragana_Katakana), true).toggleOwnKana);
    EXPECT_FALSE(t.OnPress(Key(38, XK_a), false).toggleOwnKana);
}

}  // namespace
