/*
 * Checks the dictionary formats byte for byte through their public builders and readers. It covers
 * the single dictionary's header, blocks, padding and 32700-word cap, and the combined image's
 * header, row offsets, version text, size refusal and check byte. It also covers acceptance by
 * size and check byte, the fallback image built from a counting random source, and the label read
 * from the version text. Each parameterised suite names its cases through PrintTo and a name
 * generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/check_byte.h"
#include "dictionary/combined_dictionary.h"
#include "dictionary/fallback.h"
#include "dictionary/format.h"
#include "dictionary/single_dictionary.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::array<std::optional<Bytes>, 8>;

// Reads a little-endian u32 at byte at with no bounds check, so callers make sure at + 4 lies
// within b.
uint32_t U32At(const Bytes& b, size_t at) { return dic::ReadU32(&b[at]); }

// True when every byte in the half-open range [from, to) is zero, and also when that range is
// empty.
bool AllZero(const Bytes& b, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (b[i] != 0) return false;
    return true;
}

// --- single dictionary -------------------------------------------------------

struct SingleCase {
    const char* name;
    std::vector<std::string> lines;
    size_t size;
    // (length, offset, words in the block as one string); all other entries 0.
    std::vector<std::tuple<int, uint32_t, std::string>> blocks;
};
void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.name; }

class SingleDictionary : public testing::TestWithParam<SingleCase> {};

TEST_P(SingleDictionary, Layout) {
    const auto& c = GetParam();
    const Bytes out = dic::BuildSingleDictionary(c.lines, {});
    ASSERT_EQ(out.size(), c.size);
    EXPECT_EQ(0, std::memcmp(out.data(), "DIC", 4));

    // Marks the bytes covered by expected blocks, so every other byte after the 1024-byte header
    // must be zero padding.
    std::vector<bool> used(out.size(), false);
    // Has 256 entries so that length 255 can be looked up too; it never gets a block, so its
    // header entry must stay 0.
    std::vector<uint32_t> entries(256, 0);
    for (const auto& [len, offset, words] : c.blocks) {
        entries[len] = offset;
        ASSERT_LE(offset + 4 + words.size(), out.size());
        EXPECT_EQ(out[offset], 0xFF);
        EXPECT_EQ(out[offset + 1], len);
        // The count field holds words per block: for example, "bbccbb" of length 2 gives 3.
        EXPECT_EQ(dic::ReadU16(&out[offset + 2]), words.size() / len);
        EXPECT_EQ(0, std::memcmp(&out[offset + 4], words.data(), words.size())) << "length " << len;
        for (size_t i = offset; i < offset + 4 + words.size(); ++i) used[i] = true;
    }
    for (int len = 1; len <= 255; ++len) EXPECT_EQ(U32At(out, 4 * len), entries[len]) << len;
    for (size_t i = 1024; i < out.size(); ++i)
        if (!used[i]) {
            EXPECT_EQ(out[i], 0) << "byte " << i;
        }
}

// The longest line that still becomes a word, and the shortest that gives none.
const std::string k254(254, 'w');
const std::string k255(255, 'x');

// In the third case, "a" at 1024 takes 4 + 1 bytes. The length-2 block at 1029 holds bb, cc, bb in
// 4 + 6 bytes, keeping the duplicate and dropping the empty line. The length-3 block at 1039 ends
// at 1046, which is padded to 1056.
INSTANTIATE_TEST_SUITE_P(
    Formats, SingleDictionary,
    testing::Values(
        SingleCase{"EmptyListHasNoFill", {}, 1024, {}},
        SingleCase{"OneTwoLetterWord", {"ab"}, 1040, {{2, 1024, "ab"}}},
        SingleCase{"BlocksInLengthOrderBackToBack",
                   {"bb", "a", "cc", "", "ddd", "bb"},
                   1056,
                   {{1, 1024, "a"}, {2, 1029, "bbccbb"}, {3, 1039, "ddd"}}},
        SingleCase{"LongestWordFillsLastBlock", {k254}, 1296, {{254, 1024, k254}}},
        SingleCase{"LinesOf255BytesGiveNoWord", {k255, "a", k255 + "y"}, 1040, {{1, 1024, "a"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    std::vector<std::pair<int, int>> groups;  // (length, lines) in list order
    // The lengths onLimit is expected to report, in call order.
    std::vector<int> limitCalls;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class WordLimit : public testing::TestWithParam<LimitCase> {};

// Distinct words, so that a word taken out of order would show.
std::string NumberedWord(int len, int n) {
    // Writes n in base 26 as letters, right-aligned over a run of 'a': NumberedWord(4, 27) gives
    // "aabb". Words stay distinct while n is below 26 to the power len.
    std::string w(len, 'a');
    for (int i = len - 1; i >= 0 && n > 0; --i, n /= 26) w[i] = static_cast<char>('a' + n % 26);
    return w;
}

TEST_P(WordLimit, KeepsFirst32700WordsOfALength) {
    const auto& c = GetParam();
    std::vector<std::string> lines;
    std::map<int, std::string> expected;
    for (const auto& [len, count] : c.groups)
        for (int i = 0; i < count; ++i) {
            lines.push_back(NumberedWord(len, i));
            // Only the first 32700 words of each length are expected in its block, in list order.
            if (i < 32700) expected[len] += lines.back();
        }
    std::vector<int> calls;
    const Bytes out = dic::BuildSingleDictionary(lines, [&](int len) { calls.push_back(len); });
    EXPECT_EQ(calls, c.limitCalls);
    for (const auto& [len, words] : expected) {
        const uint32_t at = U32At(out, 4 * len);
        ASSERT_LE(at + 4 + words.size(), out.size());
        EXPECT_EQ(dic::ReadU16(&out[at + 2]), words.size() / len);
        EXPECT_EQ(0, std::memcmp(&out[at + 4], words.data(), words.size()));
    }
}

// In the last case the list holds length 5 before lengths 3 and 4. The reports still come as 4
// then 5, because blocks are laid out by increasing length, and length 3 reports nothing.
INSTANTIATE_TEST_SUITE_P(Formats, WordLimit,
                         testing::Values(LimitCase{"Below", {{4, 32699}}, {}},
                                         LimitCase{"Exactly", {{4, 32700}}, {4}},
                                         LimitCase{"OneOver", {{4, 32701}}, {4}},
                                         LimitCase{"TwoLengthsReportedInLengthOrder",
                                                   {{5, 32705}, {3, 10}, {4, 32700}},
                                                   {4, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LongLines, NumbersLinesOf255BytesOrMoreFromOne) {
    const std::vector<std::string> lines = {"a", k255, k254, "", k255 + "zz"};
    // Indices 1 and 4 hold the 255- and 257-byte lines, reported counting from one as 2 and 5.
    EXPECT_EQ(dic::LongLines(lines), (std::vector<size_t>{2, 5}));
}

// --- combined dictionary -----------------------------------------------------

const std::string kVersion =
    dic::ComposeVersionText("2012/06/14", "12:34:56", {"", "", "", "", "", "", "", ""});
// 256 + 48 text bytes + the zero byte, padded to 16.
constexpr size_t kTextEnd = 320;

struct CombinedCase {
    const char* name;
    Rows rows;
    std::array<uint32_t, 8> entries;
    size_t size;
};
void PrintTo(const CombinedCase& c, std::ostream* os) { *os << c.name; }

class CombinedDictionary : public testing::TestWithParam<CombinedCase> {};

TEST_P(CombinedDictionary, Layout) {
    const auto& c = GetParam();
    // The expected offsets below start at kTextEnd, which holds only for a 48-byte text.
    ASSERT_EQ(kVersion.size(), 48u);
    const Bytes out = dic::BuildCombinedDictionary(kVersion, c.rows);
    ASSERT_EQ(out.size(), c.size);

    EXPECT_EQ(0, std::memcmp(out.data(), "VRNDIC000\x1A\0\0\0\0\0\0", 16));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(U32At(out, 16 + 4 * k), c.entries[k]) << "entry " << k;
    // Bytes between the end of the eight offsets at 48 and the version text at 256 stay zero.
    EXPECT_TRUE(AllZero(out, 48, 256));
    EXPECT_EQ(0, std::memcmp(&out[256], kVersion.c_str(), kVersion.size() + 1));
    EXPECT_TRUE(AllZero(out, 256 + kVersion.size(), kTextEnd));
    for (int k = 0; k < 8; ++k) {
        if (!c.rows[k]) continue;
        const Bytes& file = *c.rows[k];
        // Each present row is copied verbatim at its offset; the offsets show there is no padding
        // between rows.
        EXPECT_TRUE(std::equal(file.begin(), file.end(), out.begin() + c.entries[k])) << "row " << k;
    }
    EXPECT_EQ(dic::CheckByte(out.data(), out.size()), 0) << "XOR of the whole file";
}

constexpr std::nullopt_t N = std::nullopt;
const Bytes kEmptyFile;
const Bytes kFileA = {1, 2, 3, 4, 5};
const Bytes kFileB = {0xB1, 0xB2, 0xB3};

// Rows follow the text back to back, and one check byte ends the image. A 5-byte row at 320 puts
// the next row at 325; its 3 bytes end at 328, so the size is 329. An empty row takes the offset
// of whatever follows, even the check byte at 325.
INSTANTIATE_TEST_SUITE_P(
    Formats, CombinedDictionary,
    testing::Values(
        CombinedCase{"NoRows", {}, {0, 0, 0, 0, 0, 0, 0, 0}, 321},
        CombinedCase{"Rows1And5",
                     {kFileA, N, N, N, kFileB, N, N, N},
                     {320, 0, 0, 0, 325, 0, 0, 0},
                     329},
        CombinedCase{"EmptyFilePointsAtNextFile",
                     {N, kEmptyFile, kFileB, N, N, N, N, N},
                     {0, 320, 320, 0, 0, 0, 0, 0},
                     324},
        CombinedCase{"EmptyLastFilePointsAtCheckByte",
                     {kFileA, N, N, N, N, N, N, kEmptyFile},
                     {320, 0, 0, 0, 0, 0, 0, 325},
                     326},
        CombinedCase{"SameFileTwice",
                     {kFileA, kFileA, N, N, N, N, N, N},
                     {320, 325, 0, 0, 0, 0, 0, 0},
                     331}),
    [](const auto& info) { return std::string(info.param.name); });

// An image is refused, before any memory is taken for it, when it would be
// larger than its readers take, and at 2 GiB whatever they take: the offsets
// read back only below it. Never cut short or wrapped.
TEST(CombinedDictionarySize, AnImageBeyondTheLimitIsRefused) {
    constexpr size_t MiB = size_t{1} << 20, GiB = size_t{1} << 30;
    // With the largest size_t as the limit, only the 2 GiB rule can refuse.
    constexpr size_t kNoLimit = ~size_t{0};
    // Rows are given by size alone. With the 48-byte text, the image is 320 bytes, plus the rows,
    // plus one check byte. Two rows of 128 MiB and 128 MiB - 320 end at 256 MiB + 1, over the
    // limit. A limit of 320 refuses even the 321-byte image without rows.
    const struct {
        const char* name;
        size_t maxSize;
        std::array<std::optional<size_t>, 8> rows;
        std::optional<size_t> size;  // none: refused
    } cases[] = {
        {"no rows", kNoLimit, {}, 321},
        {"ending 1 byte below the limit", 256 * MiB, {256 * MiB - 1 - 321}, 256 * MiB - 1},
        {"ending at the limit", 256 * MiB, {N, 256 * MiB - 321}, 256 * MiB},
        {"ending 1 byte beyond the limit", 256 * MiB, {256 * MiB + 1 - 321}, std::nullopt},
        {"two rows ending beyond the limit", 256 * MiB, {128 * MiB, N, N, 128 * MiB - 320}, std::nullopt},
        {"only the header beyond the limit", 320, {}, std::nullopt},
        {"ending 1 byte below 2 GiB", kNoLimit, {2 * GiB - 1 - 321}, 2 * GiB - 1},
        {"ending at 2 GiB", kNoLimit, {2 * GiB - 321}, std::nullopt},
        {"two rows ending at 2 GiB", kNoLimit, {GiB, N, N, GiB - 321}, std::nullopt},
        {"eight rows of 256 MiB", kNoLimit,
         {GiB / 4, GiB / 4, GiB / 4, GiB / 4, GiB / 4, GiB / 4, GiB / 4, GiB / 4}, std::nullopt},
        {"a row whose offset would wrap at 4 GiB", kNoLimit, {4 * GiB + 1}, std::nullopt},
    };
    // 2 GiB - 1 is the largest size accepted without a limit; eight rows of 256 MiB exceed 2 GiB
    // by 321 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.size) {
            EXPECT_EQ(dic::CombinedDictionarySize(kVersion, c.rows, c.maxSize), *c.size);
        } else {
            EXPECT_THROW(dic::CombinedDictionarySize(kVersion, c.rows, c.maxSize), dic::ImageTooLarge);
        }
    }
}

TEST(VersionText, HoldsAllEightGroups) {
    // The expected text is "C:Ver", the date, "|", the time and a comma, then groups k@name for k
    // = 1..8 joined by ";", with empty names kept.
    EXPECT_EQ(dic::ComposeVersionText("2012/06/14", "9:05:01",
                                      {"eng.bin", "", "", "", "kana.bin", "", "", ""}),
              "C:Ver2012/06/14|9:05:01,1@eng.bin;2@;3@;4@;5@kana.bin;6@;7@;8@");
}

TEST(FileNameWithoutFolder, CutsAtLastSeparator) {
    const struct {
        std::string path, name;
    } rows[] = {
        {"eng.bin", "eng.bin"},
        {"C:\\dic\\eng.bin", "eng.bin"},
        {"/home/u/dic/eng.bin", "eng.bin"},
        {"C:\\dic/sub\\x.bin", "x.bin"},
        {"C:\\dic\\", ""},
        {"", ""},
        // "ソ" is 0x83 0x5C: its second byte is no separator.
        {"C:\\dic\\\x83\x5C.bin", "\x83\x5C.bin"},
        {"\x83\x5C\\a.bin", "a.bin"},
    };
    for (const auto& r : rows) EXPECT_EQ(dic::FileNameWithoutFolder(r.path), r.name) << r.path;
}

// --- check byte and acceptance ----------------------------------------------

TEST(CheckByte, AnySingleChangedByteIsDetected) {
    const Bytes good = dic::BuildCombinedDictionary(
        kVersion, {dic::BuildSingleDictionary({"ab", "cde"}, {}), {}, {}, {}, kFileB});
    ASSERT_TRUE(dic::CheckByteMatches(good.data(), good.size()));
    // Flips every position, the check byte included, by the lowest bit, the highest bit and all
    // bits.
    for (size_t i = 0; i < good.size(); ++i)
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes bad = good;
            bad[i] ^= flip;
            EXPECT_FALSE(dic::CheckByteMatches(bad.data(), bad.size())) << i;
            EXPECT_EQ(dic::IsDictionaryInvalid(bad.data(), bad.size()), 1) << i;
        }
}

struct AcceptCase {
    const char* name;
    size_t size;
    bool rightCheckByte;
    bool matches;
    int invalid;
};
void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }

class Acceptance : public testing::TestWithParam<AcceptCase> {};

TEST_P(Acceptance, SizeAndCheckByteOnly) {
    const auto& c = GetParam();
    // Random-looking content, no magic: nothing but the size and the check
    // byte may matter.
    Bytes img(c.size);
    for (size_t i = 0; i < img.size(); ++i) img[i] = static_cast<uint8_t>(i * 37 + 11);
    if (!img.empty()) {
        // Sets the last byte to the check byte of all bytes before it, so the image matches unless
        // that byte is then flipped.
        img.back() = dic::CheckByte(img.data(), img.size() - 1);
        if (!c.rightCheckByte) img.back() ^= 0x40;
    }
    const uint8_t* data = img.empty() ? nullptr : img.data();
    EXPECT_EQ(dic::CheckByteMatches(data, img.size()), c.matches);
    EXPECT_EQ(dic::IsDictionaryInvalid(data, img.size()), c.invalid);
}

// Once the check byte matches, size alone decides: 511 bytes are refused, 512 accepted, and 8193
// shows no multiple of 16 is needed. An empty image never matches, and one byte matches yet is too
// short.
INSTANTIATE_TEST_SUITE_P(Formats, Acceptance,
                         testing::Values(AcceptCase{"Empty", 0, true, false, 1},
                                         AcceptCase{"OneByte", 1, true, true, 1},
                                         AcceptCase{"Size511", 511, true, true, 1},
                                         AcceptCase{"Size512", 512, true, true, 0},
                                         AcceptCase{"Size512WrongCheckByte", 512, false, false, 1},
                                         AcceptCase{"Size8193", 8193, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Acceptance, CombinedDictionaryWithoutRowsIsTooShortForTheTrainer) {
    // With no rows the image is 321 bytes, below the 512 that acceptance needs, though its check
    // byte is right.
    const Bytes img = dic::BuildCombinedDictionary(kVersion, {});
    EXPECT_TRUE(dic::CheckByteMatches(img.data(), img.size()));
    EXPECT_EQ(dic::IsDictionaryInvalid(img.data(), img.size()), 1);
}

// --- fallback image ----------------------------------------------------------

TEST(FallbackImage, Content) {
    // Counts the calls; the source returns 0, 1, 2, and so on, so each byte shows which call made
    // it.
    int next = 0;
    // Starts non-empty to show that the contents are replaced, not appended to.
    Bytes img = {1, 2, 3};
    dic::BuildFallbackImage(img, [&] { return next++; });
    ASSERT_EQ(img.size(), 8192u);
    EXPECT_EQ(next, 512);

    Bytes expected(8192, 0);
    for (int k = 0; k < 4; ++k) {
        dic::WriteU32(&expected[16 + 4 * k], 256);
        dic::WriteU32(&expected[32 + 4 * k], 4096);
    }
    for (size_t sub : {256, 4096}) {
        std::memcpy(&expected[sub], "DIC", 4);
        // In each sub-dictionary, lengths 1 to 20 all point to the one block at relative offset
        // 1024.
        for (int len = 1; len <= 20; ++len) dic::WriteU32(&expected[sub + 4 * len], 1024);
        const uint8_t head[] = {0xFF, 0x01, 0x0A, 0x00};
        std::memcpy(&expected[sub + 1024], head, 4);
    }
    // The i-th random number lands at block byte i; the head hides the first four.
    for (int i = 4; i < 256; ++i) {
        // Letter data starts at 256 + 1024 = 1280 and kana data at 4096 + 1024 = 5120. Kana call i
        // returns 256 + i, so byte 4 is 'a' + 4 = 'e' in the letters and 0xB1 + 260 % 40 = 0xC5 in
        // the kana.
        expected[1280 + i] = static_cast<uint8_t>('a' + i % 26);
        expected[5120 + i] = static_cast<uint8_t>(0xB1 + (256 + i) % 40);
    }
    for (size_t i = 0; i < img.size(); ++i) ASSERT_EQ(img[i], expected[i]) << "byte " << i;
}

TEST(FallbackImage, LargestRandomNumberStaysInRange) {
    Bytes img;
    dic::BuildFallbackImage(img, [] { return 32767; });
    // This is byte 20 of the letter block: 32767 % 26 is 7, giving 'h'. Byte 80 of the kana block
    // gets 0xB1 + 32767 % 40 = 0xB8.
    EXPECT_EQ(img[1300], 'a' + 32767 % 26);
    EXPECT_EQ(img[5200], 0xB1 + 32767 % 40);
}

// --- version label -----------------------------------------------------------

TEST(DictionaryVersionLabel, TextUpToFirstComma) {
    const struct {
        const char* name;
        std::string text;  // bytes from offset 256 to the image's end
        // The expected label is "[DIC]" plus the text before the first comma, or nothing more when
        // no comma comes before the zero byte or the image end.
        std::string label;
    } rows[] = {
        {"comma", kVersion + '\0' + '\x55', "[DIC]C:Ver2012/06/14|12:34:56"},
        {"no comma", std::string("C:Ver2012|00:00") + '\0' + ",x", "[DIC]"},
        {"empty text", std::string(1, '\0'), "[DIC]"},
        {"comma first", std::string(",1@a") + '\0', "[DIC]"},
        {"no zero byte before the end", "Ver1|2,3", "[DIC]Ver1|2"},
        {"no zero byte and no comma", "Ver1|2", "[DIC]"},
        {"image ends at 256", "", "[DIC]"},
    };
    for (const auto& r : rows) {
        // Puts 256 zero bytes first so the text starts at the version text offset; the last row
        // leaves an image exactly 256 bytes long.
        Bytes img(256, 0);
        img.insert(img.end(), r.text.begin(), r.text.end());
        EXPECT_EQ(dic::DictionaryVersionLabel(img.data(), img.size()), r.label) << r.name;
    }
    EXPECT_EQ(dic::DictionaryVersionLabel(nullptr, 0), "[DIC]");
}

}  // namespace
