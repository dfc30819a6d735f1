/*
 * Exercises the word-text builder and the sub-dictionary choice on images assembled by the real
 * single and combined builders, so every offset comes from those builders. Texts are parsed back
 * into words, which also checks the layout: one space after each word, one zero byte, and only
 * zeros after it. Runs keep one WordTextState across calls to show that the rules span calls. The
 * answer cases patch single fields of a small base image to reach each refusal. The choice cases
 * feed scripted random numbers and record every try through onTry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dictionary/combined_dictionary.h"
#include "dictionary/fallback.h"
#include "dictionary/format.h"
#include "dictionary/single_dictionary.h"
#include "dictionary/word_text.h"

namespace {

using Bytes = std::vector<uint8_t>;
using WordList = std::vector<std::string>;

// A combined image with the given word lists as sub-dictionaries.
Bytes Image(const std::map<int, WordList>& subs) {
    // Rows missing from subs stay absent; "C:Ver" keeps the version text short, so the first row
    // starts at 272.
    std::array<std::optional<Bytes>, 8> rows;
    for (const auto& [d, words] : subs) rows[d] = dic::BuildSingleDictionary(words, {});
    return dic::BuildCombinedDictionary("C:Ver", rows);
}

// Applies the same case folding the builder uses on first bytes.
uint8_t Fold(char c) {
    const auto b = static_cast<uint8_t>(c);
    return (b >= 'A' && b <= 'Z') ? b + 32 : b;
}

// The words of a text, which must be words each followed by one space and
// then a zero byte, with nothing but zeros behind it.
WordList Words(const std::vector<char>& buf) {
    WordList words;
    size_t pos = 0;
    while (pos < buf.size() && buf[pos] != '\0') {
        const size_t space = std::find(buf.begin() + pos, buf.end(), ' ') - buf.begin();
        EXPECT_LT(space, buf.size()) << "word without its space at " << pos;
        EXPECT_GT(space, pos) << "empty word at " << pos;
        // Ends parsing after a reported failure, so a malformed buffer is never indexed beyond its
        // end.
        if (space >= buf.size() || space == pos) break;
        words.emplace_back(&buf[pos], space - pos);
        pos = space + 1;
    }
    EXPECT_LT(pos, buf.size()) << "no zero byte";
    // Buffers start zeroed or are cleared by the code under test, so any nonzero byte after the
    // zero byte is a stray write.
    for (size_t i = pos; i < buf.size(); ++i)
        if (buf[i] != '\0') {
            ADD_FAILURE() << "stray byte behind the text at " << i;
            break;
        }
    return words;
}

WordList Letters(size_t len) {
    WordList words;
    // Makes 26 words, one per first letter, each that letter repeated len times.
    for (char c = 'a'; c <= 'z'; ++c) words.push_back(std::string(len, c));
    return words;
}

// --- rules over a whole run --------------------------------------------------

struct RunCase {
    const char* name;
    std::function<Bytes()> image;
    int d;
    size_t bufferSize;
    // Tells whether a parsed word can come from the sub-dictionary under test.
    std::function<bool(const std::string&)> isWord;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class WordTextRun : public testing::TestWithParam<RunCase> {};

TEST_P(WordTextRun, NoTwoWordsInARowShareTheirFirstLetter) {
    const auto& c = GetParam();
    const Bytes img = c.image();
    dic::WordTextState state;
    std::string previous;
    // Six calls share one state and one previous word, so the first-letter rule is checked across
    // call boundaries too.
    for (int call = 0; call < 6; ++call) {
        SCOPED_TRACE(testing::Message() << "call " << call);
        std::vector<char> buf(c.bufferSize, 0);
        ASSERT_EQ(dic::BuildWordText(img.data(), img.size(), c.d, buf.data(), buf.size(), state), 0);
        const WordList words = Words(buf);
        ASSERT_FALSE(words.empty());
        for (const auto& w : words) {
            EXPECT_TRUE(c.isWord(w)) << "not a word of the dictionary: " << w;
            if (!previous.empty()) {
                EXPECT_NE(Fold(previous[0]), Fold(w[0])) << previous << " " << w;
            }
            previous = w;
        }
        // The state keeps the folded first byte of the last word appended.
        EXPECT_EQ(state.LastFirstChar, Fold(previous[0]));
    }
}

// Several words per first letter in both cases, so case folding decides which pairs clash.
const WordList kMixedCase = {"apple", "Axe",  "avocado", "Ant", "banana", "Bob",
                             "berry", "Cat",  "cherry",  "dog", "Dot",    "egg"};

bool FallbackWord(const std::string& w, uint8_t lo, uint8_t hi) {
    // The fallback's table lists lengths 1 to 20, and its words are slices of the random letters
    // or kana.
    return w.size() >= 1 && w.size() <= 20 && std::all_of(w.begin(), w.end(), [&](char ch) {
               const auto b = static_cast<uint8_t>(ch);
               return b >= lo && b <= hi;
           });
}

Bytes Fallback() {
    Bytes img;
    uint32_t seed = 7;
    // A fixed linear congruential source giving 15-bit numbers, so the image is the same on every
    // run.
    dic::BuildFallbackImage(img, [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0x7FFF);
    });
    return img;
}

// Sub-dictionary 3 shares the letter block and sub-dictionary 4 the kana block; the kana case uses
// a 2000-byte buffer.
INSTANTIATE_TEST_SUITE_P(
    WordText, WordTextRun,
    testing::Values(
        RunCase{"MixedCaseEnglish", [] { return Image({{0, kMixedCase}}); }, 0, 65000,
                [](const std::string& w) {
                    return std::count(kMixedCase.begin(), kMixedCase.end(), w) == 1;
                }},
        RunCase{"FallbackEnglish", Fallback, 3, 65000,
                [](const std::string& w) { return FallbackWord(w, 'a', 'z'); }},
        RunCase{"FallbackKana", Fallback, 4, 2000,
                [](const std::string& w) { return FallbackWord(w, 0xB1, 0xD8); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- sub-dictionaries with one first letter ----------------------------------

TEST(WordText, OneFirstLetterGivesOneWordOnceInARun) {
    const struct {
        const char* name;
        WordList words;
    } rows[] = {
        {"single word", {"word"}},
        {"small and capital a", {"apple", "Axe"}},
        {"single kana word", {"\xB1\xB2\xB3"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // All words here share one folded first letter, so after the first word every later draw
        // is skipped.
        const Bytes img = Image({{5, r.words}});
        dic::WordTextState state;
        std::vector<char> buf(2000, 0);
        ASSERT_EQ(dic::BuildWordText(img.data(), img.size(), 5, buf.data(), buf.size(), state), 0);
        const WordList first = Words(buf);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(std::count(r.words.begin(), r.words.end(), first[0]), 1);

        // Clears the buffer so the second call's output is judged alone.
        std::fill(buf.begin(), buf.end(), 0);
        ASSERT_EQ(dic::BuildWordText(img.data(), img.size(), 5, buf.data(), buf.size(), state), 0);
        EXPECT_TRUE(Words(buf).empty()) << "the last first letter lives across calls";
    }
}

// --- where a text stops ------------------------------------------------------

struct StopCase {
    const char* name;
    WordList words;
    size_t bufferSize;
    bool reachesLimit;  // else the 1000 draws end the text
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class WordTextStop : public testing::TestWithParam<StopCase> {};

TEST_P(WordTextStop, EndsAtFirstWordReachingSizeLess255) {
    const auto& c = GetParam();
    const Bytes img = Image({{1, c.words}});
    dic::WordTextState state;
    std::vector<char> buf(c.bufferSize, 0);  // exact size: ASan sees any write past it
    ASSERT_EQ(dic::BuildWordText(img.data(), img.size(), 1, buf.data(), buf.size(), state), 0);
    const WordList words = Words(buf);

    // A word is appended only while its start plus 255 is below size, that is, start < size - 255.
    // A size of 256 gives 1, so only a word at 0 fits.
    const size_t limit = c.bufferSize > 255 ? c.bufferSize - 255 : 0;
    size_t end = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_LT(end, limit) << "a word was added after the limit, at word " << i;
        end += words[i].size() + 1;
    }
    if (c.reachesLimit) {
        EXPECT_GE(end, limit);
        // A start of at most size - 256, plus a word of at most 254 bytes and its space, puts the
        // zero byte at size - 1 at the latest.
        EXPECT_LE(end, c.bufferSize - 1) << "zero byte at " << end;
    } else {
        EXPECT_LT(end, limit);
        EXPECT_LE(words.size(), 1000u);
        // Three-letter words fill about 4000 bytes in 1000 draws, far below the limit; only draws
        // skipped for a repeated first letter lower the count.
        EXPECT_GT(words.size(), 900u) << "draws ended early";
    }
}

// Long words of many lengths and all first letters, so that the position
// limit comes before the draws run out.
WordList LongWords() {
    WordList words;
    // Lengths run from 150 to 254 with letters cycling a-z. Each word takes at least 151 bytes, so
    // 65000 bytes run out after a few hundred words, well before 1000 draws.
    for (int i = 0; i < 260; ++i) words.push_back(std::string(150 + i % 105, static_cast<char>('a' + i % 26)));
    return words;
}

INSTANTIATE_TEST_SUITE_P(
    WordText, WordTextStop,
    testing::Values(StopCase{"TrainerBuffer", LongWords(), 65000, true},
                    StopCase{"TesterBuffer", LongWords(), 2000, true},
                    StopCase{"SmallestBufferTakesOneWord", LongWords(), 256, true},
                    StopCase{"ShortWordsRunOutOfDraws", Letters(3), 65000, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordText, BufferBelow256IsLeftAlone) {
    const Bytes img = Image({{0, {"abc"}}});
    dic::WordTextState state;
    // At 255 bytes, 0 + 255 < 255 fails before any draw, and the builder never clears the buffer
    // itself.
    std::vector<char> buf(255, 'x');
    ASSERT_EQ(dic::BuildWordText(img.data(), img.size(), 0, buf.data(), buf.size(), state), 0);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](char ch) { return ch == 'x'; }));
}

// --- answers without a text --------------------------------------------------

// Sub-dictionary 0 at 272: "ab" "cd" in the block of length 2 at 272 + 1024,
// "efg" in the block of length 3 at 272 + 1032; the image ends at 1313.
Bytes Base() {
    // The single dictionary is 1024 header bytes, 8 for "ab" and "cd" and 7 for "efg", making
    // 1039, padded to 1040; 272 + 1040 plus the check byte gives 1313.
    Bytes img = Image({{0, {"ab", "cd", "efg"}}});
    EXPECT_EQ(dic::ReadU32(&img[16]), 272u);
    EXPECT_EQ(img.size(), 1313u);
    return img;
}

Bytes Patched(size_t at, uint32_t value, int bytes = 4) {
    Bytes img = Base();
    // Overwrites a little-endian u32, or a u16 when bytes is 2. The check byte is left stale,
    // which BuildWordText never reads.
    if (bytes == 4) dic::WriteU32(&img[at], value);
    else dic::WriteU16(&img[at], static_cast<uint16_t>(value));
    return img;
}

struct AnswerCase {
    const char* name;
    std::function<Bytes()> image;
    int d;
    int answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class WordTextAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(WordTextAnswer, AppendsNothingAndKeepsState) {
    const auto& c = GetParam();
    const Bytes img = c.image();  // exact size: ASan sees any read past it
    // A nonzero starting state and an all-'x' buffer show that no answer here writes a byte or
    // changes the state.
    dic::WordTextState state{7, 'q'};
    std::vector<char> buf(2000, 'x');
    EXPECT_EQ(dic::BuildWordText(img.empty() ? nullptr : img.data(), img.size(), c.d, buf.data(),
                                 buf.size(), state),
              c.answer);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](char ch) { return ch == 'x'; }));
    EXPECT_EQ(state.LastPick, 7);
    EXPECT_EQ(state.LastFirstChar, 'q');
}

// Byte 20 holds the entry of sub-dictionary 1. Entries below 256, 0x80000000 read as negative, and
// d = 8 all answer 2. An entry of 294 ends the length table at 294 + 1020 = 1314 > 1313. A
// length-2 entry of 1038 puts its head at 1310, ending at 1314. A count of 3 in the length-3 block
// needs words up to 1308 + 9. Cutting the image to 1310 leaves 2 bytes of the 3-byte word. Each of
// these answers 1.
INSTANTIATE_TEST_SUITE_P(
    WordText, WordTextAnswer,
    testing::Values(
        AnswerCase{"NoImage", [] { return Bytes{}; }, 0, 1},
        AnswerCase{"ImageOf256Bytes", [] { Bytes b = Base(); b.resize(256); return b; }, 0, 1},
        AnswerCase{"EntryZero", Base, 1, 2},
        AnswerCase{"Entry255", [] { return Patched(20, 255); }, 1, 2},
        AnswerCase{"NegativeEntry", [] { return Patched(20, 0x80000000u); }, 1, 2},
        AnswerCase{"NumberBeyondTable", Base, 8, 2},
        AnswerCase{"EntryAtImageEnd", [] { return Patched(20, 1313); }, 1, 1},
        AnswerCase{"LengthTablePastEnd", [] { return Patched(20, 1313 - 1019); }, 1, 1},
        AnswerCase{"LengthEntryPastEnd", [] { return Patched(272 + 8, 0x7FFFFFF0u); }, 0, 1},
        AnswerCase{"BlockHeadPastEnd", [] { return Patched(272 + 8, 1313 - 272 - 3); }, 0, 1},
        AnswerCase{"BlockCountPastEnd", [] { return Patched(272 + 1032 + 2, 3, 2); }, 0, 1},
        AnswerCase{"LastWordCutOff", [] { Bytes b = Base(); b.resize(272 + 1032 + 4 + 2); return b; },
                   0, 1},
        // Nothing to draw: built, with nothing appended.
        AnswerCase{"NoWords", [] { return Image({{0, {}}}); }, 0, 0},
        AnswerCase{"OnlyEmptyBlocks",
                   [] {
                       // Length 2 keeps its block but with count 0, which the builder skips.
                       Bytes b = Patched(272 + 1024 + 2, 0, 2);
                       dic::WriteU32(&b[272 + 12], 0);  // drop the block of length 3
                       return b;
                   },
                   0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- choice of the sub-dictionary --------------------------------------------

struct ChoiceCase {
    const char* name;
    dic::WordKind kind;
    std::vector<int> present;
    std::vector<int> randoms;  // repeated from the start when used up
    std::vector<int> tries;
    int builtFrom;  // -1: all tries fail
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class WordTextChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(WordTextChoice, TriesAndText) {
    const auto& c = GetParam();
    // Sub-dictionary d holds "a<d>" ... "z<d>", so every word tells its source.
    std::map<int, WordList> subs;
    for (int d : c.present)
        for (char ch = 'a'; ch <= 'z'; ++ch) subs[d].push_back(std::string{ch, static_cast<char>('0' + d)});
    const Bytes img = Image(subs);

    size_t next = 0;
    std::vector<int> tries;
    dic::WordTextState state;
    // The choice clears the buffer first, so even when every try fails the 'x' bytes are gone and
    // Words sees an empty text.
    std::vector<char> buf(2000, 'x');
    const int last = dic::ChooseAndBuildWordText(
        c.kind, img.data(), img.size(), buf.data(), buf.size(), state,
        [&] { return c.randoms[next++ % c.randoms.size()]; }, [&](int d) { tries.push_back(d); });

    EXPECT_EQ(tries, c.tries);
    EXPECT_EQ(last, c.tries.back());
    const WordList words = Words(buf);
    if (c.builtFrom < 0) {
        EXPECT_TRUE(words.empty());
    } else {
        ASSERT_FALSE(words.empty());
        for (const auto& w : words) EXPECT_EQ(w[1], '0' + c.builtFrom) << w;
    }
}

using dic::WordKind;
// In English, 32766 % 4 is 2. In kana, draws below 4 use up a try without reaching onTry. The
// sequence 4,5,6,7,1,2,4,5,3 records six of the first nine tries, and the tenth is 4. The sequence
// 0,1,2,3,32763 gives 32763 % 8 = 3, so no draw reaches 4 in nine tries and only the tenth builds.
INSTANTIATE_TEST_SUITE_P(
    WordText, WordTextChoice,
    testing::Values(
        ChoiceCase{"EnglishFindsOnlySub2", WordKind::English, {2}, {0, 1, 3, 2}, {0, 1, 3, 2}, 2},
        ChoiceCase{"EnglishRandomIsTakenMod4", WordKind::English, {2}, {32766}, {2}, 2},
        ChoiceCase{"EnglishTenthTryFailsWithoutSub0", WordKind::English, {2}, {0, 1, 3},
                   {0, 1, 3, 0, 1, 3, 0, 1, 3, 0}, -1},
        ChoiceCase{"EnglishTenthTryTakesSub0", WordKind::English, {0}, {1},
                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 0},
        ChoiceCase{"KanaSkipsEnglishNumbers", WordKind::Kana, {6}, {0, 1, 2, 3, 6}, {6}, 6},
        ChoiceCase{"KanaWithoutKanaSubs", WordKind::Kana, {0, 1, 2, 3},
                   {4, 5, 6, 7, 1, 2, 4, 5, 3}, {4, 5, 6, 7, 4, 5, 4}, -1},
        ChoiceCase{"KanaTenthTryTakesSub4", WordKind::Kana, {4}, {0, 1, 2, 3, 32767 - 4},
                   {4}, 4},
        ChoiceCase{"KanaOnlyEnglishDraws", WordKind::Kana, {4, 7}, {3}, {4}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
