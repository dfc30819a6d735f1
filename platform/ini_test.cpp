/*
 * Tests the INI readers and writers against raw file bytes: the fixture writes and reads the file
 * in a scratch folder as plain bytes. The tests check kept line ends, ASCII-only case folding,
 * two-byte characters, refused names and values, unwritable and locked files, and integer reading.
 * A frozen clock lets the lock wait pass without real sleeping.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "platform/exceptions.h"
#include "platform/text.h"
#include "tests/support/scratch.h"

namespace {
class IniFile : public testing::Test {
protected:
    void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Get() const {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    vtest::ScratchFolder folder_{"vrn-ini"};
    std::string dir_ = folder_.Dir().string(), path_ = dir_ + "/vrnqx32.cfg";
};

TEST_F(IniFile, Cp932ValueWithBackslashesRoundTripsByteForByte) {
    TIniFile ini(path_);
    const std::string folder = J("C:\\データ\\ソフト\\");  // ソ ends in byte 0x5C
    ini.WriteString("VRNQX32", "VRNDATPATH", folder);
    // A new file gets the section header and the key with CRLF ends, and the value's bytes are
    // written as they are, with nothing escaped.
    EXPECT_EQ(Get(), "[VRNQX32]\r\nVRNDATPATH=" + folder + "\r\n");
    EXPECT_EQ(TIniFile(path_).ReadString("VRNQX32", "VRNDATPATH", "x"), folder);
}

TEST_F(IniFile, WriteKeepsEveryOtherLineAndItsLineEnd) {
    const std::string before =
        "; settings\r\n"
        "[Other]\n"
        "VRNDATPATH=keep me\n"
        "\n"
        "[VRNQX32]\r\n"
        "VRNCFGVERSION=300\r\n"
        "odd line without equals\r\n"
        "RESETSW = 1 \r\n"
        "\r\n"
        "[Last]\r\n"
        "X=\x83\x5C";  // no line end at the end of the file
    Put(before);
    TIniFile ini(path_);
    // Only the text after '=' is replaced, so the key keeps its upper-case spelling.
    ini.WriteString("vrnqx32", "vrncfgversion", "301");  // case of names does not matter
    // It goes after the last non-blank line of the section, after "RESETSW = 1 " and the line
    // without '=', which stays.
    ini.WriteString("VRNQX32", "STARTZKEY", "0");        // new key: before the blank line
    ini.WriteString("Last", "Y", "2");                    // the last line gets a line end first
    ini.WriteString("New", "K", "v");                     // new section at the end
    // The lines under [Other] keep their bare LF ends, untouched by the writes.
    EXPECT_EQ(Get(),
              "; settings\r\n"
              "[Other]\n"
              "VRNDATPATH=keep me\n"
              "\n"
              "[VRNQX32]\r\n"
              "VRNCFGVERSION=301\r\n"
              "odd line without equals\r\n"
              "RESETSW = 1 \r\n"
              "STARTZKEY=0\r\n"
              "\r\n"
              "[Last]\r\n"
              "X=\x83\x5C\r\n"
              "Y=2\r\n"
              "[New]\r\n"
              "K=v\r\n");
    EXPECT_EQ(ini.ReadString("VRNQX32", "RESETSW", ""), "1");  // blanks around key and value trimmed
    EXPECT_EQ(ini.ReadString("Other", "VRNDATPATH", ""), "keep me");
    // Keys are looked up only between a section's header and the next header.
    EXPECT_EQ(ini.ReadString("VRNQX32", "VRNDATPATH", "dflt"), "dflt");  // other section's key
}

TEST_F(IniFile, NamesFoldOnlyAsciiLetters) {
    // 0x83 0x41 (ア) and 0x83 0x61 (ヂ) differ only in a trail byte that
    // looks like 'A' / 'a'.
    Put("[\x83\x41]\r\nk=1\r\n");
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("\x83\x41", "K", ""), "1");
    // A lead byte makes both bytes compare exactly, so the trail byte is never folded.
    EXPECT_EQ(ini.ReadString("\x83\x61", "K", "none"), "none");
}

TEST_F(IniFile, SectionNameWithTrailByteBracket) {
    // ゾ is 0x83 0x5D: its second byte is ']'.
    TIniFile ini(path_);
    ini.WriteString("\x83\x5D", "K", "v");
    // The section is found again only because the ']' in the trail byte is skipped when looking
    // for the closing bracket; otherwise a second header would be added.
    ini.WriteString("\x83\x5D", "L", "w");  // found again: no second section
    EXPECT_EQ(Get(), "[\x83\x5D]\r\nK=v\r\nL=w\r\n");
    EXPECT_EQ(ini.ReadString("\x83\x5D", "K", ""), "v");
}

TEST_F(IniFile, MissingFileGivesDefaultsAndIsCreatedOnWrite) {
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("VRNDICCAT", "DICNAME1", ""), "");
    EXPECT_EQ(ini.ReadInteger("VRNQX32", "RESETSW", 0), 0);
    EXPECT_EQ(access(path_.c_str(), F_OK), -1);  // reading creates nothing
    // A missing file loads as empty with no error, so the write creates it.
    ini.WriteInteger("VRNQX32", "RESETSW", 1);
    EXPECT_EQ(ini.ReadInteger("VRNQX32", "RESETSW", 0), 1);
    EXPECT_EQ(ini.ReadString("vrnqx32", "resetsw", ""), "1");
}

TEST_F(IniFile, EmptyValueIsNotTheDefault) {
    Put("[VRNDICCAT]\r\nDICNAME1=\r\n[Empty]\r\n");
    TIniFile ini(path_);
    // A key with nothing after '=' gives the empty value; only a missing key or section gives the
    // default.
    EXPECT_EQ(ini.ReadString("VRNDICCAT", "DICNAME1", "dflt"), "");
}

TEST_F(IniFile, UnwritablePlacesThrowNamingTheFile) {
    TIniFile missingFolder(dir_ + "/no/such/folder/x.ini");
    try {
        missingFolder.WriteString("S", "K", "v");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        // A failed write must name the file in its message.
        EXPECT_NE(e.Message().find(dir_ + "/no/such/folder/x.ini"), std::string::npos);
    }

    Put("[S]\r\nK=old\r\n");
    chmod(path_.c_str(), 0444);
    // The read-only check comes before anything is written, and the old bytes stay.
    EXPECT_THROW(TIniFile(path_).WriteString("S", "K", "new"), EIniFileException);
    EXPECT_EQ(Get(), "[S]\r\nK=old\r\n");
}

TEST_F(IniFile, TextsThatWouldBreakTheLinesAreRefused) {
    Put("[S]\r\nK=old\r\n");
    TIniFile ini(path_);
    // The line breaks would put a new section line into the file; the check runs before anything
    // is stored.
    EXPECT_THROW(ini.WriteString("S", "K", "a\r\n[Evil]\r\nX=1"), EIniFileException);
    // '=' in a key, ']' in a section and an empty key are refused the same way, none of them
    // reaching the file.
    EXPECT_THROW(ini.WriteString("S", "K=J", "v"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S]x", "K", "v"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "", "v"), EIniFileException);
    EXPECT_EQ(Get(), "[S]\r\nK=old\r\n");
}

// The file in memory: nothing reaches the disk before UpdateFile, which
// writes it whole or not at all.
TEST_F(IniFile, MemoryFileWritesWholeOnUpdate) {
    const std::string before = "; mine\r\n[VRNQX32]\r\nRESETSW=0\r\n[Other]\r\nX=1";
    Put(before);
    TMemIniFile ini(path_);
    ini.WriteString("VRNQX32", "RESETSW", "1");
    ini.WriteInteger("VRNQX32", "STARTZKEY", 0);
    EXPECT_EQ(ini.ReadInteger("vrnqx32", "resetsw", 7), 1);
    EXPECT_EQ(ini.ReadString("Other", "X", ""), "1");
    // The writes so far changed only memory.
    EXPECT_EQ(Get(), before);
    ini.UpdateFile();
    // The new key goes in after RESETSW, before [Other]; X=1 still has no line end.
    EXPECT_EQ(Get(), "; mine\r\n[VRNQX32]\r\nRESETSW=1\r\nSTARTZKEY=0\r\n[Other]\r\nX=1");

    EXPECT_THROW(ini.WriteString("VRNQX32", "K", "a\r\nB=2"), EIniFileException);
    chmod(path_.c_str(), 0444);
    ini.WriteString("VRNQX32", "RESETSW", "0");
    // The last write was taken in memory; only storing it fails on the read-only file.
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    EXPECT_EQ(Get(), "; mine\r\n[VRNQX32]\r\nRESETSW=1\r\nSTARTZKEY=0\r\n[Other]\r\nX=1");

    TMemIniFile missing(dir_ + "/new.cfg");
    EXPECT_EQ(missing.ReadString("VRNQX32", "RESETSW", "d"), "d");
    missing.WriteString("VRNQX32", "RESETSW", "1");
    // The file is created only by UpdateFile.
    EXPECT_EQ(access((dir_ + "/new.cfg").c_str(), F_OK), -1);
    missing.UpdateFile();
    EXPECT_EQ(TIniFile(dir_ + "/new.cfg").ReadString("VRNQX32", "RESETSW", ""), "1");
}

// A file held locked by another program past the wait reads as empty and
// is never written over: the lines it holds are not known.
TEST_F(IniFile, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    const std::string before = "; mine\r\n[S]\r\nK=old\r\nOther=kept\r\n";
    Put(before);
    int holder = ::open(path_.c_str(), O_RDONLY);
    // An exclusive flock through a separate descriptor plays the part of another program holding
    // the file.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    vclock::Freeze(0, 0);  // the wait passes on the frozen clock

    TMemIniFile mem(path_);
    EXPECT_TRUE(mem.Unreadable());
    EXPECT_EQ(mem.ReadString("S", "K", "dflt"), "dflt");
    // Writes still go to memory; only UpdateFile refuses.
    mem.WriteString("S", "K", "new");
    close(holder);  // free again, but what it held was never read
    try {
        mem.UpdateFile();
        ADD_FAILURE() << "written over";
    } catch (const EIniFileException& e) {
        EXPECT_NE(e.Message().find(path_), std::string::npos) << e.Message();
        // The message carries the reason the read failed, which UpdateFile throws again.
        EXPECT_NE(e.Message().find(J("他のプログラムが使用中です")), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Get(), before);

    holder = ::open(path_.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("S", "K", "dflt"), "dflt");
    // TIniFile refuses too: its write loads the file again and finds it unreadable.
    EXPECT_THROW(ini.WriteString("S", "K", "new"), EIniFileException);
    close(holder);
    vclock::Unfreeze();
    EXPECT_EQ(Get(), before);

    EXPECT_FALSE(TMemIniFile(dir_ + "/missing.ini").Unreadable());  // missing is empty, not unreadable
    // With the lock gone the same file reads normally.
    EXPECT_FALSE(TMemIniFile(path_).Unreadable());
}

struct IntRow {
    const char* name;
    const char* value;
    int expected;  // with default 7
};
class IniReadInteger : public IniFile, public testing::WithParamInterface<IntRow> {};

TEST_P(IniReadInteger, ConvertsOrFallsBack) {
    Put(std::string("[VRNQX32]\r\nVRNDATPATHON=") + GetParam().value + "\r\n");
    // The value sits in the file as given, so each row shows what ReadInteger makes of that text.
    EXPECT_EQ(TIniFile(path_).ReadInteger("VRNQX32", "VRNDATPATHON", 7), GetParam().expected);
}

// " 1 " gives 1 because ReadString trims blanks; an empty value falls back to 7 as a word does;
// the row names become the test names.
INSTANTIATE_TEST_SUITE_P(Table, IniReadInteger,
                         testing::Values(IntRow{"one", "1", 1}, IntRow{"blanks", " 1 ", 1}, IntRow{"two", "2", 2},
                                         IntRow{"word", "abc", 7}, IntRow{"empty", "", 7},
                                         IntRow{"hex", "0x1", 1}, IntRow{"negative", "-3", -3}),
                         [](const testing::TestParamInfo<IntRow>& i) { return std::string(i.param.name); });
}  // namespace
