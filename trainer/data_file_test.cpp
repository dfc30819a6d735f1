// The data file: the open sequence with its outcomes, the bytes on disk
// before start and after exit, the day change, the switches and the save.
#include "trainer/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/file_size_limit.h"
#include "trainer/tests/trainer_fixture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

DataDate Today() {
    const LocalDateTime t = vclock::LocalNow();
    return DataDate{static_cast<uint16_t>(t.Year), static_cast<uint8_t>(t.Month), static_cast<uint8_t>(t.Day)};
}

Bytes BytesOf(const DataImage& image) { return Bytes(image.Bytes(), image.Bytes() + DataImage::kSize); }

// A file an earlier run wrote today, unlike the defaults everywhere it is
// looked at, with a valid check word.
DataImage StoredImage() {
    DataImage image;
    for (int t = 0; t < field::kTop10Tables; ++t)
        for (int p = 0; p < 10; ++p) {
            Top10Entry e;
            std::memcpy(e.Name, "stored    ", 10);
            e.Score = static_cast<uint16_t>(9000 - 100 * p);
            e.Good = 400;
            e.Miss = static_cast<uint16_t>(t);
            image.SetEntry(t, p, e);
        }
    image.Set(field::TotalGood, 12345);
    image.Set(field::LastUseDate, Today());
    image.Set(field::TodayGood, 77);
    image.Bytes()[field::Reserved + 10] = 0x5A;
    image.Set(field::CheckWord, ComputeCheckWord(image));
    return image;
}

std::string Settings(const std::string& lines) { return "[VRNQX32]\r\n" + lines; }

class DataFileTest : public TrainerFixture {
public:
    void TearDown() override {
        if (held_ > 0) crt::close(held_);
        TrainerFixture::TearDown();
    }
    std::string DataPath() const { return program_.Path("vrnqx32.dat"); }
    void PutData(const Bytes& b) const { program_.Write("vrnqx32.dat", b); }
    void PutSettings(const std::string& lines) const { program_.Write("vrnqx32.cfg", Settings(lines)); }
    // Past the lock of a holder, as any other program could read it; nothing
    // of a file that cannot be read. The path is ours (CP932).
    static Bytes OnDisk(const std::string& path) {
        std::string system;
        if (SystemPath(path, system) != 0) system = path;  // as the system takes it (cut at a NUL)
        std::ifstream in(system, std::ios::binary);
        try {
            return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            return {};
        }
    }
    // The exit as every route takes it: the close event of the main window.
    void Quit() { form->Close(); }

    int held_ = -1;  // a second opener holding a file with sharing denied
};

// ---------------------------------------------------------------- the open sequence

enum class Disk { Defaults, Stored, StoredWithTail, Untouched, NoFile, Unreadable };
enum class Image { Defaults, Stored, ShortStored };

// What the settings screen and the title show of an outcome.
struct Look {
    const char* caption;  // UTF-8
    TColor colour, font;
    const char* hint;
    bool mark;  // the title's "cannot be saved" mark
};
const Look kReadWrite{"読み書き可能", clBlue, clWhite, "現存のファイルを開いています.", false};
const Look kReadOnly{"読み込みのみ可能", clYellow, clBlack, "権限がないか、他でvrnqx32が使用中です.", true};
const Look kNewFile{"読み書き可能(新規)", clLime, clWindowText, "新規にファイルが作成されました.", false};
const Look kFailed{"読み書き不可", clRed, clWhite, "権限がないか、またはパス名が無効", true};
const Look kNotUsed{"読み書きしない", clWhite, clWindowText, "データを保存しない設定になっています.", true};

using Arrange = std::function<std::string(DataFileTest&, vtest::ScratchProgram&)>;
struct OpenRow {
    const char* name;
    // Prepares the folder; answers where the data file is looked for ("" when
    // the sequence ends before it builds a path).
    Arrange arrange;
    const Look* look;  // nullptr: the sequence ends early, the status stays empty
    int notSavable;
    bool fileOpen;
    Image image;
    Disk disk;
};

