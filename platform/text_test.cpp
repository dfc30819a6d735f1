/*
 * Checks the CP932 conversions, the lead-byte test, prefix lengths, line splitting and integer
 * parsing against tables of expected results. Parameterized suites take their rows from CodeRows
 * or brace lists, and each row is named so that a failure shows its case. The other tests build
 * their input in loops, such as every one-byte code or a text longer than one conversion buffer.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {
// One row of the code table: converting either column must give the other.
struct CodeRow {
    const char* name;
    std::string cp932;
    std::string utf8;
};

// CP932 codes whose mapping differs between code pages or that ICU and
// iconv disagree on; a wrong converter fails one of these.
std::vector<CodeRow> CodeRows() {
    std::vector<CodeRow> rows = {
        {"ascii", "Az09 !", "Az09 !"},
        {"backslash", "\x5C", "\\"},
        {"tilde", "\x7E", "~"},
        {"control_1A_1C_7F", "\x1A\x1C\x7F", "\x1A\x1C\x7F"},
        {"kanji", "\x8A\xBF\x8E\x9A", "漢字"},
        {"katakana_full", "\x83\x41", "ア"},
        {"trail_byte_backslash", "\x83\x5C", "ソ"},
        {"wave_dash_cp932", "\x81\x60", "～"},   // U+FF5E, not U+301C
        {"minus_cp932", "\x81\x7C", "－"},       // U+FF0D, not U+2212
        {"parallel_cp932", "\x81\x61", "∥"},     // U+2225, not U+2016
        {"nec_circled_one", "\x87\x40", "①"},
        {"year_kanji_trail_N", "\x94\x4E", "年"},
    };
    // All 63 half-width katakana bytes, 0xA1 to 0xDF, map in order onto U+FF61 to U+FF9F.
    std::string half, halfUtf8;
    for (int b = 0xA1; b <= 0xDF; ++b) {
        half += static_cast<char>(b);
        // Encoded by hand as three UTF-8 bytes: 1110xxxx, then two 10xxxxxx bytes carrying 6 bits
        // each. For b = 0xA1, u = 0xFF61 gives EF BD A1.
        char32_t u = 0xFF61 + (b - 0xA1);  // U+FF61.. in three UTF-8 bytes
        halfUtf8 += static_cast<char>(0xE0 | (u >> 12));
        halfUtf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        halfUtf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
    rows.push_back({"halfwidth_katakana_all_63", half, halfUtf8});
    return rows;
}

class Cp932Code : public testing::TestWithParam<CodeRow> {};

TEST_P(Cp932Code, ConvertsBothWays) {
    const CodeRow& r = GetParam();
    EXPECT_EQ(Utf8FromCp932(r.cp932), r.utf8);
    EXPECT_EQ(Cp932FromUtf8(r.utf8), r.cp932);
}

// The lambda turns each row's name into the test name, so the names must be unique and may use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Cp932Code, testing::ValuesIn(CodeRows()),
                         [](const testing::TestParamInfo<CodeRow>& i) { return std::string(i.param.name); });

TEST(Cp932, EveryAsciiAndHalfWidthByteRoundTrips) {
    std::string all;
    for (int b = 0x00; b <= 0x7F; ++b) all += static_cast<char>(b);
    for (int b = 0xA1; b <= 0xDF; ++b) all += static_cast<char>(b);
    // Only the one-byte ranges are tried, because a lead byte would need a trail byte after it.
    EXPECT_EQ(Cp932FromUtf8(Utf8FromCp932(all)), all);
}

TEST(Cp932, UnconvertibleBecomesQuestionMarkAndTheRestSurvives) {
    // Each case checks that one bad sequence costs exactly one '?' and that the bytes after it are
    // kept.
    EXPECT_EQ(Cp932FromUtf8("a😀b"), "a?b");
    EXPECT_EQ(Cp932FromUtf8("a\xFF" "b"), "a?b");          // not UTF-8
    EXPECT_EQ(Cp932FromUtf8("a\xE6\xBC"), "a?");            // cut inside a character
    EXPECT_EQ(Utf8FromCp932("a\x85\x40" "b"), "a?b");       // unassigned pair
    // The space after the lead byte is not a valid trail byte, so only the lead is replaced and
    // the space survives.
    EXPECT_EQ(Utf8FromCp932("a\x81\x20" "b"), "a? b");      // lead byte without trail
    EXPECT_EQ(Utf8FromCp932("a\x82"), "a?");                // text ends after a lead byte
}

TEST(Cp932, LongTextCrossesTheConversionBuffer) {
    std::string utf8;
    // 5000 copies of a three-character group give 4 CP932 bytes each: 2 for the kanji and 1 each
    // for the kana and the backslash. That is 20000 bytes, far past Convert's 4096-byte buffer.
    for (int i = 0; i < 5000; ++i) utf8 += "漢ｱ\\";
    std::string cp = Cp932FromUtf8(utf8);
    EXPECT_EQ(cp.size(), 5000u * 4);
    EXPECT_EQ(Utf8FromCp932(cp), utf8);
}

TEST(Cp932, JCachesByLiteralAndGivesTheConvertedBytes) {
    const char* lit = "読み書き可能";
    const std::string& a = J(lit);
    const std::string& b = J(lit);
    // The same address shows that the second call was served from the cache.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a, Cp932FromUtf8(lit));
    EXPECT_EQ(ToCp932("ｱ"), "\xB1");
}

TEST(Cp932, LeadBytes) {
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsCp932LeadByte(static_cast<uint8_t>(b)), lead) << b;
    }
}

TEST(Cp932, PrefixNeverSplitsATwoByteCharacter) {
    struct Row {
        const char* name;
        std::string text;
        size_t maxBytes, length;
    } rows[] = {
        {"shorter than the limit", "ab", 5, 2},
        {"ascii cut", "abcdef", 4, 4},
        {"cut inside a kanji", "a\x8A\xBF", 2, 1},
        {"cut after a kanji", "\x8A\xBF\x8E\x9A", 2, 2},
        {"trail byte 0x5C is no break point", "\x83\x5C\x83\x5C", 3, 2},
        {"half-width kana are one byte", "\xB1\xB2\xB3", 2, 2},
        {"a lone lead byte at the end", "a\x8A", 2, 2},
        {"nothing", "\x8A\xBF", 1, 0},
    };
    // With maxBytes 3 over two 2-byte characters the result must stop at 2, because a third byte
    // would cut the second character even though its trail 0x5C looks like ASCII.
    for (const Row& r : rows) EXPECT_EQ(Cp932PrefixLength(r.text, r.maxBytes), r.length) << r.name;
}

struct SplitRow {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};
class TextLines : public testing::TestWithParam<SplitRow> {};

// The expected vectors follow SplitTextLines: "a\n\rb" gives three lines because LF and then CR
// are separate breaks.
TEST_P(TextLines, Split) { EXPECT_EQ(SplitTextLines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Table, TextLines,
                         testing::Values(SplitRow{"empty", "", {}},
                                         SplitRow{"crlf", "a\r\nb\r\n", {"a", "b"}},
                                         SplitRow{"lf", "a\nb\n", {"a", "b"}},
                                         SplitRow{"lone_cr", "a\rb", {"a", "b"}},
                                         SplitRow{"last_line_without_break", "a\r\nb", {"a", "b"}},
                                         SplitRow{"lf_cr_is_two_breaks", "a\n\rb", {"a", "", "b"}},
                                         SplitRow{"blank_lines_kept", "\r\n\r\nx\r\n", {"", "", "x"}},
                                         SplitRow{"only_break", "\n", {""}},
                                         SplitRow{"kanji_bytes_untouched", "\x83\x5C\r\n", {"\x83\x5C"}}),
                         [](const testing::TestParamInfo<SplitRow>& i) { return std::string(i.param.name); });

TEST(TextLines, JoinEndsEveryLineWithCrLfAndSplitsBack) {
    std::vector<std::string> lines = {"a", "", "\x8A\xBF"};
    // Join then split gives the lines back, including the empty one. An empty list joins to an
    // empty text.
    EXPECT_EQ(JoinTextLines(lines), "a\r\n\r\n\x8A\xBF\r\n");
    EXPECT_EQ(SplitTextLines(JoinTextLines(lines)), lines);
    EXPECT_EQ(JoinTextLines({}), "");
}

struct IntRow {
    const char* name;
    const char* text;
    bool ok;
    int value;
};
class StrToInt : public testing::TestWithParam<IntRow> {};

TEST_P(StrToInt, Converts) {
    const IntRow& r = GetParam();
    // -777 marks failure: a failing row expects the default back, so its value column is ignored.
    EXPECT_EQ(StrToIntDef(r.text, -777), r.ok ? r.value : -777);
}

// The rows cover both ends of the int range, the 32-bit hex wrap, and inputs that must fail,
// including a full-width digit given as CP932 bytes.
INSTANTIATE_TEST_SUITE_P(Table, StrToInt,
                         testing::Values(IntRow{"one", "1", true, 1}, IntRow{"blanks", " 1 ", true, 1},
                                         IntRow{"tab", "\t2", true, 2}, IntRow{"plus", "+3", true, 3},
                                         IntRow{"minus", "-12", true, -12}, IntRow{"hex_0x", "0x1A", true, 26},
                                         IntRow{"hex_dollar", "$ff", true, 255},
                                         IntRow{"hex_full_32_bits", "$FFFFFFFF", true, -1},
                                         IntRow{"max", "2147483647", true, 2147483647},
                                         IntRow{"min", "-2147483648", true, INT32_MIN},
                                         IntRow{"overflow", "2147483648", false, 0},
                                         IntRow{"word", "abc", false, 0}, IntRow{"empty", "", false, 0},
                                         IntRow{"sign_only", "-", false, 0}, IntRow{"hex_prefix_only", "0x", false, 0},
                                         IntRow{"trailing_garbage", "1a", false, 0},
                                         IntRow{"inner_blank", "1 2", false, 0},
                                         IntRow{"fullwidth_digit", "\x82\x50", false, 0}),
                         [](const testing::TestParamInfo<IntRow>& i) { return std::string(i.param.name); });
}  // namespace
