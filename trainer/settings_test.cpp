// The settings file read into the settings screen's controls at start and
// written whole when the screen closes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/file_size_limit.h"
#include "trainer/tests/trainer_fixture.h"

namespace {

const char kEveryKeyOff[] =
    "[VRNQX32]\r\nVRNCFGVERSION=301\r\nVRNDATPATH=\r\nVRNDATPATHON=0\r\nRESETSW=0\r\nVRNDATNOTRW=0\r\n"
    "STARTZKEY=0\r\nTITSCOREOFF=0\r\nBMPJPGLOADON=0\r\n";

class SettingsTest : public TrainerFixture {
protected:
    void Put(const std::string& bytes) const { program_.Write("vrnqx32.cfg", bytes); }
    std::string Get() const { return program_.ReadText("vrnqx32.cfg"); }
    std::string Path() const { return program_.Path("vrnqx32.cfg"); }
    std::vector<TCheckBox*> FileBoxes() const {
        return {form->CheckBox1, form->CheckBox2, form->CheckBox4, form->CheckBox5, form->CheckBox6, form->CheckBox7};
    }
    // Into the settings screen from the title and out again by "閉じる".
    void OpenAndClose() {
        form->OpenSettingsScreen();
        form->Button1->Click();
    }
};

// Only the integer 1 ticks a box.
struct FlagRow {
    const char* value;
    bool ticked;
};
class SettingsFlags : public SettingsTest, public testing::WithParamInterface<FlagRow> {};

TEST_P(SettingsFlags, OnlyTheInteger1Ticks) {
    const FlagRow& r = GetParam();
    std::string v = r.value;
    // The data file stays out of it whatever the flags say (VRNDATNOTRW
    // ticks with the others).
    Put("[VRNQX32]\r\nVRNDATPATH=" + program_.Path("data") + "\r\nVRNDATPATHON=" + v + "\r\nRESETSW=" + v +
        "\r\nVRNDATNOTRW=" + (r.ticked ? v : "1") + "\r\nSTARTZKEY=" + v + "\r\nTITSCOREOFF=" + v +
        "\r\nBMPJPGLOADON=" + v + "\r\n");
    TForm2& f = Start();
    for (TCheckBox* box : FileBoxes()) {
        if (box == f.CheckBox4) continue;
        EXPECT_EQ(box->Checked(), r.ticked) << box->Name();
        EXPECT_TRUE(box->Enabled()) << box->Name();
    }
    EXPECT_TRUE(f.CheckBox4->Checked());
    EXPECT_EQ(f.Edit1->Enabled(), r.ticked);
    EXPECT_EQ(f.Edit1->Color(), r.ticked ? clWindow : clBtnFace);
    EXPECT_EQ(f.Settings.SettingsReadOnly, 0);

    // Written back as "1" or "0".
    OpenAndClose();
    const std::string flag = r.ticked ? "1" : "0";
    EXPECT_NE(Get().find("\r\nRESETSW=" + flag + "\r\n"), std::string::npos) << Get();
    EXPECT_NE(Get().find("\r\nBMPJPGLOADON=" + flag + "\r\n"), std::string::npos) << Get();
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsFlags,
                         testing::Values(FlagRow{"1", true}, FlagRow{"0", false}, FlagRow{"01", true},
                                         FlagRow{" 1", true}, FlagRow{"abc", false}, FlagRow{"", false},
                                         FlagRow{"2", false}, FlagRow{"1x", false}));

TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndTheFirstCloseWritesEveryKey) {
    TForm2& f = Start();
    EXPECT_EQ(f.Edit1->Text(), "");
    for (TCheckBox* box : FileBoxes()) EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_FALSE(f.Edit1->Enabled());
    EXPECT_FALSE(FileExists(Path()));  // reading creates nothing
    OpenAndClose();
    EXPECT_EQ(Get(), kEveryKeyOff);
    OpenAndClose();  // every close writes, changed or not
    EXPECT_EQ(Get(), kEveryKeyOff);
}

