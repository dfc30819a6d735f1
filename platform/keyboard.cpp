/*
 * Keeps one record for the whole process of which virtual keys are held and which locks are on.
 * GetKeyState and GetAsyncKeyState answer from that record, or from providers installed for it.
 * keybd_event turns a call into a posted step that updates the record and dispatches key down,
 * typed character and key up to the application's key target.
 */
#include "platform/keyboard.h"

#include <array>

#include "platform/vcl.h"

namespace {
struct KeyRecord {
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    vkeys::StateProvider toggleProvider, downProvider;
};
// A function-local static is built on first use, whatever order static objects are initialised in.
KeyRecord& K() {
    static KeyRecord k;
    return k;
}
}  // namespace

namespace vkeys {
// The key code is cut to a byte, so any int indexes one of the 256 slots: 0x141 lands on 0x41.
void SetDown(int vk, bool down) { K().down[static_cast<uint8_t>(vk)] = down; }
void SetToggled(int vk, bool on) { K().toggled[static_cast<uint8_t>(vk)] = on; }
bool Down(int vk) {
    // A provider that returns no value leaves the answer to the record.
    if (K().downProvider)
        if (auto v = K().downProvider(vk)) return *v;
    return K().down[static_cast<uint8_t>(vk)];
}
bool Toggled(int vk) {
    if (K().toggleProvider)
        if (auto v = K().toggleProvider(vk)) return *v;
    return K().toggled[static_cast<uint8_t>(vk)];
}
void SetToggleProvider(StateProvider p) { K().toggleProvider = std::move(p); }
void SetDownProvider(StateProvider p) { K().downProvider = std::move(p); }
void Reset() {
    K().down.fill(false);
    K().toggled.fill(false);
}
}  // namespace vkeys

int16_t GetKeyState(int vk) {
    int16_t v = 0;
    if (vkeys::Toggled(vk)) v |= 1;
    // A key that is held with its lock on gives 0x8001, which is negative as an int16_t.
    if (vkeys::Down(vk)) v = static_cast<int16_t>(v | 0x8000);
    return v;
}
int16_t GetAsyncKeyState(int vk) { return vkeys::Down(vk) ? static_cast<int16_t>(0x8000) : 0; }

char TypedCharOfKey(uint8_t vk) {
    switch (vk) {
    case VK_ESCAPE: return 27;
    case VK_RETURN: return 13;
    case VK_TAB: return 9;
    case VK_BACK: return 8;
    case VK_SPACE: return ' ';
    default: break;
    }
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>(vk - 'A' + 'a');
    return 0;
}

void keybd_event(uint8_t vk, uint8_t, uint32_t flags, uintptr_t) {
    bool up = flags & KEYEVENTF_KEYUP;
    // The record is updated inside the posted step, so it changes in queue order with the
    // dispatch, and it changes even when no form takes keys.
    Application->Post([vk, up] {
        TForm* f = Application->KeyTarget();
        vkeys::SetDown(vk, !up);
        if (!f) return;
        if (up) {
            f->DispatchKeyUp(vk, 0);
        } else {
            f->DispatchKeyDown(vk, 0);
            if (char ch = TypedCharOfKey(vk)) f->DispatchKeyPress(ch);
        }
    });
}
