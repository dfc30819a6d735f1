// The concatenator driven through its handlers without a display, with the
// program's folder in a temp folder; the single-instance guard against a
// second process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "dictionary/check_byte.h"
#include "dictionary/format.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/environment.h"
#include "tests/support/scratch.h"
#include "tools/concatenator/form1.h"
#include "tools/concatenator/single_instance.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the form in a scratch program, prog/vrndiccat, with a frozen clock. An "other" sub-folder
// is kept beside prog for files outside the program's folder. TearDown deletes any remaining form
// before the program member ends its seams.
class ConcatenatorTest : public testing::Test {
protected:
    void SetUp() override { program_.SubFolder("other"); }
    void TearDown() override { Destroy(); }

    // Prog names files in the program's own folder and Other names files elsewhere, so tests can
    // tell bare names from full paths.
    std::string Prog(const std::string& name) const { return program_.Path("prog/" + name); }
    std::string Other(const std::string& name) const { return program_.Path("other/" + name); }
    // Creates or truncates the file. Unlike program_.Write, it makes no folders.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadText(const std::string& path) {
        Bytes b = ReadWholeFile(path);
        return std::string(b.begin(), b.end());
    }

    // form_ holds at most one form. Destroy deletes it, and in doing so the form writes its
    // settings. Destroy does nothing harmful when there is no form, as in TearDown.
    vrndiccat::TForm1& Make() {
        form_ = new vrndiccat::TForm1(nullptr);
        return *form_;
    }
    void Destroy() {
        delete form_;
        form_ = nullptr;
    }
    // BitBtn1 with the save dialog answering path ("" cancels).
    void Save(const std::string& path) {
        // The answer is queued before the click, because the click opens the dialog that takes it.
        vtest::QueueFileDialogAnswer(path);
        form_->BitBtn1Click(form_->BitBtn1);
    }

    // The fixed tick and seconds make the save time in the version text predictable.
    vtest::ScratchProgram program_{"prog/vrndiccat", 5000000, 1339650000};  // 2012-06-14
    vrndiccat::TForm1* form_ = nullptr;
};

// Entry k of the offset table, which starts 16 bytes in with four bytes per entry; an empty row
// leaves its entry at zero.
uint32_t TableEntry(const std::string& img, int k) {
    return dic::ReadU32(reinterpret_cast<const uint8_t*>(img.data()) + 16 + 4 * k);
}

TEST_F(ConcatenatorTest, RowsOneAndFiveGiveSubDictionariesZeroAndFour) {
    Write(Prog("eng.bin"), "DIC-english");
    Write(Other("かな.bin"), "DIC-kana-words");  // the file system's name, UTF-8
    Make();
    form_->Edit1->SetText("eng.bin");
    // The row holds J's form of the name, not the UTF-8 name the file was written under.
    form_->Edit5->SetText(Other(J("かな.bin")));
    Save(Other("vrnqx32.bin"));

    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].text, J("保存完了"));
    EXPECT_EQ(vtest::ShownBoxes()[0].caption, J("確認"));
    EXPECT_EQ(vtest::ShownBoxes()[0].flags, MB_OK);

    const std::string img = ReadText(Other("vrnqx32.bin"));
    // The length argument keeps the embedded NULs, so all 16 header bytes are compared.
    EXPECT_EQ(img.substr(0, 16), std::string("VRNDIC000\x1A\0\0\0\0\0\0", 16));
    const LocalDateTime now = vclock::LocalNow();
    // Each row appears as k@name, and empty rows keep their k@.
    const std::string version = "C:Ver" + ShortDateText(now) + "|" + LongTimeText(now) + ",1@eng.bin;2@;3@;4@;5@" +
                                J("かな.bin") + ";6@;7@;8@";
    EXPECT_EQ(std::string(img.c_str() + 256), version);

    const uint32_t first = TableEntry(img, 0), fifth = TableEntry(img, 4);
    // The first sub-dictionary starts after the version text's NUL, rounded up to 16. A 70-byte
    // version gives 256 + 70 + 1 = 327, which rounds to 336.
    EXPECT_EQ(first, (256 + version.size() + 1 + 15) / 16 * 16);
    EXPECT_EQ(img.substr(first, 11), "DIC-english");
    // Sub-dictionaries follow each other without padding, so the fifth starts right after the
    // first's 11 bytes.
    EXPECT_EQ(fifth, first + 11);
    EXPECT_EQ(img.substr(fifth, 14), "DIC-kana-words");
    for (int k : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(TableEntry(img, k), 0u) << k;
    // The image ends one byte past the last sub-dictionary, and the check covers the whole image.
    EXPECT_EQ(img.size(), fifth + 14 + 1u);
    EXPECT_TRUE(dic::CheckByteMatches(reinterpret_cast<const uint8_t*>(img.data()), img.size()));
}

