/*
 * Turns an X key event into what a Windows program sees: a virtual key, a shift state and CP932
 * bytes. VirtualKeyOf looks at the keycode first, to tell apart the two JIS keys that share a
 * keysym, and then at the keysym. TranslateKey picks the keysym to use and decides what is typed
 * in a fixed order: X kana keysyms, then Alt, the four control keys, Ctrl+letter, the own kana
 * lock's table, and last the event's text converted to CP932. KeyTracker remembers the virtual key
 * reported at each press, so that the release reports the same one.
 */
#include "platform/qt/key_translation.h"

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#define XK_KATAKANA
#include <X11/keysym.h>

#include "platform/keyboard.h"
#include "platform/text.h"

namespace qtkeys {
namespace {

// X keycodes (evdev) of the two JIS keys that both type a backslash.
constexpr uint32_t kKeycodeRo = 97;
constexpr uint32_t kKeycodeYen = 132;
// The "0" key: Shift+0 types "~" on the X jp layout, nothing on Windows JIS.
constexpr uint32_t kKeycodeZero = 19;

// The range runs from XK_KP_Space to XK_KP_9, so it takes in the keypad's operators and cursor
// keysyms as well as its digits.
bool IsKeypad(uint32_t ks) { return ks >= XK_KP_Space && ks <= XK_KP_9; }
bool IsKanaKeysym(uint32_t ks) { return ks >= XK_kana_fullstop && ks <= XK_semivoicedsound; }

// One key of the JIS kana layout: its virtual key and the half-width katakana it types plain and
// with Shift.
struct KanaKey {
    uint8_t vk;
    char32_t plain, shifted;  // half-width katakana; shifted 0 = as plain
};
// The JIS kana layout, as Windows types it with the kana lock on.
constexpr KanaKey kJisKana[] = {
    {'1', U'ﾇ', 0},   {'2', U'ﾌ', 0},   {'3', U'ｱ', U'ｧ'}, {'4', U'ｳ', U'ｩ'}, {'5', U'ｴ', U'ｪ'},
    {'6', U'ｵ', U'ｫ'}, {'7', U'ﾔ', U'ｬ'}, {'8', U'ﾕ', U'ｭ'}, {'9', U'ﾖ', U'ｮ'}, {'0', U'ﾜ', U'ｦ'},
    {VK_OEM_MINUS, U'ﾎ', 0}, {VK_OEM_7, U'ﾍ', 0}, {VK_OEM_5, U'ｰ', 0},
    {'Q', U'ﾀ', 0},   {'W', U'ﾃ', 0},   {'E', U'ｲ', U'ｨ'}, {'R', U'ｽ', 0},   {'T', U'ｶ', 0},
    {'Y', U'ﾝ', 0},   {'U', U'ﾅ', 0},   {'I', U'ﾆ', 0},   {'O', U'ﾗ', 0},   {'P', U'ｾ', 0},
    {VK_OEM_3, U'ﾞ', 0}, {VK_OEM_4, U'ﾟ', U'｢'},
    {'A', U'ﾁ', 0},   {'S', U'ﾄ', 0},   {'D', U'ｼ', 0},   {'F', U'ﾊ', 0},   {'G', U'ｷ', 0},
    {'H', U'ｸ', 0},   {'J', U'ﾏ', 0},   {'K', U'ﾉ', 0},   {'L', U'ﾘ', 0},
    {VK_OEM_PLUS, U'ﾚ', 0}, {VK_OEM_1, U'ｹ', 0}, {VK_OEM_6, U'ﾑ', U'｣'},
    {'Z', U'ﾂ', U'ｯ'}, {'X', U'ｻ', 0},   {'C', U'ｿ', 0},   {'V', U'ﾋ', 0},   {'B', U'ｺ', 0},
    {'N', U'ﾐ', 0},   {'M', U'ﾓ', 0},
    {VK_OEM_COMMA, U'ﾈ', U'､'}, {VK_OEM_PERIOD, U'ﾙ', U'｡'}, {VK_OEM_2, U'ﾒ', U'･'}, {VK_OEM_102, U'ﾛ', 0},
};
// Half-width katakana U+FF61..U+FF9F are CP932 0xA1..0xDF in the same order.
uint8_t HalfWidthByte(char32_t c) { return static_cast<uint8_t>(c - U'\uFF61' + 0xA1); }

}  // namespace

// Maps the modifier bits one by one and ignores any other bits, so kShift|kCtrl gives
// ssShift|ssCtrl.
TShiftState ShiftStateOf(unsigned m) {
    TShiftState s = 0;
    if (m & kShift) s |= ssShift;
    if (m & kCtrl) s |= ssCtrl;
    if (m & kAlt) s |= ssAlt;
    return s;
}

// A shifted symbol is found by its index in kShifted and replaced by the character at the same
// index in kBase, so '~' at index 10 gives '^'. Upper-case letters become lower case. Anything
// outside printable ASCII or not in the table, '_' included, comes back unchanged.
uint32_t UnshiftedJis(uint32_t ks) {
    static constexpr char kShifted[] = "!\"#$%&'()=~|`{+*}<>?";
    static constexpr char kBase[] = "123456789-^\\@[;:],./";
    if (ks >= 'A' && ks <= 'Z') return ks - 'A' + 'a';
    if (ks < 0x20 || ks > 0x7E) return ks;
    for (size_t i = 0; kShifted[i]; ++i)
        if (static_cast<uint32_t>(kShifted[i]) == ks) return static_cast<uint8_t>(kBase[i]);
    return ks;
}

// The two JIS backslash keys are told apart by keycode before the keysym is looked at. Keypad
// digits give 0x60 plus the digit, so XK_KP_7 gives 0x67. F keys count up from VK_F1, so XK_F5
// gives VK_F1 + 4.
uint8_t VirtualKeyOf(uint32_t keycode, uint32_t ks) {
    if (keycode == kKeycodeRo) return VK_OEM_102;
    if (keycode == kKeycodeYen) return VK_OEM_5;
    if (ks >= 'a' && ks <= 'z') return static_cast<uint8_t>(ks - 'a' + 'A');
    if (ks >= 'A' && ks <= 'Z') return static_cast<uint8_t>(ks);
    if (ks >= '0' && ks <= '9') return static_cast<uint8_t>(ks);
    if (ks >= XK_F1 && ks <= XK_F12) return static_cast<uint8_t>(VK_F1 + (ks - XK_F1));
    if (ks >= XK_KP_0 && ks <= XK_KP_9) return static_cast<uint8_t>(0x60 + (ks - XK_KP_0));
    switch (ks) {
    case XK_Escape: return VK_ESCAPE;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_space: case XK_KP_Space: return VK_SPACE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return VK_MENU;
    case XK_Caps_Lock: case XK_Eisu_toggle: return VK_CAPITAL;
    case XK_Left: case XK_KP_Left: return VK_LEFT;
    case XK_Up: case XK_KP_Up: return VK_UP;
    case XK_Right: case XK_KP_Right: return VK_RIGHT;
    case XK_Down: case XK_KP_Down: return VK_DOWN;
    case XK_Home: case XK_KP_Home: return VK_HOME;
    case XK_End: case XK_KP_End: return VK_END;
    case XK_Prior: case XK_KP_Prior: return VK_PRIOR;
    case XK_Next: case XK_KP_Next: return VK_NEXT;
    case XK_Insert: case XK_KP_Insert: return VK_INSERT;
    case XK_Delete: case XK_KP_Delete: return VK_DELETE;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    case XK_Hiragana_Katakana: case XK_Kana_Lock: case XK_Kana_Shift:
    case XK_Hiragana: case XK_Katakana: return VK_KANA;
    // The OEM keys of the JIS layout (and the US ones where they differ).
    case XK_minus: return VK_OEM_MINUS;
    case XK_asciicircum: case XK_apostrophe: return VK_OEM_7;
    case XK_at: case XK_grave: return VK_OEM_3;
    case XK_bracketleft: return VK_OEM_4;
    case XK_semicolon: case XK_equal: return VK_OEM_PLUS;
    case XK_colon: return VK_OEM_1;
    case XK_bracketright: return VK_OEM_6;
    case XK_comma: return VK_OEM_COMMA;
    case XK_period: return VK_OEM_PERIOD;
    case XK_slash: return VK_OEM_2;
    case XK_backslash: case XK_yen: return VK_OEM_5;
    case XK_underscore: return VK_OEM_102;  // only without X keycodes: Shift+ろ
    default: return 0;
    }
}

// A linear search of kJisKana. A key whose shifted value is 0 types its plain kana with Shift too,
// and a key not in the table gives 0. HalfWidthByte turns U+FF71 into 0xFF71 − 0xFF61 + 0xA1 =
// 0xB1.
uint8_t JisKanaOf(uint8_t vk, bool shift) {
    for (const KanaKey& k : kJisKana)
        if (k.vk == vk) return HalfWidthByte(shift && k.shifted ? k.shifted : k.plain);
    return 0;
}

KeyTranslation TranslateKey(const KeyInput& in) {
    KeyTranslation out;
    // Keypad keys follow Num Lock, which only the event's keysym knows.
    uint32_t ks = IsKeypad(in.baseKeysym) && IsKeypad(in.keysym) ? in.keysym : in.baseKeysym;
    out.vk = VirtualKeyOf(in.keycode, ks);
    out.shift = ShiftStateOf(in.modifiers);
    bool shift = in.modifiers & kShift, ctrl = in.modifiers & kCtrl, alt = in.modifiers & kAlt;

    // Kana keysyms become CP932 bytes by subtracting 0x400, so XK_kana_CHI (0x4C1) gives 0xC1.
    // This check comes before the Alt check, so kana are typed even with Alt held.
    if (IsKanaKeysym(in.keysym)) {
        out.typed.assign(1, static_cast<char>(in.keysym - 0x400));
        return out;
    }
    if (alt) return out;  // system keys type nothing
    // Escape, Return, Tab and Backspace type their control byte whatever Shift or Ctrl is held,
    // even when the event carries no text, as with Shift+Tab.
    switch (out.vk) {
    case VK_ESCAPE: out.typed = "\x1b"; return out;
    case VK_RETURN: out.typed = "\r"; return out;
    case VK_TAB: out.typed = "\t"; return out;
    case VK_BACK: out.typed = "\b"; return out;
    default: break;
    }
    if (ctrl) {
        // Ctrl+letter types 1 to 26 ('C' gives 3); Ctrl with any other key types nothing.
        if (out.vk >= 'A' && out.vk <= 'Z') out.typed.assign(1, static_cast<char>(out.vk - 'A' + 1));
        return out;
    }
    // A key outside the kana table, such as space, falls through to the event's text.
    if (in.ownKanaLock)
        if (uint8_t b = JisKanaOf(out.vk, shift)) {
            out.typed.assign(1, static_cast<char>(b));
            return out;
        }
    // Shift+0 is dropped only here, after the own kana table, so with that lock on it still types
    // its small kana.
    if (in.keycode == kKeycodeZero && shift) return out;
    // Bytes below 0x20 and the byte 0x7F are dropped, which is why Delete types nothing. The
    // unsigned cast keeps bytes from 0x80 up, such as CP932 lead bytes.
    for (char c : Cp932FromUtf8(in.text))
        if (static_cast<uint8_t>(c) >= 0x20 && c != 0x7F) out.typed.push_back(c);
    return out;
}

uint32_t KeyTracker::PairKey(const KeyInput& in) {
    // Without a keycode the base keysym is used with the top bit set, so it cannot clash with a
    // keycode.
    return in.keycode ? in.keycode : (0x80000000u | in.baseKeysym);
}

KeyTracker::Press KeyTracker::OnPress(const KeyInput& in, bool displayToggledKana) {
    Press p;
    p.key = TranslateKey(in);
    // The lock toggles only on a first press of the kana key that the display did not lock itself;
    // counting auto-repeat presses would flip it on and off.
    p.toggleOwnKana = !displayToggledKana && !in.autoRepeat &&
                      (in.baseKeysym == XK_Hiragana_Katakana || in.baseKeysym == XK_Kana_Lock);
    // Keys with no virtual key are not tracked, and repeated presses overwrite the same entry.
    if (p.key.vk) down_[PairKey(in)] = p.key.vk;
    return p;
}

uint8_t KeyTracker::OnRelease(const KeyInput& in) {
    if (in.autoRepeat) return 0;
    auto it = down_.find(PairKey(in));
    // A release with no recorded press reports the virtual key of its own event.
    if (it == down_.end()) return TranslateKey(in).vk;
    uint8_t vk = it->second;
    down_.erase(it);
    return vk;
}

}  // namespace qtkeys