class OpenSequence : public DataFileTest, public testing::WithParamInterface<OpenRow> {
public:
    void Hold(const std::string& path) { held_ = crt::sopen(path, crt::ReadWrite, crt::DenyReadWrite); }
    // A path of exactly n bytes in the scratch folder that ends in a name.
    static std::string PathOfLength(vtest::ScratchProgram& p, size_t n, const std::string& sub) {
        std::string base = p.Path(sub) + "/";
        return base + std::string(n - base.size(), 'v');
    }
    // A folder no file can be created in, also for root.
    static std::string UnwritableFolder(vtest::ScratchProgram& p) {
        std::string ro = p.SubFolder("ro");
        chmod(ro.c_str(), 0555);
        for (const std::string& dir : {ro, std::string("/sys")}) {
            int h = crt::creatnew(dir + "/vrnqx32.dat");
            if (h < 0) return dir;
            crt::close(h);
            fs::remove(dir + "/vrnqx32.dat");
        }
        return {};
    }
};

// The file beside the program, as `bytes` makes it from the stored image.
Arrange Beside(std::function<void(Bytes&)> bytes) {
    return [bytes](DataFileTest& t, vtest::ScratchProgram&) {
        Bytes b = BytesOf(StoredImage());
        bytes(b);
        t.PutData(b);
        return t.DataPath();
    };
}
Arrange Missing() {
    return [](DataFileTest& t, vtest::ScratchProgram&) { return t.DataPath(); };
}
// The settings tick VRNDATPATHON and name the folder `folder` gives (written
// with `trailing` behind it), with the stored file in it when asked.
Arrange Configured(std::function<std::string(vtest::ScratchProgram&)> folder, const char* trailing = "",
                   bool withStoredFile = false) {
    return [=](DataFileTest& t, vtest::ScratchProgram& p) {
        const std::string dir = folder(p);
        if (dir.empty()) return std::string();  // none to be had here: the case is skipped
        if (withStoredFile) p.Write(fs::relative(dir + "/vrnqx32.dat", p.Dir()).string(), BytesOf(StoredImage()));
        t.PutSettings("VRNDATPATHON=1\r\nVRNDATPATH=" + dir + trailing + "\r\n");
        return dir + "/vrnqx32.dat";
    };
}

// The stored file as "victim", and the data file's place `place` makes of
// it: nothing of the run may reach the victim through that place.
Arrange AtVictim(std::function<std::string(DataFileTest&, vtest::ScratchProgram&, const std::string&)> place) {
    return [place](DataFileTest& t, vtest::ScratchProgram& p) {
        const std::string victim = p.Write("victim", BytesOf(StoredImage()));
        return place(t, p, victim);
    };
}
// A link to the victim as the data file in a folder that everyone may
// write (sticky), owned by another user; "" where that cannot be made.
std::string ForeignLinkTo(vtest::ScratchProgram& p, const std::string& victim) {
    const std::string shared = p.SubFolder("shared"), link = shared + "/vrnqx32.dat";
    const uid_t other = geteuid() == 65534 ? 65533 : 65534;
    if (chmod(shared.c_str(), 01777) != 0 || symlink(victim.c_str(), link.c_str()) != 0 ||
        lchown(link.c_str(), other, static_cast<gid_t>(-1)) != 0)
        return {};
    return shared;
}

// The data file as a link to a file of the system that opens like any other
// but fails every read of 4095 bytes from its start; "" where it reads.
Arrange UnreadableAs(const char* target) {
    return [target](DataFileTest& t, vtest::ScratchProgram&) {
        uint8_t buf[DataImage::kSize];
        const int h = crt::sopen(target, crt::ReadOnly, crt::DenyNone);
        const bool fails = h > 0 && crt::read(h, buf, sizeof buf) < 0;
        if (h > 0) crt::close(h);
        if (!fails || symlink(target, t.DataPath().c_str()) != 0) return std::string();
        return t.DataPath();
    };
}

