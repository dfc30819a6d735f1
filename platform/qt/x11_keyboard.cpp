/*
 * Keeps one shared record of the attached display and what its XKB keymap says about kana. Attach
 * resets the record and scans the keymap. Every other call returns 0 or false until a display is
 * attached. KanaLockOn reads the named indicator first, then the locked group.
 */
#include "platform/qt/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace x11kb {
namespace {
struct State {
    Display* display = nullptr;
    bool hasKana = false;
    int kanaGroup = 0;
    Atom kanaIndicator = 0;  // 0: the server has no indicator of that name
};
State& S() {
    static State s;
    return s;
}
bool IsKana(KeySym ks) { return ks >= 0x4a1 && ks <= 0x4df; }

void ScanKeymap() {
    State& s = S();
    int minKc = 0, maxKc = 0;
    XDisplayKeycodes(s.display, &minKc, &maxKc);
    // Groups are tried from 1 up, and the first group holding a kana keysym becomes kanaGroup.
    for (int g = 1; g < XkbNumKbdGroups && !s.hasKana; ++g)
        for (int kc = minKc; kc <= maxKc; ++kc)
            if (IsKana(XkbKeycodeToKeysym(s.display, static_cast<KeyCode>(kc), g, 0))) {
                s.hasKana = true;
                s.kanaGroup = g;
                break;
            }
    // With True, an atom the server never interned gives None, and the indicator is kept only if
    // XKB knows it.
    Atom a = XInternAtom(s.display, "Kana", True);
    int index = 0;
    Bool on = False;
    if (a != None && XkbGetNamedIndicator(s.display, a, &index, &on, nullptr, nullptr)) s.kanaIndicator = a;
}
}  // namespace

void Attach(void* display) {
    S() = State{};
    S().display = static_cast<Display*>(display);
    if (!S().display) return;
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbLibraryVersion(&major, &minor)) {
        S().display = nullptr;
        return;
    }
    ScanKeymap();
}

bool Attached() { return S().display != nullptr; }

uint32_t BaseKeysym(uint32_t keycode) {
    if (!S().display || keycode < 8 || keycode > 255) return 0;
    return static_cast<uint32_t>(XkbKeycodeToKeysym(S().display, static_cast<KeyCode>(keycode), 0, 0));
}

bool HasKanaLock() { return S().display && S().hasKana; }

void NoteKanaSeen() {
    if (S().display && !S().hasKana) ScanKeymap();
    // The seen keysym marks kana present even when the rescan finds no group, leaving kanaGroup 0.
    if (S().display) S().hasKana = true;
}

bool KanaLockOn() {
    State& s = S();
    if (!s.display) return false;
    if (s.kanaIndicator) {
        int index = 0;
        Bool on = False;
        if (XkbGetNamedIndicator(s.display, s.kanaIndicator, &index, &on, nullptr, nullptr) && on) return true;
    }
    XkbStateRec st{};
    if (XkbGetState(s.display, XkbUseCoreKbd, &st) != Success) return false;
    // With kanaGroup 0, any locked group but 0 counts as the kana lock; with kanaGroup 2, only
    // locked_group 2 does.
    return s.kanaGroup ? st.locked_group == s.kanaGroup : st.locked_group != 0;
}

}  // namespace x11kb
