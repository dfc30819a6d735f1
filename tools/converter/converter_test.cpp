// The converter driven through its handlers without a display: dialog and
// message-box answers come from the test seams, files from a temp folder
// that is also the program's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "dictionary/format.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/scratch.h"
#include "tools/converter/conversion.h"
#include "tools/converter/form1.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds s repeated times times; zero gives an empty string. For example, 1 << 19 copies of a
// two-byte kana make exactly 1 MiB.
std::string Repeat(const std::string& s, size_t times) {
    std::string out;
    out.reserve(s.size() * times);
    while (times-- > 0) out += s;
    return out;
}

// Each test gets its own scratch program folder and at most one live window; deleting a null form_
// in TearDown does nothing.
class ConverterTest : public testing::Test {
protected:
    void TearDown() override { delete form_; }

    std::string Path(const std::string& name) const { return program_.Path(name); }
    void Write(const std::string& name, const std::string& bytes) const { program_.Write(name, bytes); }
    Bytes Read(const std::string& name) const { return program_.Read(name); }

    // A window with the given conversion table lines (CR LF), or none.
    vdiccnv::TForm1& Make(const std::vector<std::string>* table = nullptr) {
        // The table is written before the window is made, because the window reads vdiccnv.cnv
        // while it is created, as the missing-table test sees right after Make.
        if (table) Write("vdiccnv.cnv", JoinTextLines(*table));
        form_ = new vdiccnv::TForm1(nullptr);
        return *form_;
    }
    vdiccnv::TForm1& MakeWithEmptyTable() {
        // An empty vector still writes a vdiccnv.cnv, so the window finds a table and shows no
        // missing-file box.
        static const std::vector<std::string> none;
        return Make(&none);
    }
    // Opens a word list through Button1.
    void Open(const std::vector<std::string>& lines) {
        Write("words.txt", JoinTextLines(lines));
        // The queued answer is what the open dialog returns when Button1Click shows it.
        vtest::QueueFileDialogAnswer(Path("words.txt"));
        form_->Button1Click(form_->Button1);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> t;
        for (const auto& b : vtest::ShownBoxes()) t.push_back(b.text);
        return t;
    }

    // The scratch folder is also the program's folder, so the table and the output files resolve
    // there.
    vtest::ScratchProgram program_{"vdiccnv"};
    vdiccnv::TForm1* form_ = nullptr;
};

// ---------------------------------------------------------------- word lists

struct CommentRow {
    const char* name;
    std::string line, word;
};