// clang-format off
const OpenRow kOpenRows[] = {
    {"missing", Missing(), &kNewFile, 0, true, Image::Defaults, Disk::Defaults},
    {"normal", Beside([](Bytes&) {}), &kReadWrite, 0, true, Image::Stored, Disk::Stored},
    {"short", Beside([](Bytes& b) { b.resize(1442); }),  // the checked tables and the check word
     &kReadWrite, 0, true, Image::ShortStored, Disk::Defaults},
    {"empty", Beside([](Bytes& b) { b.clear(); }), &kReadWrite, 0, true, Image::Defaults, Disk::Defaults},
    // Memory that is not there (EIO) and a read of a length it refuses (EINVAL):
    // opened for reading and writing, and for reading only.
    {"read_error", UnreadableAs("/proc/self/mem"), &kFailed, 1, false, Image::Defaults, Disk::Unreadable},
    {"read_error_read_only", UnreadableAs("/proc/self/pagemap"), &kFailed, 1, false, Image::Defaults,
     Disk::Unreadable},
    {"longer", Beside([](Bytes& b) { b.insert(b.end(), {'T', 'A', 'I', 'L'}); }),
     &kReadWrite, 0, true, Image::Stored, Disk::StoredWithTail},
    {"wrong_check_word", Beside([](Bytes& b) { b[100] ^= 1; }), &kReadWrite, 0, true, Image::Defaults, Disk::Defaults},
    {"read_only", [](DataFileTest& t, vtest::ScratchProgram& p) {
         std::string path = Beside([](Bytes& b) { b[100] ^= 1; })(t, p);  // taken as it is: no check-word test
         chmod(path.c_str(), 0444);
         return path;
     },
     &kReadOnly, 1, true, Image::Stored, Disk::Untouched},
    {"held_by_another_opener", [](DataFileTest& t, vtest::ScratchProgram& p) {
         std::string path = Beside([](Bytes&) {})(t, p);
         static_cast<OpenSequence&>(t).Hold(path);
         return path;
     },
     &kFailed, 1, false, Image::Defaults, Disk::Untouched},
    {"folder_missing", Configured([](vtest::ScratchProgram& p) { return p.Path("nowhere"); }),
     &kFailed, 1, false, Image::Defaults, Disk::NoFile},
    {"folder_not_writable", Configured(OpenSequence::UnwritableFolder, "/"),
     &kFailed, 1, false, Image::Defaults, Disk::NoFile},
    {"folder_holding_a_nul", AtVictim([](DataFileTest& t, vtest::ScratchProgram&, const std::string& victim) {
         // Cut at the NUL, the path would name the victim.
         const std::string folder = victim + std::string(1, '\0') + "/sub";
         t.PutSettings("VRNDATPATHON=1\r\nVRNDATPATH=" + folder + "\r\n");
         return folder + "/vrnqx32.dat";
     }),
     &kFailed, 1, false, Image::Defaults, Disk::Untouched},
    {"another_users_link_in_a_shared_folder", AtVictim([](DataFileTest& t, vtest::ScratchProgram& p, const std::string& victim) {
         const std::string shared = ForeignLinkTo(p, victim);
         if (shared.empty()) return std::string();  // needs root
         t.PutSettings("VRNDATPATHON=1\r\nVRNDATPATH=" + shared + "\r\n");
         return shared + "/vrnqx32.dat";
     }),
     &kFailed, 1, false, Image::Defaults, Disk::Untouched},
    {"own_link_beside_the_program", [](DataFileTest& t, vtest::ScratchProgram& p) {
         // A data file kept elsewhere on purpose; damaged, so that the exit
         // writes the defaults through the link.
         Bytes b = BytesOf(StoredImage());
         b[100] ^= 1;
         EXPECT_EQ(symlink(p.Write("elsewhere/kept.dat", b).c_str(), t.DataPath().c_str()), 0);
         return t.DataPath();
     },
     &kReadWrite, 0, true, Image::Defaults, Disk::Defaults},
    {"not_used", [](DataFileTest& t, vtest::ScratchProgram& p) {
         t.PutSettings("VRNDATNOTRW=1\r\n");
         return Beside([](Bytes&) {})(t, p);
     },
     &kNotUsed, 0, false, Image::Defaults, Disk::Untouched},
    {"folder_from_settings", Configured([](vtest::ScratchProgram& p) { return p.SubFolder("data"); }, "", true),
     &kReadWrite, 0, true, Image::Stored, Disk::Stored},
    {"folder_from_settings_with_trailing_slash",
     Configured([](vtest::ScratchProgram& p) { return p.SubFolder("data"); }, "/", true),
     &kReadWrite, 0, true, Image::Stored, Disk::Stored},
    // Our texts are CP932; the folders on disk have UTF-8 names.
    {"folder_from_settings_in_cp932", [](DataFileTest& t, vtest::ScratchProgram& p) {
         p.Write("データ/vrnqx32.dat", BytesOf(StoredImage()));
         const std::string folder = p.Dir().string() + J("/データ");
         t.PutSettings("VRNDATPATHON=1\r\nVRNDATPATH=" + folder + "\r\n");
         return folder + "/vrnqx32.dat";
     },
     &kReadWrite, 0, true, Image::Stored, Disk::Stored},
    {"program_in_a_kana_folder", [](DataFileTest&, vtest::ScratchProgram& p) {
         p.Write("デスクトップ/vrnqx32.dat", BytesOf(StoredImage()));
         vtest::SetExeName(p.Dir().string() + J("/デスクトップ/vrnqx32"));
         return p.Dir().string() + J("/デスクトップ/vrnqx32.dat");
     },
     &kReadWrite, 0, true, Image::Stored, Disk::Stored},
    // A folder that CP932 cannot name comes back marked: nothing opens there.
    {"program_in_a_folder_cp932_cannot_name", [](DataFileTest&, vtest::ScratchProgram& p) {
         p.Write("한국/vrnqx32.dat", BytesOf(StoredImage()));
         vtest::SetExeName(PathFromSystem(p.Path("한국/vrnqx32")));
         return p.Dir().string() + "/\xFF\xFF/vrnqx32.dat";
     },
     &kFailed, 1, false, Image::Defaults, Disk::NoFile},
    {"folder_ignored_without_its_flag", [](DataFileTest& t, vtest::ScratchProgram& p) {
         t.PutSettings("VRNDATPATHON=0\r\nVRNDATPATH=" + p.Path("nowhere") + "\r\n");
         return t.DataPath();
     },
     &kNewFile, 0, true, Image::Defaults, Disk::Defaults},
    {"program_path_of_499_bytes", [](DataFileTest&, vtest::ScratchProgram& p) {
         vtest::SetExeName(OpenSequence::PathOfLength(p, 499, "bin"));
         return p.Path("bin/vrnqx32.dat");
     },
     &kFailed, 1, false, Image::Defaults, Disk::NoFile},
    {"program_path_of_500_bytes", [](DataFileTest&, vtest::ScratchProgram& p) {
         vtest::SetExeName(OpenSequence::PathOfLength(p, 500, "bin"));
         return std::string();
     },
     nullptr, 0, false, Image::Defaults, Disk::NoFile},
    {"folder_of_499_bytes", Configured([](vtest::ScratchProgram& p) { return OpenSequence::PathOfLength(p, 499, "deep"); }),
     &kFailed, 1, false, Image::Defaults, Disk::NoFile},
    {"folder_of_500_bytes", [](DataFileTest& t, vtest::ScratchProgram& p) {
         t.PutSettings("VRNDATPATHON=1\r\nVRNDATPATH=" + OpenSequence::PathOfLength(p, 500, "deep") + "\r\n");
         return std::string();
     },
     nullptr, 1, false, Image::Defaults, Disk::NoFile},
};
// clang-format on

