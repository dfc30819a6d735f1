#pragma once
// The 51 keys of the on-screen JIS keyboards: names, places inside the
// 465 x 178 keyboard container, and the legends the keys carry in the layout.
// Both keyboards share this geometry; only the name prefix differs
// ("P_" on the practice screen, "FLP_" on the lesson screen).

constexpr int kKeyCount = 51;

struct KeyPlace {
    const char* name;    // without prefix: "1", "Q", "SFT", "SPC", ...
    int left, top, width, height;
    const char* legend;  // the ASCII legend, CP932 bytes ("6&&" shows "6&")
};

// Row order: 1 .. EN, Q .. RS, A .. LS, SFT Z .. AB SFTR, SPC.
extern const KeyPlace kKeyPlaces[kKeyCount];

// Index into kKeyPlaces of a key name without prefix, or -1.
int KeyIndexByName(const char* name);

// The legend a key of the lesson keyboard carries: the ASCII legend, but
// only the unshifted character on the five keys whose shifted characters
// the lessons never ask for.
const char* LessonKeyLegend(int index);
