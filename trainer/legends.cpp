// Key legends of the practice keyboard and the kana of a typed ASCII key.
#include "trainer/legends.h"

#include <array>
#include <string>

#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/key_layout.h"

namespace {
// Kana legends by key name (UTF-8); the ASCII ones are the layout's.
const struct {
    const char* key;
    const char* legend;
} kKanaLegends[] = {
    {"1", "ﾇ"},    {"2", "ﾌ"},   {"3", "ｱｧ"},  {"4", "ｳｩ"},  {"5", "ｴｪ"},  {"6", "ｵｫ"},  {"7", "ﾔｬ"},
    {"8", "ﾕｭ"},   {"9", "ﾖｮ"},  {"0", "ﾜｦ"},  {"MS", "ﾎ"},  {"HT", "ﾍ"},  {"EN", "ｰ"},  {"Q", "ﾀ"},
    {"W", "ﾃ"},    {"E", "ｲｨ"},  {"R", "ｽ"},   {"T", "ｶ"},   {"Y", "ﾝ"},   {"U", "ﾅ"},   {"I", "ﾆ"},
    {"O", "ﾗ"},    {"P", "ｾ"},   {"AD", "ﾞ"},  {"RS", "ﾟ｢"}, {"A", "ﾁ"},   {"S", "ﾄ"},   {"D", "ｼ"},
    {"F", "ﾊ"},    {"G", "ｷ"},   {"H", "ｸ"},   {"J", "ﾏ"},   {"K", "ﾉ"},   {"L", "ﾘ"},   {"SK", "ﾚ"},
    {"KR", "ｹ"},   {"LS", "ﾑ｣"}, {"Z", "ﾂｯ"},  {"X", "ｻ"},   {"C", "ｿ"},   {"V", "ﾋ"},   {"B", "ｺ"},
    {"N", "ﾐ"},    {"M", "ﾓ"},   {"KM", "ﾈ､"}, {"PR", "ﾙ｡"}, {"SR", "ﾒ･"}, {"AB", "ﾛ"},
    {"SPC", "ｽ ﾍﾟ ｰ ｽ"}, {"SFT", "ｼ ﾌ ﾄ"}, {"SFTR", "ｼ ﾌ ﾄ"},
};

// Built once. Each legend is converted to CP932 and stored at its key's index; the list names all
// 51 keys, so every slot is filled.
const std::array<std::string, kKeyCount>& KanaLegends() {
    static const std::array<std::string, kKeyCount> legends = [] {
        std::array<std::string, kKeyCount> l;
        for (const auto& k : kKanaLegends) l[static_cast<size_t>(KeyIndexByName(k.key))] = ToCp932(k.legend);
        return l;
    }();
    return legends;
}

// ASCII character -> kana (UTF-8 pairs); "0", "e" and "z" also have a kana
// with Shift down, and the shifted characters of keys without a shifted
// kana have none.
const struct {
    char ascii;
    const char* kana;
} kKanaOfKey[] = {
    {'1', "ﾇ"}, {'2', "ﾌ"}, {'3', "ｱ"}, {'#', "ｧ"}, {'4', "ｳ"}, {'$', "ｩ"}, {'5', "ｴ"}, {'%', "ｪ"},
    {'6', "ｵ"}, {'&', "ｫ"}, {'7', "ﾔ"}, {'\'', "ｬ"}, {'8', "ﾕ"}, {'(', "ｭ"}, {'9', "ﾖ"}, {')', "ｮ"},
    {'0', "ﾜ"}, {'-', "ﾎ"}, {'=', "ｰ"}, {'^', "ﾍ"}, {'\\', "ｰ"}, {'q', "ﾀ"}, {'w', "ﾃ"}, {'e', "ｲ"},
    {'r', "ｽ"}, {'t', "ｶ"}, {'y', "ﾝ"}, {'u', "ﾅ"}, {'i', "ﾆ"}, {'o', "ﾗ"}, {'p', "ｾ"}, {'@', "ﾞ"},
    {'[', "ﾟ"}, {'{', "｢"}, {'a', "ﾁ"}, {'s', "ﾄ"}, {'d', "ｼ"}, {'f', "ﾊ"}, {'g', "ｷ"}, {'h', "ｸ"},
    {'j', "ﾏ"}, {'k', "ﾉ"}, {'l', "ﾘ"}, {';', "ﾚ"}, {':', "ｹ"}, {']', "ﾑ"}, {'}', "｣"}, {'z', "ﾂ"},
    {'x', "ｻ"}, {'c', "ｿ"}, {'v', "ﾋ"}, {'b', "ｺ"}, {'n', "ﾐ"}, {'m', "ﾓ"}, {',', "ﾈ"}, {'<', "､"},
    {'.', "ﾙ"}, {'>', "｡"}, {'/', "ﾒ"}, {'?', "･"}, {'_', "ﾛ"},
};

// Built once over the 128 ASCII codes. Each listed character stores the single CP932 byte of its
// kana, and unlisted codes stay 0, meaning no kana.
const std::array<uint8_t, 128>& KanaTable() {
    static const std::array<uint8_t, 128> table = [] {
        std::array<uint8_t, 128> t{};
        for (const auto& k : kKanaOfKey) t[static_cast<uint8_t>(k.ascii)] = static_cast<uint8_t>(ToCp932(k.kana)[0]);
        return t;
    }();
    return table;
}
}  // namespace

// The order of checks matters: katakana bytes and space return first, and upper-case letters fold
// to lower case before the 0x80 test and the table. Example: 'E' with shiftDown 1 becomes 'e' and
// gives 0xA8; with shiftDown 2 it gives the table's kana for 'e'.
uint8_t KeyToKana(uint8_t c, uint8_t shiftDown) {
    if (c >= 0xA1 && c <= 0xDF) return c;
    if (c == ' ') return c;
    if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
    // Bytes of 0x80 and above that are not katakana, such as 0xA0 or 0xE0, have no kana. This
    // check also keeps the index inside the 128-entry table.
    if (c >= 0x80) return 0;
    if (shiftDown == 1) {
        if (c == '0') return 0xA6;  // ｦ
        if (c == 'e') return 0xA8;  // ｨ
        if (c == 'z') return 0xAF;  // ｯ
    }
    return KanaTable()[c];
}

// There is no range check here, so keyIndex must lie in 0 to kKeyCount - 1.
const char* AsciiLegend(int keyIndex) { return kKeyPlaces[keyIndex].legend; }
// The pointer refers to a string in the static table, so it stays valid.
const char* KanaLegend(int keyIndex) { return KanaLegends()[static_cast<size_t>(keyIndex)].c_str(); }

void TForm2::ShowAsciiLegends() {
    // Every practice key panel gets a caption, the shift and space keys included.
    for (int i = 0; i < kKeyCount; ++i) PracticeKeys[i]->SetCaption(AsciiLegend(i));
}

void TForm2::ShowKanaLegends() {
    for (int i = 0; i < kKeyCount; ++i) PracticeKeys[i]->SetCaption(KanaLegend(i));
}