TEST_P(OpenSequence, OutcomeAndTheBytesOnDiskAfterExit) {
    const OpenRow& r = GetParam();
    const std::string path = r.arrange(*this, program_);
    if (r.look && path.empty())
        GTEST_SKIP() << "the case cannot be made here (an unwritable folder, another user's link, a file that reads)";
    const Bytes before = OnDisk(path.empty() ? DataPath() : path);
    TForm2& f = Start();

    const bool ended = r.look == nullptr;  // before the path is built
    const Look look = ended ? Look{"", clBtnFace, clWindowText, "", false} : *r.look;
    EXPECT_EQ(f.Panel12->Caption(), path);
    EXPECT_EQ(f.Panel13->Caption(), J(look.caption));
    EXPECT_EQ(f.Panel13->Color(), look.colour);
    EXPECT_EQ(f.Panel13->Font().Color(), look.font);
    EXPECT_EQ(f.Panel13->Hint(), J(look.hint));
    EXPECT_EQ(f.Panel13->ShowHint(), !ended);
    EXPECT_EQ(f.Image4->Visible(), look.mark);
    EXPECT_EQ(f.DataFile.DataNotSavable, r.notSavable);
    EXPECT_EQ(f.DataFile.DataFileHandle > 0, r.fileOpen);
    EXPECT_EQ(f.DataFile.DataFileReady, ended ? 0 : 1);
    // The top-10 screen holds table 0 once the sequence has run through.
    EXPECT_EQ(f.c_no1->Caption() == "c_no1", ended);
    EXPECT_FALSE(f.F4I1->Visible() || f.F4I2->Visible() || f.F4P3->Visible());
    EXPECT_EQ(f.F4I2->Left(), 16);
    EXPECT_EQ(f.F4I1->Left(), 24);

    const DataImage& image = f.DataFile.Image;
    const DataImage stored = StoredImage();
    switch (r.image) {
    case Image::Stored:
        EXPECT_EQ(image.Get(field::TotalGood), 12345u);
        EXPECT_EQ(image.Get(field::TodayGood), 77);  // the same day
        EXPECT_EQ(std::string(image.Entry(20, 9).Name, 10), "stored    ");
        break;
    case Image::ShortStored:  // the file's bytes, and the defaults behind them
        EXPECT_EQ(std::string(image.Entry(8, 9).Name, 10), "stored    ");
        EXPECT_EQ(std::string(image.Entry(9, 0).Name, 10), "chokkan   ");
        EXPECT_EQ(image.Get(field::TotalGood), 0u);
        break;
    case Image::Defaults:
        EXPECT_EQ(std::string(image.Entry(0, 0).Name, 10), "ebo       ");
        EXPECT_EQ(image.Get(field::TotalGood), 0u);
        EXPECT_EQ(image.Get(field::ResetDate), Today());
        break;
    }
    EXPECT_EQ(image.Get(field::LastUseDate), ended ? DataDate{} : Today());

    Quit();
    const Bytes after = OnDisk(path.empty() ? DataPath() : path);
    switch (r.disk) {
    case Disk::Defaults: {
        ASSERT_EQ(after.size(), DataImage::kSize);
        DataImage written;
        std::memcpy(written.Bytes(), after.data(), after.size());
        EXPECT_EQ(written.Get(field::CheckWord), ComputeCheckWord(written));
        EXPECT_EQ(std::string(written.Entry(0, 0).Name, 10), r.image == Image::ShortStored ? "stored    " : "ebo       ");
        EXPECT_EQ(written.Get(field::LastUseDate), Today());
        EXPECT_EQ(written.Get(field::TotalGood), 0u);
        break;
    }
    case Disk::Stored:
        EXPECT_EQ(after, BytesOf(stored));
        break;
    case Disk::StoredWithTail: {
        Bytes want = BytesOf(stored);
        want.insert(want.end(), {'T', 'A', 'I', 'L'});
        EXPECT_EQ(after, want);
        break;
    }
    case Disk::Untouched:
        EXPECT_EQ(after, before);
        EXPECT_FALSE(after.empty());
        break;
    case Disk::NoFile:
        EXPECT_FALSE(FileExists(path.empty() ? DataPath() : path));
        break;
    case Disk::Unreadable:  // a write there would fail and be reported below
        break;
    }
    EXPECT_EQ(f.DataFile.DataFileHandle, 0);
    EXPECT_TRUE(vtest::ShownBoxes().empty());  // the open and a good save say nothing
}