TEST_F(SettingsTest, Cp932FolderWithBackslashesRoundTripsByteForByte) {
    const std::string folder = J("C:\\データ\\ソフト\\表");  // ソ and 表 end in byte 0x5C
    const std::string before = "; mine\r\n[VRNQX32]\r\nVRNDATPATH=" + folder +
                               "\r\nVRNDATPATHON=1\r\nVRNDATNOTRW=1\r\n[Other]\r\nX=1\r\n";
    Put(before);
    TForm2& f = Start();
    EXPECT_EQ(f.Edit1->Text(), folder);
    EXPECT_TRUE(f.Edit1->Enabled());
    // A backslash is no folder separator here: one "/" goes behind it.
    EXPECT_EQ(f.Panel12->Caption(), folder + "/vrnqx32.dat");
    OpenAndClose();
    EXPECT_EQ(Get(), "; mine\r\n[VRNQX32]\r\nVRNDATPATH=" + folder +
                         "\r\nVRNDATPATHON=1\r\nVRNDATNOTRW=1\r\nVRNCFGVERSION=301\r\nRESETSW=0\r\nSTARTZKEY=0\r\n"
                         "TITSCOREOFF=0\r\nBMPJPGLOADON=0\r\n[Other]\r\nX=1\r\n");
}

// An empty configured folder is the root, as the Windows "\" was.
TEST_F(SettingsTest, EmptyFolderMeansTheRoot) {
    Put("[VRNQX32]\r\nVRNDATPATHON=1\r\nVRNDATPATH=\r\nVRNDATNOTRW=1\r\n");
    TForm2& f = Start();
    EXPECT_EQ(f.Panel12->Caption(), "/vrnqx32.dat");
    EXPECT_EQ(f.Panel13->Caption(), J("読み書きしない"));
}

// The user types at most 250 bytes; a longer folder from a file edited by
// hand still goes in whole.
TEST_F(SettingsTest, FolderLimitIsForTypingOnly) {
    const std::string longFolder = program_.Path(std::string(300, 'd'));
    Put("[VRNQX32]\r\nVRNDATPATHON=1\r\nVRNDATPATH=" + longFolder + "\r\nVRNDATNOTRW=1\r\n");
    TForm2& f = Start();
    EXPECT_EQ(f.Edit1->MaxLength(), 250);
    EXPECT_EQ(f.Edit1->Text(), longFolder);
    EXPECT_EQ(f.Panel12->Caption(), longFolder + "/vrnqx32.dat");
    f.Edit1->SetText("");
    for (int i = 0; i < 260; ++i) {
        char c = 'a';
        f.Edit1->DefaultKeyPress(c);
    }
    EXPECT_EQ(f.Edit1->Text(), std::string(250, 'a'));
}

TEST_F(SettingsTest, ReadOnlyFileDisablesItsControlsAndIsNeverWritten) {
    const std::string before = "[VRNQX32]\r\nVRNDATPATHON=1\r\nVRNDATPATH=" + program_.Path("d") + "\r\n";
    Put(before);
    chmod(Path().c_str(), 0444);
    TForm2& f = Start();
    EXPECT_EQ(f.Settings.SettingsReadOnly, 1);
    for (TCheckBox* box : FileBoxes()) EXPECT_FALSE(box->Enabled()) << box->Name();
    EXPECT_TRUE(f.CheckBox1->Checked());
    EXPECT_FALSE(f.Edit1->Enabled());
    EXPECT_EQ(f.Edit1->Color(), clBtnFace);
    for (TControl* c : std::initializer_list<TControl*>{f.CheckBox3, f.Button1, f.Button2, f.Button3})
        EXPECT_TRUE(c->Enabled()) << c->Name();

    f.OpenSettingsScreen();
    f.CheckBox3->Click();  // the one option kept in the data file
    f.Button1->Click();
    EXPECT_EQ(f.DataFile.MaximizeAtStart, 1);
    EXPECT_EQ(Get(), before);
}