TEST_F(ConcatenatorTest, BareNamesAreReadFromTheProgramsFolderWhateverTheCurrentOne) {
    Write(Prog("a.bin"), "from the program's folder");
    Write(Other("a.bin"), "from the current folder");
    // The current folder moves to other, where a wrong a.bin waits. It is restored before any
    // assertion can end the test early.
    const fs::path keep = fs::current_path();
    fs::current_path(program_.Path("other"));
    Make();
    form_->Edit2->SetText("a.bin");
    Save(Other("out.dic"));
    fs::current_path(keep);

    const std::string img = ReadText(Other("out.dic"));
    // Row 2 is table entry 1.
    EXPECT_EQ(img.substr(TableEntry(img, 1), 25), "from the program's folder");
}

TEST_F(ConcatenatorTest, AnUnreadableRowStopsBeforeTheSaveDialog) {
    Write(Prog("a.bin"), "DIC");
    Make();
    form_->Edit1->SetText("a.bin");
    form_->Edit3->SetText(Other("missing.bin"));
    Save(Other("out.dic"));

    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_NE(vtest::ShownBoxes()[0].text.find(Other("missing.bin")), std::string::npos);
    // No output file exists, because the save dialog was never reached.
    EXPECT_FALSE(fs::exists(Other("out.dic")));
}

// A row naming a path with a NUL byte names no file: cut at the NUL it
// would name "secret", which must not be copied into the dictionary.
TEST_F(ConcatenatorTest, ARowHoldingANulIsAFileThatCannotBeRead) {
    Write(Other("secret"), "secret bytes");
    // The NUL sits inside the row, which reaches the form through the settings file rather than
    // SetText.
    const std::string row = Other("secret") + std::string(1, '\0') + ".bin";
    Write(Prog("vrndiccat.ini"), "[VRNDICCAT]\r\nDICNAME1=" + row + "\r\n");
    Make();
    // The form must keep the whole row, NUL included, or the test would prove nothing.
    ASSERT_EQ(form_->Edit1->Text(), row);
    Save(Other("out.dic"));

    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(vtest::ShownBoxes()[0].text, J("ファイル ") + row + J(" を開けません") + " (No such file or directory)");
    EXPECT_FALSE(fs::exists(Other("out.dic")));
}