INSTANTIATE_TEST_SUITE_P(Table, OpenSequence, testing::ValuesIn(kOpenRows),
                         [](const testing::TestParamInfo<OpenRow>& i) { return std::string(i.param.name); });

// A second trainer on a held file must not empty it: only a missing file is
// created (the third attempt).
TEST_F(DataFileTest, HeldFileIsNeverEmptiedBySecondTrainer) {
    PutData(BytesOf(StoredImage()));
    TForm2& first = Start();
    ASSERT_GT(first.DataFile.DataFileHandle, 0);
    auto second = std::make_unique<TForm2>(nullptr);
    EXPECT_EQ(second->Panel13->Caption(), J("読み書き不可"));
    EXPECT_EQ(OnDisk(DataPath()), BytesOf(StoredImage()));
    second->Close();
    first.Close();
    EXPECT_EQ(OnDisk(DataPath()), BytesOf(StoredImage()));
}

// Another program takes the open file's name while the trainer runs: a
// removed file is made again with the run's records; whatever took its
// place is left as it is, and the box says the file was replaced.
struct RenamedRow {
    const char* name;
    std::function<void(const std::string& path)> change;
    bool saved;  // the run's records are at the path after exit
    std::string after;  // else what the path holds ("" for a folder)
};
class NameTakenWhileRunning : public DataFileTest, public testing::WithParamInterface<RenamedRow> {};

