#pragma once
// Windows virtual-key codes and key states, as the programs expect them.
#include <cstdint>
#include <functional>
#include <optional>

enum : uint8_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_CAPITAL = 0x14,
    VK_KANA = 0x15,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_OEM_1 = 0xBA,      // JIS ":" key
    VK_OEM_PLUS = 0xBB,   // JIS ";" key
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,      // "/"
    VK_OEM_3 = 0xC0,      // JIS "@"
    VK_OEM_4 = 0xDB,      // "["
    VK_OEM_5 = 0xDC,      // JIS yen key
    VK_OEM_6 = 0xDD,      // "]"
    VK_OEM_7 = 0xDE,      // JIS "^"
    VK_OEM_102 = 0xE2,    // JIS ro key
};
enum : uint32_t { KEYEVENTF_KEYUP = 0x0002 };

// Low bit: the key's lock is on (kana lock for VK_KANA); high bit: down.
int16_t GetKeyState(int vk);
// High bit: the key is held right now.
int16_t GetAsyncKeyState(int vk);
// Queues a key press or release behind the current event; a press also
// types its character (27 for ESC, 13 for Enter), so the window sees the
// key down, the typed character and the key up as for a real key.
void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra);
// The character a plain (unshifted) key types, or 0.
char TypedCharOfKey(uint8_t vk);

namespace vkeys {
// The layer's own record of keys held and locks on: the view feeds it from
// real key events, keybd_event from the keys a program sends itself.
void SetDown(int vk, bool down);
void SetToggled(int vk, bool on);
bool Down(int vk);
bool Toggled(int vk);
// The display may know better (the X kana lock, the real Shift state): a
// provider answers for a key or leaves it to the record.
using StateProvider = std::function<std::optional<bool>(int vk)>;
void SetToggleProvider(StateProvider p);
void SetDownProvider(StateProvider p);
void Reset();
}  // namespace vkeys
