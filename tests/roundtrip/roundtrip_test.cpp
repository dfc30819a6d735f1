// A word list through all three tools in one temp folder, the way a user
// goes: convert two lists, join them into vrnqx32.bin, check it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/scratch.h"
#include "tests/support/words.h"
#include "tools/concatenator/form1.h"
#include "tools/converter/form1.h"
#include "tools/tester/form1.h"
#include "trainer/form2.h"

namespace fs = std::filesystem;

namespace {

// Each tool runs in the same scratch folder, switched to that tool's program name before its form
// is built, so files written by one step are read by the next.
class RoundTrip : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return program_.Path(name); }
    void Write(const std::string& name, const std::vector<std::string>& lines) const {
        program_.Write(name, JoinTextLines(lines));
    }
    // The converter: open, convert, save.
    void Convert(const std::string& list, const std::string& out) {
        // Each file dialog answer must be queued before the click that opens the dialog: Button1
        // opens the list, Button3 converts it, and the output path is queued only before Button2
        // saves.
        program_.SwitchTo("vdiccnv");
        vdiccnv::TForm1 form(nullptr);
        vtest::QueueFileDialogAnswer(Path(list));
        form.Button1Click(form.Button1);
        form.Button3Click(form.Button3);
        vtest::QueueFileDialogAnswer(Path(out));
        form.Button2Click(form.Button2);
    }

    vtest::ScratchProgram program_{"vdiccnv", 1000000, 1339650000};
};

TEST_F(RoundTrip, WordListsBecomeTheSamplesOfTheTester) {
    const std::vector<std::string> english = {"apple", "Banana", "cherry", "dates", "elderberry", "fig"};
    // The lines include "##" comments, a blank line and stray spaces; the samples below must
    // contain only the six bare words, so all of these have to be stripped.
    Write("english.txt", {"## fruit", "apple", "  Banana ## yellow", "cherry", "", "dates  ", "elderberry", "fig"});
    Write("kana.txt", {J("あめ"), J("いか ##魚"), J("うし"), J("えび"), J("おに")});
    // Each hiragana maps to half-width kana, and び maps to the two characters ﾋﾞ, which gives the
    // kana list on the next line.
    Write("vdiccnv.cnv", {J("あ:ｱ"), J("め:ﾒ"), J("い:ｲ"), J("か:ｶ"), J("う:ｳ"), J("し:ｼ"), J("え:ｴ"), J("び:ﾋﾞ"),
                          J("お:ｵ"), J("に:ﾆ")});
    const std::vector<std::string> kana = {J("ｱﾒ"), J("ｲｶ"), J("ｳｼ"), J("ｴﾋﾞ"), J("ｵﾆ")};
    Convert("english.txt", "english.bin");
    Convert("kana.txt", "kana.bin");

    {
        program_.SwitchTo("vrndiccat");
        vrndiccat::TForm1 form(nullptr);
        vtest::QueueFileDialogAnswer(Path("english.bin"));
        // english.bin is picked with Button1 and kana.bin with Button5; Edit1 then shows only the
        // first file's name, not its full path.
        form.Button1->Click();
        vtest::QueueFileDialogAnswer(Path("kana.bin"));
        form.Button5->Click();
        EXPECT_EQ(form.Edit1->Text(), "english.bin");
        vtest::QueueFileDialogAnswer(Path("vrnqx32.bin"));
        form.BitBtn1Click(form.BitBtn1);
    }
    std::vector<std::string> boxes;
    for (const auto& b : vtest::ShownBoxes()) boxes.push_back(b.text);
    // Each conversion shows one box and the join's save a third, in exactly this order.
    EXPECT_EQ(boxes, (std::vector<std::string>{J("完了"), J("完了"), J("保存完了")}));

    program_.SwitchTo("vrndictest");
    vrndictest::TForm1 tester(nullptr);
    tester.Button1Click(tester.Button1);
    EXPECT_EQ(tester.Button1->Caption(), "LoadDIC(OK)");

    tester.Button2Click(tester.Button2);
    const std::vector<std::string> englishSample = vtest::Words(tester.Memo1->Text());
    // More than 20 words drawn from a six-word list, so words repeat.
    ASSERT_GT(englishSample.size(), 20u);
    for (const auto& w : englishSample)
        EXPECT_NE(std::find(english.begin(), english.end(), w), english.end()) << w;
    EXPECT_EQ(tester.Label1->Caption(), "0");

    tester.Button3Click(tester.Button3);
    const std::vector<std::string> kanaSample = vtest::Words(tester.Memo1->Text());
    ASSERT_GT(kanaSample.size(), 20u);
    for (const auto& w : kanaSample) EXPECT_NE(std::find(kana.begin(), kana.end(), w), kana.end()) << w;
    EXPECT_EQ(tester.Label1->Caption(), "4");

    // No box beyond the first three means the tester flagged nothing.
    EXPECT_EQ(vtest::ShownBoxes().size(), 3u) << "no bad characters";

    // The trainer beside it loads the same file, not its fallback, and
    // practises these words in "QUZ" and "ﾇﾎﾗ".
    program_.SwitchTo("vrnqx32");
    auto trainer = std::make_unique<TForm2>(nullptr);
    // The dictionary stream has the joined file's exact size.
    EXPECT_EQ(static_cast<uintmax_t>(trainer->Dictionary.DictionaryStream->Size()), fs::file_size(Path("vrnqx32.bin")));
    // rfind with position 0 checks the caption's prefix.
    EXPECT_EQ(trainer->F5L9->Caption().rfind("[DIC]C:Ver", 0), 0u) << trainer->F5L9->Caption();
    trainer->MakeEnglishText();
    const std::vector<std::string> quz = vtest::WordTextWords(trainer->Practice.EnglishWordText);
    ASSERT_GT(quz.size(), 20u);
    for (const auto& w : quz) EXPECT_NE(std::find(english.begin(), english.end(), w), english.end()) << w;
    trainer->MakeKanaText();
    const std::vector<std::string> nhr = vtest::WordTextWords(trainer->Practice.KanaWordText);
    ASSERT_GT(nhr.size(), 20u);
    for (const auto& w : nhr) EXPECT_NE(std::find(kana.begin(), kana.end(), w), kana.end()) << w;
}

}  // namespace
