// The kana of a typed ASCII key and the two legend sets.
#include "trainer/legends.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "trainer/key_layout.h"

namespace {

// Takes the first CP932 byte of a UTF-8 sample.
uint8_t B(const char* utf8) { return static_cast<uint8_t>(ToCp932(utf8)[0]); }

// Shift changes only 0, e and z, and only when it is exactly 1. Characters whose key carries no
// kana for them, such as '!', '*' or '~', give 0.
TEST(KeyToKana, FollowsTheJisKanaLayout) {
    struct Case {
        const char* typed;
        uint8_t shift;
        const char* kana;  // "" = no kana
    } cases[] = {
        {"ｱ", 0, "ｱ"}, {"ｱ", 1, "ｱ"}, {" ", 0, " "},  {"E", 1, "ｨ"},  {"E", 0, "ｲ"},  {"e", 1, "ｨ"},
        {"0", 1, "ｦ"}, {"0", 0, "ﾜ"}, {"#", 0, "ｧ"},  {"#", 1, "ｧ"},  {"=", 0, "ｰ"},  {"\\", 0, "ｰ"},
        {"_", 0, "ﾛ"}, {"_", 1, "ﾛ"}, {"-", 0, "ﾎ"},  {"!", 0, ""},   {"*", 0, ""},   {"0", 2, "ﾜ"},
        {"z", 1, "ｯ"}, {"Z", 0, "ﾂ"}, {"3", 0, "ｱ"},  {"{", 0, "｢"},  {"?", 0, "･"},  {"<", 1, "､"},
        {"~", 0, ""},  {"|", 0, ""},  {"`", 0, ""},   {"+", 0, ""},   {"\"", 0, ""},  {"@", 0, "ﾞ"},
        {"[", 0, "ﾟ"}, {"m", 0, "ﾓ"}, {";", 0, "ﾚ"},  {":", 0, "ｹ"},  {"]", 0, "ﾑ"},  {"}", 0, "｣"},
    };
    for (const Case& c : cases) {
        // An empty kana field stands for 0.
        const uint8_t expected = *c.kana ? B(c.kana) : 0;
        EXPECT_EQ(KeyToKana(B(c.typed), c.shift), expected) << c.typed << " shift " << int(c.shift);
    }
    // Codes outside printable ASCII and the katakana range give 0, including DEL and the boundary
    // codes 0x80, 0xA0 and 0xE0.
    for (uint8_t c : {0x00, 0x0D, 0x1B, 0x7F, 0x80, 0xA0, 0xE0, 0xE5, 0xFF}) EXPECT_EQ(KeyToKana(c, 0), 0) << int(c);
}

// The ASCII legend of key 6 is checked byte for byte as "6&&", exactly as the layout stores it.
TEST(Legends, BothSetsCoverEveryKey) {
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_STRNE(AsciiLegend(i), "") << kKeyPlaces[i].name;
        EXPECT_STRNE(KanaLegend(i), "") << kKeyPlaces[i].name;
    }
    struct Case {
        const char* key;
        const char* ascii;
        const char* kana;
    } cases[] = {
        {"6", "6&&", "ｵｫ"}, {"2", "2\"", "ﾌ"},         {"EN", "\\|", "ｰ"},     {"AD", "@`", "ﾞ"},
        {"0", "0", "ﾜｦ"},   {"SPC", "S P A C E", "ｽ ﾍﾟ ｰ ｽ"}, {"SFTR", "SHIFT", "ｼ ﾌ ﾄ"}, {"Q", "Q", "ﾀ"},
    };
    for (const Case& c : cases) {
        const int i = KeyIndexByName(c.key);
        EXPECT_EQ(std::string(AsciiLegend(i)), c.ascii) << c.key;
        EXPECT_EQ(std::string(KanaLegend(i)), ToCp932(c.kana)) << c.key;
    }
}

}  // namespace