// The output named through another user's link in a shared folder: the
// usual error box, and the file the link leads to keeps its bytes.
TEST_F(ConcatenatorTest, AnotherUsersLinkIsNotWrittenThrough) {
    const std::string shared = program_.SubFolder("shared"), link = shared + "/vrnqx32.bin";
    Write(Other("mine.bin"), "my own file");
    // 01777 makes the folder writable by all with the sticky bit, as a shared folder is.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(symlink(Other("mine.bin").c_str(), link.c_str()), 0);
    // The link is given to a uid other than the test's own. Where owners cannot be changed, lchown
    // fails and the test is skipped.
    if (lchown(link.c_str(), geteuid() == 65534 ? 65533 : 65534, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "another user's link needs root to make";
    Make();
    Save(link);
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_NE(vtest::ShownBoxes()[0].text.find(link), std::string::npos);
    EXPECT_EQ(ReadText(Other("mine.bin")), "my own file");
    // The link itself is left in place too.
    EXPECT_TRUE(fs::is_symlink(link));
}

// A combined dictionary larger than the trainer and the tester read whole
// is refused before the save dialog. The row file is sparse: no disk is
// taken for its zeros.
TEST_F(ConcatenatorTest, ADictionaryBeyondTheReadersLimitIsNotMade) {
    const std::string big = Other("big.bin"), out = Other("out.dic");
    Write(Prog("a.bin"), "DIC");
    // big starts empty, so the first save measures the image without it.
    Write(big, "");
    Make();
    form_->Edit1->SetText("a.bin");
    form_->Edit2->SetText(big);
    Save(out);
    const size_t withoutBig = ReadWholeFile(out).size();
    fs::remove(out);
    const auto& boxes = vtest::ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);

    // big is grown, sparse, to one byte more than the room left under kWholeFileLimit, so adding
    // it takes the image past that limit.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kWholeFileLimit - withoutBig + 1)), 0);
    // The queued answer goes unused, as the refusal comes before the dialog.
    Save(out);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(boxes[1].text, J("連結した辞書が 256 MiB を超えるため作れません"));
    EXPECT_FALSE(fs::exists(out)) << "no save dialog, nothing written";
}

TEST_F(ConcatenatorTest, CancellingTheSaveWritesNothing) {
    Make();
    // Cancelling ends silently: no box, and no file at all in other.
    Save("");
    EXPECT_TRUE(vtest::ShownBoxes().empty());
    EXPECT_TRUE(fs::is_empty(program_.Path("other")));
}

TEST_F(ConcatenatorTest, RowTextsSurviveARestartByteForByte) {
    Make();
    // A first start without a settings file shows no box and leaves all eight rows empty.
    EXPECT_TRUE(vtest::ShownBoxes().empty());
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(form_->RowEdit(row)->Text(), "") << row;

    // ソ is 83 5C: its second byte looks like a backslash.
    const std::string windowsPath = J("C:\\辞書\\ソフト\\英語.bin");
    form_->Edit1->SetText("eng.bin");
    form_->Edit3->SetText(windowsPath);
    form_->Edit8->SetText(Other(J("かな.bin")));
    // Destroying the form is what writes the settings file.
    Destroy();

    const std::string ini = ReadText(Prog("vrndiccat.ini"));
    EXPECT_NE(ini.find("[VRNDICCAT]"), std::string::npos);
    // The row is written back byte for byte, backslashes included, and ends in CRLF.
    EXPECT_NE(ini.find("DICNAME3=" + windowsPath + "\r\n"), std::string::npos);
    EXPECT_NE(ini.find("DICNAME2=\r\n"), std::string::npos) << "empty rows are written too";

    // A fresh form reads every row back, the empty ones included.
    Make();
    const std::vector<std::string> expected = {"eng.bin", "", windowsPath, "", "", "", "", Other(J("かな.bin"))};
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(form_->RowEdit(row)->Text(), expected[row - 1]) << row;
    EXPECT_TRUE(vtest::ShownBoxes().empty());
}

TEST_F(ConcatenatorTest, ASettingsFileThatCannotBeWrittenIsReportedAtTheEnd) {
    // The file is made read-only before the form starts, so the failure shows only at the end, as
    // the single box.
    Write(Prog("vrndiccat.ini"), "[VRNDICCAT]\r\nDICNAME1=old.bin\r\n");
    ::chmod(Prog("vrndiccat.ini").c_str(), 0444);
    Make();
    EXPECT_EQ(form_->Edit1->Text(), "old.bin");
    form_->Edit1->SetText("new.bin");
    Destroy();

    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    // The file keeps its old row rather than new.bin.
    EXPECT_EQ(ReadText(Prog("vrndiccat.ini")), "[VRNDICCAT]\r\nDICNAME1=old.bin\r\n");
}

// Another copy holds the settings file locked at the end: the box says so,
// not that permission is lacking, and the file keeps its rows.
TEST_F(ConcatenatorTest, ASettingsFileHeldByAnotherCopyIsReportedAsInUse) {
    const std::string before = "[VRNDICCAT]\r\nDICNAME1=old.bin\r\n";
    Write(Prog("vrndiccat.ini"), before);
    Make();
    form_->Edit1->SetText("new.bin");
    // An exclusive flock on a separate descriptor holds the file, as another copy would, while the
    // form ends.
    int holder = ::open(Prog("vrndiccat.ini").c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    Destroy();
    // The lock is dropped only after Destroy, so the whole end of the run meets it.
    close(holder);

    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    const std::string& text = vtest::ShownBoxes()[0].text;
    EXPECT_EQ(vtest::ShownBoxes()[0].flags & MB_ICONERROR, MB_ICONERROR);
    EXPECT_NE(text.find(Prog("vrndiccat.ini")), std::string::npos) << text;
    EXPECT_NE(text.find(J("他のプログラムが使用中です")), std::string::npos) << text;
    EXPECT_EQ(text.find("Permission denied"), std::string::npos) << text;
    EXPECT_EQ(ReadText(Prog("vrndiccat.ini")), before);
}

// Another program holds the settings file locked across the start, past the
// read's wait: the rows start empty, and the end does not write them over
// the user's, though the file is free again by then.
TEST_F(ConcatenatorTest, ASettingsFileThatCouldNotBeReadAtTheStartIsKept) {
    std::string before = "[VRNDICCAT]\r\n";
    for (int row = 1; row <= 8; ++row) before += "DICNAME" + std::to_string(row) + "=row" + std::to_string(row) + ".bin\r\n";
    Write(Prog("vrndiccat.ini"), before);
    int holder = ::open(Prog("vrndiccat.ini").c_str(), O_RDONLY);
    // The lock is taken before Make, so the read at the start must give up.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    const uint32_t startTick = vclock::TickCount();
    Make();
    EXPECT_GE(vclock::TickCount() - startTick, 1000u) << "the read waited for the holder";
    // The lock goes before the form ends, so the end could write the file but must not.
    close(holder);
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(form_->RowEdit(row)->Text(), "") << row;
    form_->Edit2->SetText("typed.bin");
    Destroy();

    EXPECT_EQ(ReadText(Prog("vrndiccat.ini")), before);
    EXPECT_TRUE(vtest::ShownBoxes().empty());
    // A fresh start with the file free reads all eight rows again.
    Make();
    EXPECT_EQ(form_->Edit8->Text(), "row8.bin") << "the next start reads the rows again";
    form_->Edit8->SetText("new8.bin");
    Destroy();
    EXPECT_NE(ReadText(Prog("vrndiccat.ini")).find("DICNAME8=new8.bin\r\n"), std::string::npos)
        << "a file read at the start is written at the end";
}

TEST_F(ConcatenatorTest, RowButtonsFillTheirOwnRow) {
    Make();
    // A pick in the program's folder comes back as a bare name, and one elsewhere as its full
    // path.
    vtest::QueueFileDialogAnswer(Prog("seven.bin"));
    // RowButton(7) fills Edit7; the later Button7 click with a cancelled dialog leaves it.
    form_->RowButton(7)->Click();
    vtest::QueueFileDialogAnswer(Other("two.bin"));
    form_->Button2->Click();
    vtest::QueueFileDialogAnswer("");
    form_->Button7->Click();
    EXPECT_EQ(form_->Edit7->Text(), "seven.bin") << "a cancelled dialog changes nothing";
    EXPECT_EQ(form_->Edit2->Text(), Other("two.bin"));

    // The row comes from the button's tag, not its name, so Button4 with tag 42 fills row 1 and
    // leaves row 4.
    form_->Button4->SetTag(42);
    vtest::QueueFileDialogAnswer(Prog("x.bin"));
    form_->Button4->Click();
    EXPECT_EQ(form_->Edit1->Text(), "x.bin") << "a tag outside 1..8 means row 1";
    EXPECT_EQ(form_->Edit4->Text(), "");
}

// The dialog gives the system's names (UTF-8); from there on a picked file
// is our text (CP932): in its row, in the version text and in the settings.
TEST_F(ConcatenatorTest, APickedKanaFileIsCp932InItsRowTheVersionTextAndTheSettings) {
    Write(Prog("かな辞書.bin"), "DIC-kana");
    Write(Other("英語.bin"), "DIC-english");
    Make();
    vtest::QueueFileDialogAnswer(Prog("かな辞書.bin"));
    form_->Button5->Click();
    vtest::QueueFileDialogAnswer(Other("英語.bin"));
    form_->Button1->Click();
    EXPECT_EQ(form_->Edit5->Text(), J("かな辞書.bin"));
    EXPECT_EQ(form_->Edit1->Text(), Other(J("英語.bin")));

    Save(Other("vrnqx32.bin"));
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    EXPECT_EQ(vtest::ShownBoxes()[0].text, J("保存完了"));
    const std::string img = ReadText(Other("vrnqx32.bin"));
    EXPECT_NE(std::string(img.c_str() + 256).find(",1@" + J("英語.bin") + ";2@;3@;4@;5@" + J("かな辞書.bin") + ";6@"),
              std::string::npos);
    EXPECT_EQ(img.substr(TableEntry(img, 0), 11), "DIC-english");
    EXPECT_EQ(img.substr(TableEntry(img, 4), 8), "DIC-kana");

    Destroy();
    const std::string ini = ReadText(Prog("vrndiccat.ini"));
    EXPECT_NE(ini.find("DICNAME1=" + Other(J("英語.bin")) + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DICNAME5=" + J("かな辞書.bin") + "\r\n"), std::string::npos) << ini;
}

// One table case: a name for the output, the path the dialog gave and the row text expected.
struct ShortenRow {
    const char* name;
    std::string chosen, shown;
};
// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping its
// strings.
void PrintTo(const ShortenRow& r, std::ostream* os) { *os << r.name; }

class ShortenDictionaryPath : public testing::TestWithParam<ShortenRow> {
protected:
    // Every case is judged against a program in /opt/Vrn; TearDown clears the seams this sets.
    void SetUp() override { vtest::SetExeName("/opt/Vrn/vrndiccat"); }
    void TearDown() override { vtest::Reset(); }
};

TEST_P(ShortenDictionaryPath, BareNameOnlyInTheProgramsFolder) {
    EXPECT_EQ(vrndiccat::ShortenDictionaryPath(GetParam().chosen), GetParam().shown);
}

// Only a file directly in the program's folder, with the folder's case exact, becomes a bare name.
// A sub-folder, the parent, or a folder whose name merely starts the same keep the full path.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortenDictionaryPath,
    testing::Values(ShortenRow{"same folder", "/opt/Vrn/eng.bin", "eng.bin"},
                    ShortenRow{"same folder, kana name", "/opt/Vrn/" + J("かな.bin"), J("かな.bin")},
                    ShortenRow{"other folder", "/opt/other/eng.bin", "/opt/other/eng.bin"},
                    ShortenRow{"case differs", "/opt/vrn/eng.bin", "/opt/vrn/eng.bin"},
                    ShortenRow{"sub-folder", "/opt/Vrn/dic/eng.bin", "/opt/Vrn/dic/eng.bin"},
                    ShortenRow{"parent folder", "/opt/eng.bin", "/opt/eng.bin"},
                    ShortenRow{"folder name as prefix", "/opt/Vrnx/eng.bin", "/opt/Vrnx/eng.bin"}),
    [](const testing::TestParamInfo<ShortenRow>& i) {
        // Test names may hold only letters, digits and underscores, so spaces and commas become
        // '_'.
        std::string n = i.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// ---------------------------------------------------------------- guard

// A second process that holds the name until told to end.
class OtherCopy {
public:
    // Two pipes link the processes. ready carries the child's one-byte answer on whether it took
    // the name. release stays open until End closes it, which the child's blocked read then sees
    // as end of file.
    OtherCopy() {
        if (pipe(ready_) != 0 || pipe(release_) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            // Only the parent may hold the write end, or the read below never sees its end.
            close(ready_[0]);
            close(release_[1]);
            // The child asks for the name as an owned mutex. 'k' means it became the holder; 'x'
            // means the call failed or the name already existed.
            HANDLE h = CreateMutexA(nullptr, true, vrndiccat::kMutexName);
            char c = h && GetLastError() != ERROR_ALREADY_EXISTS ? 'k' : 'x';
            (void)!write(ready_[1], &c, 1);
            (void)!read(release_[0], &c, 1);
            // _exit runs no static destructors or exit handlers copied from the test process.
            _exit(0);
        }
        close(ready_[1]);
        close(release_[0]);
        // This read blocks until the child answers, so Holds is settled when the constructor
        // returns.
        char c = 0;
        (void)!read(ready_[0], &c, 1);
        holds_ = c == 'k';
    }
    ~OtherCopy() { End(); }
    bool Holds() const { return holds_; }
    // Closing release's write end ends the child's read, and waitpid reaps it. Setting pid_ to -1
    // makes a second End, such as the destructor's after an explicit End, do nothing.
    void End() {
        if (pid_ <= 0) return;
        close(release_[1]);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        close(ready_[0]);
    }

private:
    int ready_[2] = {-1, -1}, release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holds_ = false;
};

// Runs the guard in this process with a runtime folder of its own. runtime_ can name a sub-folder
// of program_ because the base that holds program_ is built first.
class SingleInstance : public ConcatenatorTest {
protected:
    // A folder of our own for the name, so no real copy interferes.
    vtest::ScopedEnv runtime_{"XDG_RUNTIME_DIR", program_.SubFolder("run")};
    // What main runs inside the guard, without the display.
    int Run(bool& ran) {
        // WinMain takes the body as a callable. ran shows whether the guard let it run, and its
        // Make and Destroy write the settings file.
        return vrndiccat::WinMain([&] {
            ran = true;
            Make();
            Destroy();
            return 0;
        });
    }
};

TEST_F(SingleInstance, ASecondCopyEndsAtOnceAndLeavesTheSettingsAlone) {
    OtherCopy first;
    ASSERT_TRUE(first.Holds());
    HANDLE h = nullptr;
    // A refused acquire leaves the handle null.
    EXPECT_FALSE(vrndiccat::AcquireSingleInstance(h));
    EXPECT_EQ(h, nullptr);

    bool ran = false;
    EXPECT_EQ(Run(ran), 0);
    EXPECT_FALSE(ran);
    // No settings file appears, since the body never ran.
    EXPECT_FALSE(fs::exists(Prog("vrndiccat.ini")));

    // End makes the child exit, which frees the name.
    first.End();
    EXPECT_EQ(Run(ran), 0);
    EXPECT_TRUE(ran) << "once the first copy has ended, a new one starts";
    EXPECT_TRUE(fs::exists(Prog("vrndiccat.ini")));
}

TEST_F(SingleInstance, TheNameIsFreeAgainAfterTheRun) {
    bool ran = false;
    // The run must give the name back at its end, so that a new child can take it.
    Run(ran);
    ASSERT_TRUE(ran);
    OtherCopy next;
    EXPECT_TRUE(next.Holds());
}

}  // namespace