TEST_P(NameTakenWhileRunning, TheBytesOnDiskAfterExit) {
    const RenamedRow& r = GetParam();
    PutData(BytesOf(StoredImage()));
    TForm2& f = Start();
    ASSERT_EQ(f.Panel13->Caption(), J("読み書き可能"));
    f.DataFile.Image.Set(field::TotalGood, 54321);  // the run's keys
    r.change(DataPath());
    Quit();

    if (r.saved) {
        const Bytes after = OnDisk(DataPath());
        ASSERT_EQ(after.size(), DataImage::kSize);
        DataImage written;
        std::memcpy(written.Bytes(), after.data(), after.size());
        EXPECT_EQ(written.Get(field::TotalGood), 54321u);
        EXPECT_EQ(written.Get(field::CheckWord), ComputeCheckWord(written));
        EXPECT_TRUE(vtest::ShownBoxes().empty());
    } else {
        if (r.after.empty())
            EXPECT_TRUE(fs::is_directory(DataPath()));
        else
            EXPECT_EQ(OnDisk(DataPath()), Bytes(r.after.begin(), r.after.end()));
        ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
        const vtest::ShownBox& box = vtest::ShownBoxes()[0];
        EXPECT_EQ(box.text, J("記録を vrnqx32.dat に保存できませんでした.") + "\r\n" + DataPath() + "\r\n(" +
                                J("vrnqx32の実行中にファイルが置き換えられました") + ")");
        EXPECT_EQ(box.flags, unsigned(MB_OK | MB_ICONSTOP));
    }
    EXPECT_EQ(f.DataFile.DataFileHandle, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameTakenWhileRunning,
    testing::Values(RenamedRow{"removed", [](const std::string& p) { fs::remove(p); }, true, {}},
                    RenamedRow{"another_file_renamed_over_it",
                               [](const std::string& p) {
                                   std::ofstream(p + ".new", std::ios::binary) << "another file";
                                   fs::rename(p + ".new", p);
                               },
                               false, "another file"},
                    RenamedRow{"a_folder_in_its_place",
                               [](const std::string& p) {
                                   fs::remove(p);
                                   fs::create_directory(p);
                               },
                               false, {}}),
    [](const testing::TestParamInfo<RenamedRow>& i) { return std::string(i.param.name); });

// Saved once into the file made again, a later save finds its own file.
TEST_F(DataFileTest, AFileMadeAgainIsTheOneSavedTo) {
    TForm2& f = Start();
    fs::remove(DataPath());
    f.SaveDataFile();
    f.DataFile.Image.Set(field::TotalGood, 777);
    Quit();
    EXPECT_TRUE(vtest::ShownBoxes().empty());
    const Bytes after = OnDisk(DataPath());
    ASSERT_EQ(after.size(), DataImage::kSize);
    DataImage written;
    std::memcpy(written.Bytes(), after.data(), after.size());
    EXPECT_EQ(written.Get(field::TotalGood), 777u);
}

// ---------------------------------------------------------------- the bytes

// Every field laid out by hand at its offset, saturated where it can be,
// the odd offsets included; what the trainer writes back is what it read.
TEST_F(DataFileTest, EveryFieldRoundTripsAtItsOffset) {
    Bytes b(DataImage::kSize, 0);
    auto put = [&](size_t at, std::initializer_list<uint8_t> v) {
        for (uint8_t x : v) b[at++] = x;
    };
    for (size_t i = 0; i < 3362; ++i) b[i] = static_cast<uint8_t>('A' + i % 26);  // the tables
    const DataDate today = Today();
    put(3362, {0xD0, 0x07, 1, 2});              // reset date 2000-01-02
    put(3366, {0xFF, 0xFF, 0xFF, 0xFF});        // total keys at its largest
    put(3370, {0x01, 0x02, 0x03, 0x04});        // total good
    put(3374, {0xFE, 0xFF, 0xFF, 0xFF});        // total miss
    put(3378, {0xFF, 0xFF, 59, 59, 0});         // run time 65535:59:59.00
    put(3383, {0xFF, 0xFF});                    // starts, 30 s ABC (odd offset)
    put(3383 + 40, {0x34, 0x12});               // starts, 120 s ｴﾗｲ
    put(3425, {0x2A, 0x00});                    // lesson starts (odd)
    put(3427, {0x78, 0x56, 0x34, 0x12});        // all starts (odd)
    put(3431, {static_cast<uint8_t>(today.Year & 0xFF), static_cast<uint8_t>(today.Year >> 8), today.Month,
               today.Day});                     // last use: today
    put(3435, {0xFF, 0xFF});                    // today's GOOD at its largest (odd)
    put(3437, {1, 8, 0xFF});                    // grades (odd)
    put(3458, {'N', 'A', 'M', 'E', ' ', ' ', ' ', ' ', ' ', ' '});
    put(3468, {0x00});                          // switches
    put(3469, {0xFB});                          // options: all but the maximise bit
    for (size_t i = 3470; i < DataImage::kSize; ++i) b[i] = static_cast<uint8_t>(i * 7);  // reserved
    uint16_t x = 0;
    for (size_t i = 0; i < 1440; i += 2) x ^= static_cast<uint16_t>(b[i] | b[i + 1] << 8);
    put(1440, {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8)});
    PutData(b);

    TForm2& f = Start();
    const DataImage& image = f.DataFile.Image;
    // Read from offset 0 on, unshifted: fields at odd offsets and at their
    // largest come out whole.
    EXPECT_EQ(f.Panel13->Caption(), J("読み書き可能"));
    EXPECT_EQ(std::string(image.Entry(0, 0).Name, 10), "ABCDEFGHIJ");
    EXPECT_EQ(image.Get(field::TotalKeys), 0xFFFFFFFFu);
    EXPECT_EQ(image.Get(field::ModeStarts[0]), 65535);
    EXPECT_EQ(image.Get(field::TodayGood), 65535);  // the same day: kept
    EXPECT_EQ(image.RegisteredName(), "NAME      ");
    EXPECT_EQ(f.DataFile.MaximizeAtStart, 0);

    Quit();
    EXPECT_EQ(OnDisk(DataPath()), b);
}