TEST_F(ConverterTest, OpeningCutsBlanksAndComments) {
    // Only bytes up to 0x20 count as blanks: 0x7F stays, and the full-width blank stays whole
    // because neither of its two bytes is that low. Trimming happens before the cut, so blanks
    // before ## are kept.
    const std::vector<CommentRow> rows = {
        {"word and note", "apple##fruit", "apple"},
        {"comment only", "##note", ""},
        {"blanks before and between", "  apple  ##note", "apple  "},
        {"blanks around, no comment", " \tapple \t", "apple"},
        {"control bytes count as blanks", "\x01\x1F" "apple\x7F\x20", "apple\x7F"},
        {"blank line", "   ", ""},
        {"empty line", "", ""},
        {"blanks before a comment", "   ##", ""},
        {"first ## cuts", "a###b##c", "a"},
        {"single # stays", "a#b", "a#b"},
        {"kana word with a note", J("ｱｲｳ ##かな"), J("ｱｲｳ ")},
        {"full-width blank is no blank", J("　あ　"), J("　あ　")},
    };
    std::vector<std::string> lines;
    for (const auto& r : rows) lines.push_back(r.line);
    MakeWithEmptyTable();
    Open(lines);

    EXPECT_EQ(form_->Memo1->Lines()->Lines(), lines) << "the memo shows the file unchanged";
    ASSERT_EQ(form_->ListBox1->Items()->Count(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ((*form_->ListBox1->Items())[static_cast<int>(i)], rows[i].word);
    }
    // Opening a readable file shows no message box.
    EXPECT_TRUE(vtest::ShownBoxes().empty());
}

// A second open replaces the list instead of adding to it; a cancel or an unreadable file leaves
// the list untouched.
TEST_F(ConverterTest, OpeningReplacesTheLinesAndCancelKeepsThem) {
    MakeWithEmptyTable();
    Open({"one", "two"});
    Open({"three"});
    EXPECT_EQ(form_->ListBox1->Items()->Lines(), std::vector<std::string>{"three"});

    // An empty answer is a cancelled dialog.
    vtest::QueueFileDialogAnswer("");
    form_->Button1Click(form_->Button1);
    EXPECT_EQ(form_->ListBox1->Items()->Lines(), std::vector<std::string>{"three"});

    vtest::QueueFileDialogAnswer(Path("missing.txt"));
    form_->Button1Click(form_->Button1);
    // A missing file shows exactly one box, an error one, and keeps the list.
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(form_->ListBox1->Items()->Lines(), std::vector<std::string>{"three"});
}

// ---------------------------------------------------------------- conversion

struct ConversionRow {
    const char* name;
    std::vector<std::string> table;  // empty: no table file, the built-in lines
    std::string line, converted;
};

TEST_F(ConverterTest, ConversionTable) {
    // Traces: with ab:a, aabb becomes aab, whose new ab becomes aa. With a:aa the source is "a:"
    // and the replacement "aa", so a::b: becomes aa:b:, then aaab:, where no "a:" is left.
    const std::vector<ConversionRow> rows = {
        {"built-in あ:ｱ", {}, J("  あいあ  "), J("ｱいｱ")},
        {"built-in leaves everything else", {}, J("アｱaいう"), J("アｱaいう")},
        {"several entries in order", {J("か:ｶ"), J("き:ｷ"), J("く:ｸ")}, J("かきくけ"), J("ｶｷｸけ")},
        {"an entry acts on the results before it", {J("あ:い"), J("い:う")}, J("あい"), J("うう")},
        {"two-byte replacement", {J("が:ｶﾞ")}, J("がが"), J("ｶﾞｶﾞ")},
        {"three bytes after : use two", {J("ぱ:ﾊﾟX")}, J("ぱ"), J("ﾊﾟ")},
        {"nothing after : deletes", {J("を:")}, J("をかを"), J("か")},
        {"no : changes nothing", {J("か"), J("かｶ")}, J("か"), J("か")},
        {"replacement equal to source", {J("か:か")}, J("かか"), J("かか")},
        {"empty table line", {"", J("か:ｶ")}, J("か"), J("ｶ")},
        {"source is the first two bytes", {J("かき:ｷ")}, J("かき"), J("ｷき")},
        // ア is 83 41: "AA" is not found across its second byte and the
        // letter behind it, only where a character begins.
        {"never across a character", {"AA:b"}, J("アA"), J("アA")},
        {"where a character begins", {"AA:b"}, J("アAA"), J("アb")},
        // After ず becomes ｽﾞ, モ (83 82) and ｽ (BD) hold the bytes of た
        // (82 BD) across the end of モ.
        {"a replacement beside a character", {J("ず:ｽﾞ"), J("た:ﾀ"), J("モ:ﾓ")}, J("モず"), J("ﾓｽﾞ")},
        // Characters are counted in the line as it is: once "ab" is the
        // lead byte 83, "AB" is its second byte and a letter.
        {"characters of the line as it is now", {"ab:\x83", "AB:z"}, "abAB", "\x83" "AB"},
        // Each search starts again at the beginning of the line.
        {"a replacement that forms the source again", {"ab:a"}, "aabb", "aa"},
        // The source is "a:", which the replacement forms again with a ":" behind it.
        {"a table line a:aa", {"a:aa"}, "a::b:", "aaab:"},
        {"a 1 MiB line", {}, Repeat(J("あ"), 1 << 19) + "z", Repeat(J("ｱ"), 1 << 19) + "z"},
        {"a 1 MiB line that forms the source again", {"ab:a"}, Repeat("a", 1 << 19) + Repeat("b", 1 << 19),
         Repeat("a", 1 << 19)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The seams are reset for each row, so boxes and queued answers from the previous row
        // cannot reach this one.
        program_.ResetSeams();
        // Removing the table makes an empty row table mean the built-in lines, not the previous
        // row's file.
        fs::remove(Path("vdiccnv.cnv"));
        delete form_;
        form_ = nullptr;
        Make(r.table.empty() ? nullptr : &r.table);
        if (!r.table.empty()) {
            // The window lists the table lines exactly as read.
            EXPECT_EQ(form_->ListBox2->Items()->Lines(), r.table);
        }
        // The empty and the blank line both come out empty, because converting trims every line.
        form_->ListBox1->Items()->Assign({r.line, "", "  "});
        form_->Button3Click(form_->Button3);
        EXPECT_EQ(form_->ListBox1->Items()->Lines(), (std::vector<std::string>{r.converted, "", ""}));
    }
}

// Without vdiccnv.cnv the window shows one error box naming the file's path and fills the table
// list with built-in lines, which the built-in rows of ConversionTable show rewrite あ as ｱ.
TEST_F(ConverterTest, MissingTableShowsTheErrorAndKeepsTheBuiltInLines) {
    Make();
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_NE(vtest::ShownBoxes()[0].text.find(Path("vdiccnv.cnv")), std::string::npos);
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(form_->ListBox2->Items()->Lines(),
              (std::vector<std::string>{J(".cnvがない"), J("例"), J("あ:ｱ"), J("(左が変換元、右が変換後とする)")}));
}

// The list keeps blanks left before a cut comment; converting trims them again before the table
// applies.
TEST_F(ConverterTest, ConvertingRemovesBlanksLeftBeforeAComment) {
    Make();
    Open({J("  あめ  ##雨")});
    EXPECT_EQ((*form_->ListBox1->Items())[0], J("あめ  "));
    form_->Button3Click(form_->Button3);
    EXPECT_EQ((*form_->ListBox1->Items())[0], J("ｱめ"));
}

// Rescanning from the start would find "a" in "ab" for ever: each
// occurrence of the line as it was is replaced once.
TEST(ReplaceAll, AReplacementHoldingItsSourceEnds) {
    struct Row {
        std::string line, x, y, replaced;
    };
    // With aa:aaa on aaa, the match at 0 is replaced and the scan resumes at byte 2, whose lone a
    // is kept: aaaa. In アA, the A that is ア's second byte is skipped and only the letter behind it
    // is replaced.
    const std::vector<Row> rows = {
        {"aXa", "a", "ab", "abXab"},
        {"aaa", "aa", "aaa", "aaaa"},
        {"aXa", "a", "a", "aXa"},
        {"aabaab", "ab", "abab", "aababaabab"},
        {J("アA"), "A", "AB", J("アAB")},
        {Repeat("a", 1 << 20), "a", "aa", Repeat("a", 1 << 21)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line.substr(0, 20) + " " + r.x + ":" + r.y);
        std::string line = r.line;
        vdiccnv::ReplaceAll(line, r.x, r.y);
        EXPECT_EQ(line, r.replaced);
    }
}

// A whole kana table in the order of its codes, over random words of kana,
// kanji, letters and half-width kana: each full-width kana becomes its
// half-width one and nothing else changes, so no word comes out with a
// character the table never named, or with a broken one.
TEST(KanaConversion, AFullTableRewritesEachCharacterOnItsOwn) {
    // Pairs the two CP932 bytes of each full-width kana with its half-width form, which carries a
    // voicing mark for the voiced and semi-voiced rows.
    std::vector<std::pair<std::string, std::string>> kana;  // CP932: full-width, half-width
    const auto add = [&kana](const char* fullUtf8, const char* halfUtf8, const char* mark) {
        const std::string full = ToCp932(fullUtf8), half = ToCp932(halfUtf8);
        // Every full-width character is two bytes and every half-width one is one byte, so
        // character i of full is bytes 2i and 2i + 1.
        ASSERT_EQ(full.size(), 2 * half.size());
        for (size_t i = 0; i < half.size(); ++i) kana.push_back({full.substr(2 * i, 2), half.substr(i, 1) + J(mark)});
    };
    for (const char* script : {"katakana", "hiragana"}) {
        // Only the first letter of the script name picks katakana.
        const bool kata = script[0] == 'k';
        add(kata ? "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
                 : "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん",
            "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ", "");
        add(kata ? "ァィゥェォャュョッ" : "ぁぃぅぇぉゃゅょっ", "ｧｨｩｪｫｬｭｮｯ", "");
        add(kata ? "ガギグゲゴザジズゼゾダヂヅデドバビブベボ" : "がぎぐげござじずぜぞだぢづでどばびぶべぼ",
            "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ", "ﾞ");
        add(kata ? "パピプペポ" : "ぱぴぷぺぽ", "ﾊﾋﾌﾍﾎ", "ﾟ");
    }
    // ヴ appears once, as ｳ with the voicing mark.
    add("ヴ", "ｳ", "ﾞ");
    add("ー。「」、・゛゜", "ｰ｡｢｣､･ﾞﾟ", "");
    // Sorting puts the entries in the order of their CP932 codes, which is the order the table is
    // applied in.
    std::sort(kana.begin(), kana.end());
    std::vector<std::string> lines;
    std::map<std::string, std::string> halfOf;
    for (const auto& [full, half] : kana) {
        lines.push_back(full + ":" + half);
        halfOf[full] = half;
    }
    // Each line parses into a two-byte source and up to two bytes of replacement, so a voiced pair
    // such as ｶﾞ fits.
    const std::vector<vdiccnv::ConversionEntry> table = vdiccnv::ParseConversionTable(lines);

    std::vector<std::string> characters;
    for (const auto& entry : kana) characters.push_back(entry.first);
    // Characters outside the table, including half-width ones the table produces, must pass
    // through unchanged.
    for (const char* other : {"漢", "字", "語", "Ａ", "＿", "ｱ", "ﾞ", "a", "Z", "0", "_"}) characters.push_back(ToCp932(other));
    // A fixed seed makes the 6000 words the same on every run.
    std::mt19937 random(20240715);
    int wrong = 0;
    for (int w = 0; w < 6000; ++w) {
        std::string word, expected;
        // Each word has 1 to 10 characters.
        for (size_t n = 1 + random() % 10; n > 0; --n) {
            const std::string& c = characters[random() % characters.size()];
            word += c;
            auto half = halfOf.find(c);
            expected += half == halfOf.end() ? c : half->second;
        }
        const std::string converted = vdiccnv::ConvertLine(word, table);
        // Only the first five wrong words are reported in detail; the count covers all of them.
        if (converted != expected && ++wrong <= 5)
            ADD_FAILURE() << Utf8FromCp932(word) << " became " << Utf8FromCp932(converted) << ", not "
                          << Utf8FromCp932(expected);
    }
    EXPECT_EQ(wrong, 0) << "words converted wrongly";
}

// ---------------------------------------------------------------- saving

uint32_t Entry(const Bytes& dic, int length) { return dic::ReadU32(&dic[4 * length]); }
// The dictionary head holds a 32-bit offset for each word length at 4 × length. A length's block
// has its 16-bit word count at +2 and its fixed-width words from +4, so the third word of length 2
// starts at Entry(dic, 2) + 4 + 2 × 2.
uint16_t Count(const Bytes& dic, int length) { return dic::ReadU16(&dic[Entry(dic, length) + 2]); }
std::string Word(const Bytes& dic, int length, int i) {
    return std::string(reinterpret_cast<const char*>(&dic[Entry(dic, length) + 4 + i * length]), length);
}

TEST_F(ConverterTest, AFullLengthKeepsItsFirst32700WordsAndSaysSo) {
    MakeWithEmptyTable();
    // The list holds 32700 words of length 2, one more of length 2, 32700 of length 3 and one of
    // length 1.
    std::vector<std::string> lines(dic::kMaxWordsPerLength, "ab");
    lines.push_back("zz");  // the 32701st of length 2
    lines.insert(lines.end(), dic::kMaxWordsPerLength, "xyz");
    lines.push_back("q");
    form_->ListBox1->Items()->Assign(lines);
    vtest::QueueFileDialogAnswer(Path("out.bin"));
    form_->Button2Click(form_->Button2);

    const auto& boxes = vtest::ShownBoxes();
    // There is one error box for each length that reached the limit, length 3 too even though none
    // of its words is dropped, then the done box.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, J("2文字の単語32700以上"));
    EXPECT_EQ(boxes[1].text, J("3文字の単語32700以上"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes[i].title, J("エラー"));
        EXPECT_EQ(boxes[i].flags, MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(boxes[2].text, J("完了"));
    EXPECT_EQ(boxes[2].title, "");

    const Bytes out = Read("out.bin");
    EXPECT_EQ(Count(out, 1), 1);
    EXPECT_EQ(Count(out, 2), 32700);
    EXPECT_EQ(Count(out, 3), 32700);
    // Only the extra zz is dropped: the last kept length-2 word is still ab.
    EXPECT_EQ(Word(out, 2, 32699), "ab");
    EXPECT_EQ(Entry(out, 3), Entry(out, 2) + 4 + 32700 * 2) << "no room kept for the word left out";
}

TEST_F(ConverterTest, LongLinesAreReportedAfterTheSave) {
    MakeWithEmptyTable();
    // l300 is 300 bytes, the two-byte あ and 298 c's, because lengths are counted in bytes.
    const std::string w254(254, 'a'), l255(255, 'b'), l300 = J("あ") + std::string(298, 'c');
    form_->ListBox1->Items()->Assign({"ok", w254, l255, "", l300});
    vtest::QueueFileDialogAnswer(Path("out.bin"));
    form_->Button2Click(form_->Button2);

    // The done box comes first, then one box for each line over 254 bytes, giving its byte length
    // and its 1-based line number.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{J("完了"), "255" + J("文字[") + l255 + "]" + J("行目[") + "3]",
                                                   "300" + J("文字[") + l300 + "]" + J("行目[") + "5]"}));
    // The done box: OK, no icon, an empty title; the error boxes show the
    // default title.
    const auto& boxes = vtest::ShownBoxes();
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[0].flags & 0xFF, MB_OK);
    EXPECT_EQ(boxes[1].title, J("エラー"));
    EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONERROR);

    const Bytes out = Read("out.bin");
    EXPECT_EQ(out.size() % 16, 0u);
    EXPECT_EQ(Word(out, 2, 0), "ok");
    EXPECT_EQ(Word(out, 254, 0), w254);
    // Lines of 255 bytes or more get no block, and the empty line adds none either.
    EXPECT_EQ(Entry(out, 255), 0u);
    // The 1024 head bytes, 4 + 2 for ok's block and 4 + 254 for w254's block make 1288, which
    // rounds up to 1296, a multiple of 16.
    EXPECT_EQ(out.size(), (1024 + 4 + 2 + 4 + 254 + 15) / 16 * 16u);
}

