// The trainer's dictionary at start-up: the file beside the program, or the
// fallback dictionary, and the word texts of the two word modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <set>
#include <string>

#include "dictionary/check_byte.h"
#include "dictionary/combined_dictionary.h"
#include "dictionary/single_dictionary.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "tests/support/words.h"
#include "trainer/form2.h"
#include "trainer/tests/trainer_fixture.h"


namespace {

// Each present row becomes a single dictionary in its slot of eight, and an empty optional leaves
// that slot without a file.
std::vector<uint8_t> Combined(const std::string& version,
                              const std::array<std::optional<std::vector<std::string>>, 8>& rows) {
    std::array<std::optional<std::vector<uint8_t>>, 8> files;
    for (size_t k = 0; k < 8; ++k)
        if (rows[k]) files[k] = dic::BuildSingleDictionary(*rows[k]);
    return dic::BuildCombinedDictionary(version, files);
}

// Pads an image to n bytes with zeros before its check byte and fixes it.
std::vector<uint8_t> WithSize(std::vector<uint8_t> image, size_t n) {
    // The old check byte is dropped so the zeros go before the new one; n counts the check byte,
    // so the result is exactly n bytes, and an image longer than n is cut.
    image.pop_back();
    image.resize(n - 1, 0);
    // The new check byte covers the n - 1 bytes in front of it.
    image.push_back(dic::CheckByte(image.data(), image.size()));
    return image;
}

class DictionaryLoadTest : public TrainerFixture {
protected:
    DictionaryLoadTest() : TrainerFixture(5000000) {}
    // The file name LoadDictionary looks for: the program's name with the extension .bin.
    void WriteBin(const std::vector<uint8_t>& bytes) { program_.Write("vrnqx32.bin", bytes); }
};

TEST_F(DictionaryLoadTest, FallbackWhenTheFileIsMissingShortOrDamaged) {
    auto good = Combined("C:Ver2026/12/15|10:00:00,1@en.bin;2@;3@;4@;5@;6@;7@;8@",
                         {vtest::Words("apple bird cat"), {}, {}, {}, {}, {}, {}, {}});
    auto damaged = good;
    // One flipped bit leaves the size as it was, so only the check byte can reject this image.
    damaged[300] ^= 0x01;
    struct Row {
        const char* name;
        std::optional<std::vector<uint8_t>> file;
        bool locked = false;  // another opener holds it with sharing denied
        size_t holes = 0;     // zeros the file is made longer by, taking no disk
    };
    const Row rows[] = {
        {"missing", std::nullopt},
        {"empty", std::vector<uint8_t>{}},
        {"511 bytes with a right check byte", WithSize(good, 511)},
        {"wrong check byte", damaged},
        {"a good file held by another opener", good, true},
        // All zeros: the check byte would match.
        {"beyond the read limit", std::vector<uint8_t>{}, false, kWholeFileLimit + 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts without a file, so nothing written for an earlier row is picked up.
        std::filesystem::remove(program_.Dir() / "vrnqx32.bin");
        if (r.file) WriteBin(*r.file);
        // The row with holes also has a file (an empty one), so r.file can be read here.
        if (r.holes) std::filesystem::resize_file(program_.Dir() / "vrnqx32.bin", r.file->size() + r.holes);
        // Held open with sharing denied before Start, so LoadFromFile fails and its catch empties
        // the stream.
        int holder = r.locked ? crt::sopen(program_.Path("vrnqx32.bin"), crt::ReadWrite, crt::DenyReadWrite) : -1;
        if (r.locked) {
            // A handle of 0 or below means no lock was taken, and the row would test nothing.
            ASSERT_GT(holder, 0);
        }
        TForm2& f = Start();
        // Released only after Start, since the dictionary is read once, at start-up.
        if (holder > 0) crt::close(holder);
        // Whatever the file held, every row ends with the 8192-byte fallback image and its fixed
        // label.
        EXPECT_EQ(f.Dictionary.DictionaryStream->Size(), 8192);
        EXPECT_EQ(f.F5L9->Caption(), "[DIC]Ver20120101|00:00:00");
        // The fallback's English words are 1 to 20 random small letters.
        f.MakeEnglishText();
        auto words = vtest::WordTextWords(f.Practice.EnglishWordText);
        ASSERT_FALSE(words.empty());
        for (const std::string& w : words) {
            EXPECT_GE(w.size(), 1u);
            EXPECT_LE(w.size(), 20u);
            EXPECT_EQ(w.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w;
        }
        f.MakeKanaText();
        for (const std::string& w : vtest::WordTextWords(f.Practice.KanaWordText))
            for (unsigned char c : w) EXPECT_TRUE(c >= 0xB1 && c <= 0xD8) << int(c);
    }
}

TEST_F(DictionaryLoadTest, FallbackReplacesTheCreditsLine) {
    // Either line shows whole at the title's right edge, clear of the date
    // on its row.
    auto placeOf = [](const TForm2& f) {
        const TLabel* l = f.Label1;
        EXPECT_LE(l->Left() + l->Width(), 480);
        EXPECT_GT(l->Left(), f.Label22->Left() + f.Label22->Width());
        return l->Left() + l->Width();
    };
    // No file has been written yet in this test, so this start takes the fallback branch.
    TForm2& missing = Start();
    std::string fallbackCredits = missing.Label1->Caption();
    const int fallbackEnd = placeOf(missing);
    // With a valid 512-byte file LoadDictionary leaves Label1 alone, so its caption must differ
    // from the fallback line and not be empty.
    WriteBin(WithSize(Combined("C:Ver1|2,1@a", {vtest::Words("word"), {}, {}, {}, {}, {}, {}, {}}), 512));
    TForm2& loaded = Start();
    EXPECT_NE(loaded.Label1->Caption(), fallbackCredits);
    EXPECT_FALSE(loaded.Label1->Caption().empty());
    // The two captions differ in text yet must end at the same x.
    EXPECT_EQ(placeOf(loaded), fallbackEnd);
}

TEST_F(DictionaryLoadTest, AValidFileIsUsedAndItsVersionShown) {
    struct Row {
        const char* name;
        std::string version;
        size_t size;  // 0: as built
        std::string label;
    };
    // The label is "[DIC]" and the version text up to its first comma. LoadDictionary looks at no
    // more than 256 bytes from kVersionTextOffset: "C:Ver" and 250 nines are 255 bytes, so the
    // comma is the 256th byte and still seen, while one more nine pushes it out and leaves
    // "[DIC]".
    const Row rows[] = {
        {"version up to the first comma", "C:Ver2026/12/15|10:00:00,1@en.bin;2@;3@;4@;5@;6@;7@;8@", 0,
         "[DIC]C:Ver2026/12/15|10:00:00"},
        {"no comma", "C:Ver2026/12/15|10:00:00", 0, "[DIC]"},
        {"exactly 512 bytes", "C:Ver1|2,1@x", 512, "[DIC]C:Ver1|2"},
        // The label shows a short line: 255 bytes before the comma at most.
        {"the longest version shown", "C:Ver" + std::string(250, '9') + ",1@x", 0,
         "[DIC]C:Ver" + std::string(250, '9')},
        {"a comma further on", "C:Ver" + std::string(251, '9') + ",1@x", 0, "[DIC]"},
        {"a version text of 1 MiB", "C:Ver1|2" + std::string(1 << 20, '9') + ",1@x", 0, "[DIC]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Only slot 1 holds words; the rows differ in version text and size alone.
        auto image = Combined(r.version, {vtest::Words("apple"), {}, {}, {}, {}, {}, {}, {}});
        if (r.size) image = WithSize(image, r.size);
        WriteBin(image);
        TForm2& f = Start();
        // A valid file is used as read: the stream keeps the file's exact size, unlike the
        // fixed-size fallback.
        EXPECT_EQ(static_cast<size_t>(f.Dictionary.DictionaryStream->Size()), image.size());
        EXPECT_EQ(f.F5L9->Caption(), r.label);
    }
}

TEST_F(DictionaryLoadTest, WordModesBuildTheirTextsFromTheFile) {
    const auto english = vtest::Words("apple bird cat dog egg fish goat hat ink jam");
    // Half-width kana words (CP932 single bytes).
    const std::vector<std::string> kana = {"\xB1\xB2", "\xB6\xB7\xB8", "\xBB\xBC", "\xC0\xC1\xC2", "\xC5\xC6"};
    // The test expects English text from slot 1 and kana text from slot 5.
    WriteBin(Combined("C:Ver1|2,1@e;2@;3@;4@;5@k;6@;7@;8@", {english, {}, {}, {}, kana, {}, {}, {}}));
    TForm2& f = Start();
    std::set<std::string> en(english.begin(), english.end()), ka(kana.begin(), kana.end());

    f.MakeEnglishText();
    auto words = vtest::WordTextWords(f.Practice.EnglishWordText);
    ASSERT_FALSE(words.empty());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(en.count(words[i])) << words[i];
        if (i) {
            // The ten words all start with different letters, so equal first letters would mean
            // the same word twice in a row.
            EXPECT_NE(words[i][0], words[i - 1][0]);
        }
    }

    f.MakeKanaText();
    words = vtest::WordTextWords(f.Practice.KanaWordText);
    ASSERT_FALSE(words.empty());
    for (const std::string& w : words) EXPECT_TRUE(ka.count(w)) << w;
}

TEST_F(DictionaryLoadTest, KanaTextStaysEmptyWithoutKanaSubDictionaries) {
    // The first four slots hold words and slots 5-8 none, so no source is left for kana text.
    WriteBin(Combined("C:Ver1|2,1@e", {vtest::Words("apple bird"), vtest::Words("cat"), vtest::Words("dog"), vtest::Words("egg"), {}, {}, {}, {}}));
    TForm2& f = Start();
    // Filled with 'x' first, so the check below shows that MakeKanaText clears the buffer and does
    // not merely leave it as it was.
    std::memset(f.Practice.KanaWordText, 'x', sizeof f.Practice.KanaWordText);
    f.MakeKanaText();
    for (char c : f.Practice.KanaWordText) ASSERT_EQ(c, 0);
    f.MakeEnglishText();
    // The English text is still built from the same file.
    EXPECT_NE(f.Practice.EnglishWordText[0], 0);
}

}  // namespace