// Only the first 1,440 bytes (the tables of modes 0-2) are guarded.
struct CheckRow {
    size_t offset;
    bool accepted;
};
class CheckWord : public DataFileTest, public testing::WithParamInterface<CheckRow> {};

TEST_P(CheckWord, GuardsTheFirst1440BytesOnly) {
    Bytes b = BytesOf(StoredImage());
    b[GetParam().offset] ^= 0x40;
    PutData(b);
    TForm2& f = Start();
    EXPECT_EQ(f.DataFile.Image.Get(field::TotalGood), GetParam().accepted ? 12345u : 0u);
    if (GetParam().accepted) {
        EXPECT_EQ(f.DataFile.Image.Bytes()[GetParam().offset], b[GetParam().offset]);
    }
    EXPECT_EQ(f.Panel13->Caption(), J("読み書き可能"));  // silently, either way
}

INSTANTIATE_TEST_SUITE_P(Table, CheckWord,
                         testing::Values(CheckRow{0, false}, CheckRow{1439, false}, CheckRow{1440, false},
                                         CheckRow{1441, false}, CheckRow{1442, true}, CheckRow{3437, true},
                                         CheckRow{4094, true}));

// ---------------------------------------------------------------- the day change

struct DayRow {
    const char* name;
    int years, months, days;  // the stored last-use date against today
    bool kept;
};
class DayChange : public DataFileTest, public testing::WithParamInterface<DayRow> {};

TEST_P(DayChange, TodaysGoodGoesOnlyOnAnotherDay) {
    const DayRow& r = GetParam();
    DataImage stored = StoredImage();
    const DataDate t = Today();
    stored.Set(field::LastUseDate, DataDate{static_cast<uint16_t>(t.Year + r.years),
                                            static_cast<uint8_t>(t.Month + r.months), static_cast<uint8_t>(t.Day + r.days)});
    PutData(BytesOf(stored));
    TForm2& f = Start();
    EXPECT_EQ(f.DataFile.Image.Get(field::TodayGood), r.kept ? 77 : 0);
    EXPECT_EQ(f.DataFile.Image.Get(field::LastUseDate), t);
}