TEST_F(ConverterTest, CancelWritesNothingButStillReportsLongLines) {
    MakeWithEmptyTable();
    const std::string l255(255, 'b');
    form_->ListBox1->Items()->Assign({"ok", l255});
    vtest::QueueFileDialogAnswer("");
    form_->Button2Click(form_->Button2);

    // Cancelling the save dialog still reports the long line, but without the done box.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"255" + J("文字[") + l255 + "]" + J("行目[") + "2]"});
    std::vector<std::string> files;
    // The folder holds only the table file, so no output was written.
    for (const auto& e : fs::directory_iterator(program_.Dir())) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"vdiccnv.cnv"});
}

TEST_F(ConverterTest, SavingReplacesAnExistingFileWithoutAsking) {
    MakeWithEmptyTable();
    // The 5000 old bytes are replaced by the new, much shorter file, with no prompt.
    Write("out.bin", std::string(5000, 'x'));
    vtest::QueueFileDialogAnswer(Path("out.bin"));
    form_->Button2Click(form_->Button2);  // no word list yet

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{J("完了")});
    // An empty list saves only the 1024-byte head, all zero except "DIC" and its NUL at the start,
    // which the count of 4 given to copy_n includes.
    Bytes empty(1024, 0);
    std::copy_n("DIC", 4, empty.begin());
    EXPECT_EQ(Read("out.bin"), empty);
}

TEST_F(ConverterTest, AFailedSaveKeepsTheOldFileAndSaysNoMore) {
    MakeWithEmptyTable();
    Write("out.bin", "old");
    ::chmod(Path("out.bin").c_str(), 0444);
    form_->ListBox1->Items()->Assign({"ok", std::string(300, 'b')});
    vtest::QueueFileDialogAnswer(Path("out.bin"));
    form_->Button2Click(form_->Button2);

    ASSERT_EQ(vtest::ShownBoxes().size(), 1u) << "neither the done box nor the long-line box";
    // The single box is the write error, and it names the output path.
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_NE(vtest::ShownBoxes()[0].text.find(Path("out.bin")), std::string::npos);
    // The failed save leaves the old contents untouched.
    EXPECT_EQ(Read("out.bin"), (Bytes{'o', 'l', 'd'}));
}

}  // namespace
