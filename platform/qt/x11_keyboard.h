#pragma once
// What only the X server knows about the keyboard: the keysym of a keycode
// at group 0 and the kana lock. Kept apart from the Qt code because the X
// headers define names (KeyPress, Bool, None) that clash with Qt's.
#include <cstdint>

namespace x11kb {

// Starts on the display Qt opened (an Xlib Display*); nullptr = no X.
void Attach(void* display);
bool Attached();
// Keysym of the keycode at group 0, level 0; 0 when unknown.
uint32_t BaseKeysym(uint32_t keycode);
// The keymap has a kana group, so X keeps the kana lock itself.
bool HasKanaLock();
// A kana keysym arrived: the keymap has a kana group after all (the map may
// have been changed after we looked).
void NoteKanaSeen();
// The kana lock of X: the "Kana" indicator, else a locked kana group.
bool KanaLockOn();

}  // namespace x11kb