INSTANTIATE_TEST_SUITE_P(Table, DayChange,
                         testing::Values(DayRow{"same_day", 0, 0, 0, true}, DayRow{"day_before", 0, 0, -1, false},
                                         DayRow{"other_month", 0, -1, 0, false},
                                         DayRow{"a_year_ago", -1, 0, 0, false},
                                         DayRow{"backwards_from_the_future", 1, 0, 0, false},
                                         DayRow{"tomorrow", 0, 0, 1, false}),
                         [](const testing::TestParamInfo<DayRow>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- switches and option

struct SwitchRow {
    const char* name;
    uint8_t storedBits, storedOptions;
    bool resetSwitches;  // RESETSW
    uint8_t startBits;   // the switches the run starts with
    int maximize;
    // changed during the run, then what exit stores
    uint8_t runBits;
    int runMaximize;
    uint8_t savedOptions;
};
class SwitchRestore : public DataFileTest, public testing::WithParamInterface<SwitchRow> {};

TEST_P(SwitchRestore, SwitchesAndTheMaximiseBitComeBackAndGoOut) {
    const SwitchRow& r = GetParam();
    DataImage stored = StoredImage();
    stored.Set(field::SwitchBits, r.storedBits);
    stored.Set(field::OptionBits, r.storedOptions);
    PutData(BytesOf(stored));
    if (r.resetSwitches) PutSettings("RESETSW=1\r\n");
    TForm2& f = Start();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Title.Switches[i], (r.startBits >> i) & 1) << "switch " << i;
    EXPECT_EQ(f.DataFile.MaximizeAtStart, r.maximize);
    // The labels show the restored switches (R on: no longer transparent).
    EXPECT_EQ(f.Label6->Transparent(), (r.startBits & 1) == 0);

    for (int i = 0; i < 8; ++i) f.Title.Switches[i] = (r.runBits >> i) & 1;
    f.DataFile.MaximizeAtStart = static_cast<uint8_t>(r.runMaximize);
    Quit();
    const Bytes after = OnDisk(DataPath());
    ASSERT_EQ(after.size(), DataImage::kSize);
    EXPECT_EQ(after[field::SwitchBits.Offset], r.runBits);
    EXPECT_EQ(after[field::OptionBits.Offset], r.savedOptions);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchRestore,
    testing::Values(SwitchRow{"restored", 0xA5, 0x00, false, 0xA5, 0, 0x0F, 0, 0x00},
                    SwitchRow{"reset_by_the_settings", 0xA5, 0x00, true, 0x00, 0, 0x80, 0, 0x00},
                    SwitchRow{"maximise_whatever_the_reset_says", 0x01, 0x04, true, 0x00, 1, 0x00, 1, 0x04},
                    SwitchRow{"other_option_bits_kept_when_set", 0x00, 0xFB, false, 0x00, 0, 0x00, 1, 0xFF},
                    SwitchRow{"other_option_bits_kept_when_cleared", 0x00, 0xFF, false, 0x00, 1, 0x00, 0, 0xFB}),
    [](const testing::TestParamInfo<SwitchRow>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- defaults and the save

TEST_F(DataFileTest, NewFileHoldsTheDefaults) {
    TForm2& f = Start();
    Quit();
    const Bytes after = OnDisk(DataPath());
    ASSERT_EQ(after.size(), DataImage::kSize);
    DataImage d;
    std::memcpy(d.Bytes(), after.data(), after.size());
    EXPECT_EQ(d.Get(field::ResetDate), Today());
    EXPECT_EQ(d.Get(field::LastUseDate), Today());
    EXPECT_EQ(d.Get(field::CheckWord), ComputeCheckWord(d));
    EXPECT_FALSE(d.HasRegisteredName());
    // Everything behind the tables but the two dates is zero.
    for (size_t i = field::TotalKeys.Offset; i < after.size(); ++i) {
        if (i >= field::LastUseDate.Offset && i < field::LastUseDate.Offset + 4) continue;
        EXPECT_EQ(after[i], 0) << "offset " << i;
    }
    // Every entry of every table is a default one: a name in spaces, GOOD
    // the SCORE / 16, no MISS.
    for (int t = 0; t < field::kTop10Tables; ++t)
        for (int p = 0; p < 10; ++p) {
            Top10Entry e = d.Entry(t, p);
            std::string name(e.Name, 10);
            EXPECT_EQ(name.find('\0'), std::string::npos) << t << "/" << p;
            EXPECT_NE(name[0], ' ') << t << "/" << p;
            EXPECT_EQ(e.Good, e.Score / 16) << t << "/" << p;
            EXPECT_EQ(e.Miss, 0) << t << "/" << p;
        }
    EXPECT_EQ(f.DataFile.DataFileHandle, 0);
}

// A save that fails (here the disk fills up half way) says so, naming the
// file and the reason, instead of losing the run without a word.
TEST_F(DataFileTest, FailedSaveIsReported) {
    TForm2& f = Start();
    ASSERT_EQ(f.Panel13->Caption(), J("読み書き可能(新規)"));
    {
        vtest::ScopedFileSizeLimit limit(1000);
        Quit();
    }
    ASSERT_EQ(vtest::ShownBoxes().size(), 1u);
    const vtest::ShownBox& box = vtest::ShownBoxes()[0];
    EXPECT_EQ(box.caption, "VRNQX32");
    EXPECT_EQ(box.flags, unsigned(MB_OK | MB_ICONSTOP));
    EXPECT_NE(box.text.find(DataPath()), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(SysErrorMessage(EFBIG)), std::string::npos) << box.text;
    EXPECT_EQ(OnDisk(DataPath()).size(), 1000u);
}

}  // namespace
