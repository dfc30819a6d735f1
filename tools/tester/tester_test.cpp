// The dictionary tester driven through its handlers without a display; the
// auto-check runs on the frozen clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/combined_dictionary.h"
#include "dictionary/single_dictionary.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/scratch.h"
#include "tests/support/words.h"
#include "tools/tester/form1.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::array<std::optional<Bytes>, 8>;

// A combined dictionary with the given word lists as sub-dictionaries.
Bytes Combined(const std::array<std::vector<std::string>, 8>& lists) {
    // Each non-empty list becomes a single dictionary in its row; an empty list leaves the row
    // empty, so that sub-dictionary is absent.
    Rows rows;
    for (int k = 0; k < 8; ++k)
        if (!lists[k].empty()) rows[k] = dic::BuildSingleDictionary(lists[k]);
    return dic::BuildCombinedDictionary("C:Ver2012/06/14|12:00:00,1@;2@;3@;4@;5@;6@;7@;8@", rows);
}

bool InList(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Each test gets a fresh tester form and its own scratch program folder, where WriteDictionary
// places the file that Button1 reads.
class TesterTest : public testing::Test {
protected:
    void SetUp() override { form_ = new vrndictest::TForm1(nullptr); }
    void TearDown() override { delete form_; }
    void WriteDictionary(const Bytes& bytes) const { program_.Write("vrnqx32.bin", bytes); }
    // Writes the file and clicks Button1 directly, so the image under test is the one just
    // written.
    void Load(const Bytes& bytes) {
        WriteDictionary(bytes);
        form_->Button1Click(form_->Button1);
    }

    vtest::ScratchProgram program_{"vrndictest", 1000000, 1339650000};
    vrndictest::TForm1* form_ = nullptr;
};

// Only sub-dictionary 0, with English words, and sub-dictionary 4, with half-width kana words, are
// present; ShownKind tells samples from the two apart by these lists.
const std::array<std::vector<std::string>, 8> kLettersOnly = {
    std::vector<std::string>{"apple", "Berry", "cherry", "date", "elder"}, {}, {}, {}, {J("ｱｲｳ"), J("ｶｷ"), J("ｻ")}};

// The kind of the sample on show: "English" or "kana" by the words of
// kLettersOnly, "" for none, "?" for anything else.
std::string ShownKind(const vrndictest::TForm1& form) {
    // Every word must be in the same list, so a sample that mixes the two gives "?".
    const auto words = vtest::Words(form.Memo1->Text());
    if (words.empty()) return "";
    bool english = true, kana = true;
    for (const auto& w : words) {
        english = english && InList(kLettersOnly[0], w);
        kana = kana && InList(kLettersOnly[4], w);
    }
    return english ? "English" : kana ? "kana" : "?";
}

// ---------------------------------------------------------------- loading

struct LoadRow {
    const char* name;
    Bytes bytes;
    const char* caption;
};

// The rows fit a check byte equal to the XOR of all bytes before it: {0} has nothing before it and
// holds 0, {1} does not, and 'a' ^ 'b' balances 'a' and 'b'.
TEST_F(TesterTest, LoadTestsTheCheckByteOnly) {
    const Bytes good = Combined(kLettersOnly);
    Bytes changed = good;
    // Flipping one bit of a byte inside the image breaks the match.
    changed[300] ^= 0x40;
    Bytes otherMagic = good;
    otherMagic[0] = 'X';
    // The first byte becomes 'X' and the last changes by 'X' ^ 'V'; the expected OK shows that
    // only the check byte decides, not the first byte's value.
    otherMagic.back() ^= 'X' ^ 'V';
    const std::vector<LoadRow> rows = {
        {"good combined dictionary", good, "LoadDIC(OK)"},
        {"one changed byte", changed, "LoadDIC(NG)"},
        {"other magic, matching check byte", otherMagic, "LoadDIC(OK)"},
        {"one byte holding 0", {0}, "LoadDIC(OK)"},
        {"one byte holding 1", {1}, "LoadDIC(NG)"},
        {"anything whose last byte fits", {'a', 'b', 'a' ^ 'b'}, "LoadDIC(OK)"},
        // No check byte to compare: the test reads nothing and says NG.
        {"empty file", {}, "LoadDIC(NG)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Load(r.bytes);
        EXPECT_EQ(form_->Button1->Caption(), r.caption);
        // The image is kept as read even when the check fails.
        EXPECT_EQ(form_->Dictionary()->Bytes(), r.bytes);
    }
    // A failed check shows only in the caption, never in a box.
    EXPECT_TRUE(vtest::ShownBoxes().empty());
}

TEST_F(TesterTest, AMissingFileShowsTheErrorAndKeepsTheCaption) {
    // With no file written yet, the load fails with one box and the caption keeps its starting
    // text.
    form_->Button1Click(form_->Button1);
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(form_->Button1->Caption(), "LoadDIC");

    Load(Combined(kLettersOnly));
    ASSERT_EQ(form_->Button1->Caption(), "LoadDIC(OK)");
    // After a good load the file is removed: the second failure leaves the (OK) caption although
    // Clear has already emptied the image.
    fs::remove(program_.Path("vrnqx32.bin"));
    form_->Button1Click(form_->Button1);
    ASSERT_EQ(vtest::ShownBoxes().size(), 2u);
    EXPECT_EQ(vtest::ShownBoxes()[1].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_NE(vtest::ShownBoxes()[1].text.find("vrnqx32.bin"), std::string::npos);
    EXPECT_EQ(form_->Button1->Caption(), "LoadDIC(OK)");
    EXPECT_EQ(form_->Dictionary()->Size(), 0) << "the old image is gone";
}

// ---------------------------------------------------------------- samples

TEST_F(TesterTest, SamplesComeFromTheirKindAndShowTheSubDictionaryNumber) {
    form_->Button2Click(form_->Button2);  // nothing loaded: every try fails
    // An empty image gives an empty sample, and Label1 shows 0.
    EXPECT_EQ(form_->Memo1->Text(), "");
    EXPECT_EQ(form_->Label1->Caption(), "0");

    Load(Combined(kLettersOnly));  // only 0 and 4
    form_->Button2Click(form_->Button2);
    ASSERT_FALSE(vtest::Words(form_->Memo1->Text()).empty());
    for (const auto& w : vtest::Words(form_->Memo1->Text())) EXPECT_TRUE(InList(kLettersOnly[0], w)) << w;
    EXPECT_EQ(form_->Label1->Caption(), "0");
    EXPECT_TRUE(form_->RadioButton1->Checked());

    form_->Button3Click(form_->Button3);
    ASSERT_FALSE(vtest::Words(form_->Memo1->Text()).empty());
    for (const auto& w : vtest::Words(form_->Memo1->Text())) EXPECT_TRUE(InList(kLettersOnly[4], w)) << w;
    EXPECT_EQ(form_->Label1->Caption(), "4");
    EXPECT_TRUE(form_->RadioButton2->Checked());
    EXPECT_FALSE(form_->RadioButton1->Checked());
    EXPECT_TRUE(vtest::ShownBoxes().empty());

    // Only sub-dictionary 0 exists, so the kana build finds nothing: the memo is empty, Label1
    // shows 4, and an empty sample has no bad byte to report.
    Load(Combined({std::vector<std::string>{"abc"}}));  // no kana sub-dictionary
    form_->Button3Click(form_->Button3);
    EXPECT_EQ(form_->Memo1->Text(), "");
    EXPECT_EQ(form_->Label1->Caption(), "4");
    EXPECT_TRUE(vtest::ShownBoxes().empty());
}

struct BadCharRow {
    const char* name;
    bool kana;
    std::string sample, errors;  // "" = no box
};

// Allowed bytes, as the rows show: English takes 0x20 to 0x7E except the grave accent, and kana
// takes the space and 0xA1 to 0xDF.
TEST_F(TesterTest, BadCharactersAreListedInOneBox) {
    std::string allowedEnglish;
    for (int c = 0x20; c <= 0x7E; ++c)
        if (c != '`') allowedEnglish += static_cast<char>(c);
    std::string allowedKana = " ";
    for (int c = 0xA1; c <= 0xDF; ++c) allowedKana += static_cast<char>(c);
    // In the third row the bytes run a, b, c at 0 to 2, 0x01 at 3, the 36 x at 4 to 39 and the
    // grave accent at 40, hence p[3] and p[40] in one box.
    const std::vector<BadCharRow> rows = {
        {"printable ASCII but the grave accent", false, allowedEnglish, ""},
        {"half-width kana at 12", false, "abcdefghijkl" + J("ｱ") + " x", "p[12]NG(" + J("ｱ") + ")"},
        {"two bad bytes, one box", false, "abc\x01" + std::string(36, 'x') + "`yz",
         "p[3]NG(\x01)p[40]NG(`)"},
        {"DEL and bytes from 0x80", false, "a\x7F\x80\xFF", "p[1]NG(\x7F)p[2]NG(\x80)p[3]NG(\xFF)"},
        {"a full-width character is two bad bytes", false, J("aあ"), "p[1]NG(\x82)p[2]NG(\xA0)"},
        {"every kana byte and the space", true, allowedKana, ""},
        {"letters and digits in kana", true, J("ｱ1ｲa ｳZ0"), "p[1]NG(1)p[3]NG(a)p[6]NG(Z)p[7]NG(0)"},
        {"kana: the grave accent and DEL", true, J("ｱ`") + "\x7F", "p[1]NG(`)p[2]NG(\x7F)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row's box count starts from none.
        program_.ResetSeams();
        // A fresh tester on a dictionary of the one word: its sample is that
        // word and a space.
        delete form_;
        form_ = new vrndictest::TForm1(nullptr);
        std::array<std::vector<std::string>, 8> lists;
        // Fills the four sub-dictionaries from 0 for English or from 4 for kana, so whichever of
        // them the build picks holds the word.
        for (int k = r.kana ? 4 : 0, end = k + 4; k < end; ++k) lists[k] = {r.sample};
        Load(Combined(lists));
        // The timer is on, so the rows can show that a box turns it off and that a clean sample
        // leaves it on.
        form_->Timer1->SetEnabled(true);
        if (r.kana) {
            form_->Button3Click(form_->Button3);
        } else {
            form_->Button2Click(form_->Button2);
        }
        EXPECT_EQ(form_->Memo1->Text(), r.sample + " ");
        if (r.errors.empty()) {
            EXPECT_TRUE(vtest::ShownBoxes().empty());
            EXPECT_TRUE(form_->Timer1->Enabled());
            continue;
        }
        ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
        EXPECT_EQ(vtest::ShownBoxes()[0].text, r.errors);
        EXPECT_EQ(vtest::ShownBoxes()[0].caption, "");
        EXPECT_EQ(vtest::ShownBoxes()[0].flags, MB_OK | MB_ICONERROR);
        EXPECT_FALSE(form_->Timer1->Enabled());
    }
}

TEST_F(TesterTest, ABadWordInTheEnglishDictionaryIsReportedAtItsPlaces) {
    Load(Combined({std::vector<std::string>{J("abｱ"), J("cdｱｲ")}, {std::vector<std::string>{J("abｱ")}},
                   {std::vector<std::string>{J("abｱ")}}, {std::vector<std::string>{J("abｱ")}}}));
    // The English sub-dictionaries hold half-width kana, and which words are drawn depends on
    // rand, so the expected text is built from the bytes from 0xA1 up in whatever sample appears.
    form_->Button2Click(form_->Button2);

    const std::string sample = form_->Memo1->Text();
    ASSERT_FALSE(sample.empty());
    std::string expected;
    for (size_t i = 0; i < sample.size(); ++i)
        if (static_cast<uint8_t>(sample[i]) >= 0xA1) expected += "p[" + std::to_string(i) + "]NG(" + sample[i] + ")";
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].text, expected);
}

// ---------------------------------------------------------------- auto-check

TEST_F(TesterTest, AutoCheckBuildsEveryFiftyMsByTheSelectedKind) {
    Load(Combined(kLettersOnly));
    // What one stretch of the clock built, the memo emptied first.
    auto builtIn = [&](uint32_t ms) {
        form_->Memo1->SetText("");
        vclock::Advance(ms);
        return ShownKind(*form_);
    };
    form_->SpeedButton3Click(form_->SpeedButton3);
    EXPECT_EQ(form_->SpeedButton3->Caption(), "1");
    // 49 ms falls short of the first 50 ms tick, so nothing is built.
    EXPECT_EQ(builtIn(49), "");
    for (int tick = 1; tick <= 4; ++tick) EXPECT_EQ(builtIn(50), "English") << tick;
    // Changing the radio button alone switches the kind from the next tick on.
    form_->RadioButton2->SetChecked(true);
    for (int tick = 1; tick <= 2; ++tick) EXPECT_EQ(builtIn(50), "kana") << tick;

    form_->SpeedButton3Click(form_->SpeedButton3);
    EXPECT_EQ(form_->SpeedButton3->Caption(), "0");
    // Once switched off, 500 ms of clock build nothing.
    EXPECT_EQ(builtIn(500), "");
    EXPECT_TRUE(vtest::ShownBoxes().empty());
}

TEST_F(TesterTest, ABadSampleStopsTheAutoCheckButLeavesItsCaption) {
    Load(Combined({std::vector<std::string>{J("abｱ")}, {std::vector<std::string>{J("abｱ")}},
                   {std::vector<std::string>{J("abｱ")}}, {std::vector<std::string>{J("abｱ")}}}));
    form_->SpeedButton3Click(form_->SpeedButton3);
    // The first tick builds the bad sample; its box stops the timer, but SpeedButton3 still reads
    // 1.
    vclock::Advance(50);
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_FALSE(form_->Timer1->Enabled());
    EXPECT_EQ(form_->SpeedButton3->Caption(), "1");
    form_->Memo1->SetText("");
    vclock::Advance(500);
    EXPECT_EQ(form_->Memo1->Text(), "") << "no build after the stop";

    // The timer is off, so this click turns it on rather than off.
    form_->SpeedButton3Click(form_->SpeedButton3);  // on again
    EXPECT_TRUE(form_->Timer1->Enabled());
    EXPECT_EQ(form_->SpeedButton3->Caption(), "1");
}

TEST_F(TesterTest, AClickDuringABuildOfItsKindReturnsAtOnce) {
    Load(Combined(kLettersOnly));
    // A flag already set makes the click return before building, so the memo keeps its starting
    // text.
    vrndictest::EnglishBusy = 1;
    form_->Button2Click(form_->Button2);
    vrndictest::EnglishBusy = 0;
    EXPECT_EQ(form_->Memo1->Text(), "Memo1");

    form_->Button2Click(form_->Button2);
    EXPECT_EQ(ShownKind(*form_), "English");
    form_->Button3Click(form_->Button3);
    EXPECT_EQ(ShownKind(*form_), "kana");
    // BusyScope has put both flags back to 0 after the builds.
    EXPECT_EQ(vrndictest::EnglishBusy + vrndictest::KanaBusy, 0);
}

// ---------------------------------------------------------------- the rest

TEST_F(TesterTest, MemoFontGrowsByFivePointsAndGoesBackToTen) {
    EXPECT_EQ(form_->Memo1->Font().Name(), JapaneseFixedFontName());
    // 10 points is held as height -13.
    EXPECT_EQ(form_->Memo1->Font().Height(), -13);
    // Three clicks of 5 points each take 10 to 25.
    for (int i = 0; i < 3; ++i) form_->SpeedButton1Click(form_->SpeedButton1);
    EXPECT_EQ(form_->Memo1->Font().Size(), 25);
    form_->SpeedButton2Click(form_->SpeedButton2);
    EXPECT_EQ(form_->Memo1->Font().Size(), 10);
    EXPECT_EQ(form_->Memo1->Font().Height(), -13);
}

TEST_F(TesterTest, TheHiddenButtonOnlySaysItIsDisabled) {
    EXPECT_FALSE(form_->Button4->Visible());
    // Hidden but still callable, the handler only shows its box, with MB_OK and no icon.
    form_->Button4Click(form_->Button4);
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].text, J("この機能は無効"));
    EXPECT_EQ(vtest::ShownBoxes()[0].flags, MB_OK);
}

}  // namespace
