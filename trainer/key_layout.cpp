/*
 * Holds the fixed geometry and legends of all 51 on-screen keys, and two lookups over them. Key()
 * turns a row and column into pixel coordinates for each character key. The two shift keys and the
 * space bar are written out by hand with their own widths. KeyIndexByName maps a bare key name to
 * its table index, and LessonKeyLegend narrows five legends to their unshifted character for the
 * lesson keyboard.
 */
#include "trainer/key_layout.h"

#include <cstring>

namespace {
constexpr int kPitch = 34;
constexpr int kKey = 33;     // character keys are square
constexpr int kShiftW = 41;  // the two shift keys are wider

// Row must be 0 to 3. Example: Key("A", 2, 0, ...) lands at left 32, top 74; Key("P", 1, 9, ...)
// at 20 + 9 * 34 = 326, top 40. The pitch is one pixel larger than the key, which leaves a
// one-pixel gap between neighbours.
constexpr KeyPlace Key(const char* name, int row, int col, const char* legend) {
    // Each row starts further right, as on a real keyboard.
    constexpr int rowLeft[4] = {4, 20, 32, 48};
    constexpr int rowTop[4] = {6, 40, 74, 108};
    return KeyPlace{name, rowLeft[row] + col * kPitch, rowTop[row], kKey, kKey, legend};
}
}  // namespace

// The order of the entries fixes each key's index: "1" is 0, SFT 37, SFTR 49 and SPC 50. The
// tables built from key names rely on these indices.
const KeyPlace kKeyPlaces[kKeyCount] = {
    Key("1", 0, 0, "1!"),  Key("2", 0, 1, "2\""), Key("3", 0, 2, "3#"),  Key("4", 0, 3, "4$"),
    Key("5", 0, 4, "5%"),  Key("6", 0, 5, "6&&"), Key("7", 0, 6, "7'"),  Key("8", 0, 7, "8("),
    Key("9", 0, 8, "9)"),  Key("0", 0, 9, "0"),   Key("MS", 0, 10, "-="), Key("HT", 0, 11, "^~"),
    Key("EN", 0, 12, "\\|"),

    Key("Q", 1, 0, "Q"),   Key("W", 1, 1, "W"),   Key("E", 1, 2, "E"),   Key("R", 1, 3, "R"),
    Key("T", 1, 4, "T"),   Key("Y", 1, 5, "Y"),   Key("U", 1, 6, "U"),   Key("I", 1, 7, "I"),
    Key("O", 1, 8, "O"),   Key("P", 1, 9, "P"),   Key("AD", 1, 10, "@`"), Key("RS", 1, 11, "[{"),

    Key("A", 2, 0, "A"),   Key("S", 2, 1, "S"),   Key("D", 2, 2, "D"),   Key("F", 2, 3, "F"),
    Key("G", 2, 4, "G"),   Key("H", 2, 5, "H"),   Key("J", 2, 6, "J"),   Key("K", 2, 7, "K"),
    Key("L", 2, 8, "L"),   Key("SK", 2, 9, ";+"), Key("KR", 2, 10, ":*"), Key("LS", 2, 11, "]}"),

    KeyPlace{"SFT", 6, 108, kShiftW, kKey, "SHIFT"},
    Key("Z", 3, 0, "Z"),   Key("X", 3, 1, "X"),   Key("C", 3, 2, "C"),   Key("V", 3, 3, "V"),
    Key("B", 3, 4, "B"),   Key("N", 3, 5, "N"),   Key("M", 3, 6, "M"),   Key("KM", 3, 7, ",<"),
    Key("PR", 3, 8, ".>"), Key("SR", 3, 9, "/?"), Key("AB", 3, 10, "_"),
    KeyPlace{"SFTR", 422, 108, kShiftW, kKey, "SHIFT"},

    KeyPlace{"SPC", 116, 144, 237, kKey, "S P A C E"},
};

// Linear scan with the first exact match winning; a null or unknown name gives -1.
int KeyIndexByName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kKeyCount; ++i)
        if (std::strcmp(kKeyPlaces[i].name, name) == 0) return i;
    return -1;
}

// An out-of-range index gives an empty string. For example, EN gives "\\" here instead of its
// layout legend "\\|".
const char* LessonKeyLegend(int index) {
    if (index < 0 || index >= kKeyCount) return "";
    const char* name = kKeyPlaces[index].name;
    static const struct { const char* name; const char* legend; } kSingle[] = {
        {"HT", "^"}, {"EN", "\\"}, {"AD", "@"}, {"RS", "["}, {"LS", "]"},
    };
    for (const auto& s : kSingle)
        if (std::strcmp(s.name, name) == 0) return s.legend;
    return kKeyPlaces[index].legend;
}
