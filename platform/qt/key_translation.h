#pragma once
// From a key event of the display to what a Windows program sees: the
// virtual key, the shift state and the typed CP932 bytes. No toolkit types
// here: the tables stand on their own, apart from Qt's events and the X
// keymap.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/vcl.h"

namespace qtkeys {

// Modifier bits of a key event.
enum : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

struct KeyInput {
    uint32_t keycode = 0;     // X keycode; 0 when the display has none
    uint32_t baseKeysym = 0;  // keysym of the keycode at group 0, level 0
    uint32_t keysym = 0;      // keysym of the event itself (group and level applied)
    std::string text;         // UTF-8 text of the event
    unsigned modifiers = 0;
    bool autoRepeat = false;
    // Our own kana lock is on (only when the display keeps none).
    bool ownKanaLock = false;
};

struct KeyTranslation {
    uint8_t vk = 0;           // 0: no virtual key (the key down is not reported)
    TShiftState shift = 0;
    std::string typed;        // CP932 bytes, each delivered as its own key press
};

// The virtual key of a keysym at group 0, level 0 (0 when it has none).
uint8_t VirtualKeyOf(uint32_t keycode, uint32_t baseKeysym);
// The half-width katakana byte a virtual key types with the JIS kana
// layout (the small kana with Shift where the key has one), or 0.
uint8_t JisKanaOf(uint8_t vk, bool shift);

KeyTranslation TranslateKey(const KeyInput& in);
TShiftState ShiftStateOf(unsigned modifiers);
// Without X keycodes only the typed symbol is known: the JIS key that types
// it unshifted ("!" is on the "1" key, "_" on the ろ key).
uint32_t UnshiftedJis(uint32_t keysym);

// Pairs presses and releases by keycode (a release may name another key
// than its press) and drops the releases of auto-repeat, so the window
// sees repeated key downs and one key up, as on Windows.
class KeyTracker {
public:
    struct Press {
        KeyTranslation key;
        bool toggleOwnKana = false;  // the kana key, when the display did not lock it
    };
    // displayToggledKana: the display's own kana lock changed with this press.
    Press OnPress(const KeyInput& in, bool displayToggledKana);
    // The virtual key to release, or 0 when nothing is to be reported.
    uint8_t OnRelease(const KeyInput& in);
    void Clear() { down_.clear(); }

private:
    static uint32_t PairKey(const KeyInput& in);
    std::unordered_map<uint32_t, uint8_t> down_;
};

}  // namespace qtkeys