// Another program holds the settings file locked at start (a second
// trainer writing it): the read waits for it about a second. A file still
// held after that is read as empty and then treated as read-only, so the
// settings screen does not write the defaults over the user's settings.
TEST_F(SettingsTest, ALockHeldAcrossTheStartKeepsTheFileFromBeingWrittenOver) {
    const std::string before = "[VRNQX32]\r\nVRNDATPATHON=1\r\nVRNDATPATH=" + program_.Path("d") + "\r\nSTARTZKEY=1\r\n";
    Put(before);
    int holder = ::open(Path().c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    const uint32_t startTick = vclock::TickCount();
    TForm2& f = Start();
    EXPECT_GE(vclock::TickCount() - startTick, 1000u) << "the read waited on the program's clock";
    EXPECT_LT(vclock::TickCount() - startTick, 1500u);
    close(holder);

    EXPECT_EQ(f.Settings.SettingsReadOnly, 1);
    for (TCheckBox* box : FileBoxes()) EXPECT_FALSE(box->Enabled()) << box->Name();
    EXPECT_FALSE(f.CheckBox1->Checked());
    EXPECT_FALSE(f.Edit1->Enabled());
    OpenAndClose();
    EXPECT_EQ(Get(), before);
}

// Let go within the wait, the file is read as always.
TEST_F(SettingsTest, ALockLetGoWithinTheWaitIsWaitedFor) {
    Put("[VRNQX32]\r\nSTARTZKEY=1\r\nVRNDATNOTRW=1\r\n");
    int holder = ::open(Path().c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    vclock::Unfreeze();  // a real wait, for another thread to end it
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        close(holder);
    });
    TForm2& f = Start();
    letGo.join();
    EXPECT_EQ(f.Settings.SettingsReadOnly, 0);
    EXPECT_TRUE(f.CheckBox5->Checked());
    EXPECT_TRUE(f.CheckBox5->Enabled());
    OpenAndClose();
    EXPECT_NE(Get().find("\r\nSTARTZKEY=1\r\n"), std::string::npos) << Get();
}

// A write that fails (the disk full) leaves the old file whole: no key is
// half new.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFile) {
    const std::string before = "[VRNQX32]\r\nVRNDATPATH=\r\n";
    Put(before);
    TForm2& f = Start();
    f.CheckBox6->Click();
    {
        // Room for one more key, not for all of them.
        vtest::ScopedFileSizeLimit limit(before.size() + 30);
        OpenAndClose();
    }
    EXPECT_EQ(Get(), before);
    EXPECT_TRUE(vtest::ShownBoxes().empty());
    OpenAndClose();
    EXPECT_NE(Get().find("\r\nTITSCOREOFF=1\r\n"), std::string::npos);
}

// In by F2 or the side label (both run OpenSettingsScreen), out by "閉じる".
struct ScreenRow {
    uint8_t stored;  // MaximizeAtStart, and its bit in the data image, when the screen opens
    bool tick;       // the user clicks CheckBox3
    bool erase;      // then erases the certification records ("消去", Yes)
    uint8_t after;
};
class SettingsScreen : public SettingsTest, public testing::WithParamInterface<ScreenRow> {};

TEST_P(SettingsScreen, ShowsTheOptionAndTakesItBackOnClose) {
    const ScreenRow& r = GetParam();
    TForm2& f = Start();
    f.DataFile.MaximizeAtStart = r.stored;
    const uint8_t options = r.stored ? field::kOptionMaximize : 0;
    f.DataFile.Image.Set(field::OptionBits, options);
    f.OpenSettingsScreen();
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel11});
    EXPECT_EQ(f.CheckBox3->Checked(), r.stored != 0);
    EXPECT_TRUE(f.Button1->Focused());
    if (r.tick) f.CheckBox3->Click();
    if (r.erase) {
        vtest::QueueMessageBoxAnswer(IDYES);
        f.Button2->Click();
    }
    f.Button1->Click();
    EXPECT_EQ(f.DataFile.MaximizeAtStart, r.after);
    EXPECT_EQ(f.DataFile.Image.Get(field::OptionBits), options) << "the image takes the option at exit";
    EXPECT_EQ(VisibleScreens(), std::vector<TPanel*>{f.Panel1});
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsScreen,
                         testing::Values(ScreenRow{0, false, false, 0}, ScreenRow{1, false, false, 1},
                                         ScreenRow{0, true, false, 1}, ScreenRow{1, true, false, 0},
                                         ScreenRow{1, false, true, 1}, ScreenRow{0, true, true, 1}));

TEST_F(SettingsTest, FolderBoxSwitchesTheFolderEdit) {
    TForm2& f = Start();
    f.CheckBox1->Click();
    EXPECT_TRUE(f.Edit1->Enabled());
    EXPECT_EQ(f.Edit1->Color(), clWindow);
    f.CheckBox1->Click();
    EXPECT_FALSE(f.Edit1->Enabled());
    EXPECT_EQ(f.Edit1->Color(), clBtnFace);
}

}  // namespace
