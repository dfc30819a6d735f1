#include "platform/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <chrono>
#include <functional>
#include <iostream>
#include <linux/capability.h>
#include <sstream>
#include <thread>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/graphics.h"
#include "platform/strings_streams.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/environment.h"
#include "tests/support/scratch.h"

namespace {
struct PathRow {
    const char* path;
    const char* withIni, *filePath, *fileDir, *fileName;
};
class PathHelpers : public testing::TestWithParam<PathRow> {};

TEST_P(PathHelpers, Split) {
    const PathRow& r = GetParam();
    EXPECT_EQ(ChangeFileExt(r.path, ".ini"), r.withIni);
    EXPECT_EQ(ExtractFilePath(r.path), r.filePath);
    EXPECT_EQ(ExtractFileDir(r.path), r.fileDir);
    EXPECT_EQ(ExtractFileName(r.path), r.fileName);
}

INSTANTIATE_TEST_SUITE_P(Table, PathHelpers,
                         testing::Values(PathRow{"/opt/vrn/vrndiccat", "/opt/vrn/vrndiccat.ini", "/opt/vrn/", "/opt/vrn", "vrndiccat"},
                                         PathRow{"/opt/vrn/vrnqx32.exe", "/opt/vrn/vrnqx32.ini", "/opt/vrn/", "/opt/vrn", "vrnqx32.exe"},
                                         PathRow{"/opt/v.1/prog", "/opt/v.1/prog.ini", "/opt/v.1/", "/opt/v.1", "prog"},
                                         PathRow{"/vrnqx32", "/vrnqx32.ini", "/", "/", "vrnqx32"},
                                         PathRow{"a.b.c", "a.b.ini", "", "", "a.b.c"},
                                         PathRow{"/dir/", "/dir/.ini", "/dir/", "/dir", ""}));

class FilesTest : public testing::Test {
protected:
    void Put(const std::string& bytes, const std::string& p = {}) {
        std::ofstream(p.empty() ? path_ : p, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& p = {}) const {
        std::ifstream f(p.empty() ? path_ : p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    int EntriesInDir() const {
        int n = 0;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
            closedir(d);
        }
        return n;
    }
    vtest::ScratchFolder folder_{"vrn-files"};
    std::string dir_ = folder_.Dir().string(), path_ = dir_ + "/vrnqx32.dat";
};

TEST_F(FilesTest, ReadWholeFileAndItsErrors) {
    Put(std::string("a\0b\x83\x5C", 5));
    std::vector<uint8_t> bytes = ReadWholeFile(path_);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("a\0b\x83\x5C", 5));
    try {
        ReadWholeFile(dir_ + "/missing.bin");
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find(dir_ + "/missing.bin"), std::string::npos);
        EXPECT_NE(e.Message().find("No such file"), std::string::npos);
    }
    EXPECT_THROW(ReadWholeFile(dir_), EFOpenError);
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_TRUE(FileExists(path_));
}

// Whatever size the file claims, the bytes it holds.
TEST_F(FilesTest, ReadWholeFileTakesWhatTheFileHolds) {
    std::string large((5 << 20) + 3, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4093);
    Put("", dir_ + "/empty");
    Put(large, dir_ + "/large");
    struct Row {
        const char* name;
        std::string path;
        std::function<bool(const std::string&)> holds;
    } rows[] = {
        {"empty", dir_ + "/empty", [](const std::string& b) { return b.empty(); }},
        {"large, in huge pages where there are", dir_ + "/large", [&](const std::string& b) { return b == large; }},
        {"says 0 bytes, holds more", "/proc/self/status", [](const std::string& b) { return b.rfind("Name:", 0) == 0; }},
        {"says 4096 bytes, holds fewer", "/sys/devices/system/cpu/online",
         [](const std::string& b) { return !b.empty() && b.size() < 4096 && b.back() == '\n'; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (access(r.path.c_str(), R_OK) != 0) continue;  // no /proc or /sys here
        std::vector<uint8_t> bytes = ReadWholeFile(r.path);
        EXPECT_TRUE(r.holds(std::string(bytes.begin(), bytes.end()))) << bytes.size() << " bytes";
    }
}

// A file beyond the limit is refused before any of it is held, by every
// reader that takes files whole: a dictionary, a word list, a picture. One
// of exactly the limit is read, as the concatenator may make it.
TEST_F(FilesTest, AFileBeyondTheLimitIsRefusedByEveryWholeFileReader) {
    const std::string big = dir_ + "/big.bmp";
    Put("BM", big);
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kWholeFileLimit)), 0);  // a hole: no disk taken
    EXPECT_EQ(ReadWholeFile(big).size(), kWholeFileLimit);
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kWholeFileLimit + 1)), 0);
    struct Row {
        const char* reader;
        std::function<void()> read;
    } rows[] = {
        {"ReadWholeFile", [&] { ReadWholeFile(big); }},
        {"TMemoryStream", [&] { TMemoryStream().LoadFromFile(big); }},
        {"TStrings", [&] { TStrings().LoadFromFile(big); }},
        {"TPicture", [&] { TPicture().LoadFromFile(big); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reader);
        try {
            r.read();
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), J("ファイル ") + big + J(" を読み込めません (256 MiB を超えています)"));
        }
    }
}

TEST_F(FilesTest, WriteFileAtomicallyReplacesAndKeepsPermissions) {
    Put("old content that is longer");
    chmod(path_.c_str(), 0640);
    const std::string now = "new";
    WriteFileAtomically(path_, reinterpret_cast<const uint8_t*>(now.data()), now.size());
    EXPECT_EQ(Get(), "new");
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesInDir(), 1);  // no temporary file left behind

    WriteFileAtomically(dir_ + "/fresh.bin", nullptr, 0);
    EXPECT_TRUE(FileExists(dir_ + "/fresh.bin"));
    EXPECT_EQ(Get(dir_ + "/fresh.bin"), "");
}

TEST_F(FilesTest, WriteFileAtomicallyFailuresKeepTheOldFile) {
    Put("old");
    const uint8_t bytes[] = {'n', 'e', 'w'};
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // returns the target
    } cases[] = {
        {"folder missing", [&] { return dir_ + "/no/such/file.bin"; }},
        {"target is a non-empty folder",
         [&] {
             mkdir((dir_ + "/sub").c_str(), 0755);
             Put("inside", dir_ + "/sub/f");
             return dir_ + "/sub";
         }},
        {"target read-only",
         [&] {
             chmod(path_.c_str(), 0444);
             return path_;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target = c.prepare();
        int before = EntriesInDir();
        EXPECT_ANY_THROW(WriteFileAtomically(target, bytes, sizeof bytes));
        EXPECT_EQ(EntriesInDir(), before);
    }
    EXPECT_EQ(Get(), "old");
    EXPECT_EQ(Get(dir_ + "/sub/f"), "inside");
}

// Runs body in a child: its exit code, or 128 + the signal that ended it.
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
// Root writes into any folder: in the child, permission bits count again.
void DropFileOverrides() {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (syscall(SYS_capget, &head, caps) != 0) return;
    caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    syscall(SYS_capset, &head, caps);
}
// 0 saved, 1 EFOpenError, 2 EInOutError.
int SaveResult(const std::string& path, const std::string& bytes) {
    try {
        WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return 0;
    } catch (const EFOpenError&) {
        return 1;
    } catch (const EInOutError&) {
        return 2;
    }
}

// The folder may not be written, the file in it may: the save writes the
// file itself. Tests may run as root, for whom permission bits stop
// nothing, so each save runs in a child that gives up root's overrides.
TEST_F(FilesTest, SaveIntoAFolderThatCannotBeWritten) {
    const std::string big(2000, 'n');
    struct Case {
        const char* name;
        const char* old;  // nullptr: no file yet
        mode_t mode;
        std::string saved;
        long sizeLimit;  // RLIMIT_FSIZE of the child, 0 for none
        int result;
        std::string after;
    } cases[] = {
        {"over a longer file", "old content that is longer", 0640, "new", 0, 0, "new"},
        {"over a shorter file", "old", 0600, big, 0, 0, big},
        {"emptied", "old", 0644, "", 0, 0, ""},
        {"no file to write over", nullptr, 0, "new", 0, 1, ""},
        {"read-only file", "old", 0444, "new", 0, 1, "old"},
        {"no room: the old content stays", "old", 0644, big, 1000, 2, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = dir_ + "/locked";
        std::system(("chmod -R u+w '" + folder + "' 2>/dev/null; rm -rf '" + folder + "'").c_str());
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        std::string target = folder + "/vrndic.bin";
        if (c.old) {
            Put(c.old, target);
            chmod(target.c_str(), c.mode);
        }
        chmod(folder.c_str(), 0555);
        int result = InChild([&] {
            DropFileOverrides();
            if (mkdir((folder + "/probe").c_str(), 0700) == 0) return 9;  // still allowed to write the folder
            if (c.sizeLimit) {
                signal(SIGXFSZ, SIG_IGN);
                rlimit lim{static_cast<rlim_t>(c.sizeLimit), static_cast<rlim_t>(c.sizeLimit)};
                setrlimit(RLIMIT_FSIZE, &lim);
            }
            return SaveResult(target, c.saved);
        });
        if (result == 9) GTEST_SKIP() << "cannot make a folder unwritable here";
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Get(target), c.after);
        struct stat st {};
        if (c.old) {
            ASSERT_EQ(stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode) << "the file itself was written";
        } else {
            EXPECT_FALSE(FileExists(target));
        }
    }
}

// A save killed midway: where the file system offers unnamed temp files
// nothing of it stays; else its named temp file stays behind, and the next
// save of the same target takes it over. Either way the old file is whole
// and a replaced file keeps its mode.
TEST_F(FilesTest, ASaveKilledMidwayLeavesNothingForGood) {
    const std::string big(2000, 'n');
    struct Row {
        const char* name;
        bool namedOnly;
        int leftBehind;  // entries beside the target after the kill
    } rows[] = {{"unnamed temp file", false, 0}, {"named temp file", true, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (!r.namedOnly) {
            int probe = ::open(dir_.c_str(), O_TMPFILE | O_RDWR, 0600);
            if (probe < 0) {
                std::cout << "no unnamed temp files in " << dir_ << ": " << strerror(errno) << "\n";
                continue;
            }
            close(probe);
        }
        vtest::UseNamedTempFilesOnly(r.namedOnly);
        Put("old");
        chmod(path_.c_str(), 0640);
        int result = InChild([&] {
            rlimit lim{1000, 1000};  // the write of the new file is killed at 1000 bytes
            setrlimit(RLIMIT_FSIZE, &lim);
            return SaveResult(path_, big);
        });
        ASSERT_EQ(result, 128 + SIGXFSZ);
        EXPECT_EQ(Get(), "old");
        EXPECT_EQ(EntriesInDir(), 1 + r.leftBehind);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(SaveResult(path_, big), 0);
            EXPECT_EQ(Get(), big);
            EXPECT_EQ(EntriesInDir(), 1);
            struct stat st {};
            ASSERT_EQ(stat(path_.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(st.st_uid, geteuid());
        }
        vtest::UseNamedTempFilesOnly(false);
    }
}

TEST_F(FilesTest, ReadOnlyAttribute) {
    Put("x");
    EXPECT_EQ(GetFileAttributesA(path_), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(dir_), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA(dir_ + "/missing"), INVALID_FILE_ATTRIBUTES);
    chmod(path_.c_str(), 0444);
    EXPECT_EQ(GetFileAttributesA(path_), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(crt::sopen(path_, crt::ReadWrite, crt::DenyReadWrite), -1);  // even for root
    EXPECT_EQ(crt::creat(path_), -1);
    int h = crt::sopen(path_, crt::ReadOnly, crt::DenyNone);
    ASSERT_GT(h, 0);
    char c = 0;
    EXPECT_EQ(crt::read(h, &c, 1), 1);
    EXPECT_EQ(crt::write(h, "y", 1), -1);
    crt::close(h);
    EXPECT_EQ(Get(), "x");
}

TEST_F(FilesTest, LowLevelReadWriteSeekAndCreate) {
    EXPECT_EQ(crt::sopen(path_, crt::ReadWrite, crt::DenyReadWrite), -1);  // must exist
    int h = crt::creat(path_);
    ASSERT_GT(h, 0);
    crt::close(h);
    h = crt::sopen(path_, crt::ReadWrite, crt::DenyReadWrite);
    ASSERT_GT(h, 0);
    EXPECT_EQ(crt::write(h, "abcdef", 6), 6);
    EXPECT_EQ(crt::lseek(h, 0, SEEK_SET), 0);
    char buf[10] = {};
    EXPECT_EQ(crt::read(h, buf, 10), 6);  // short only at the end of the file
    EXPECT_EQ(std::string(buf), "abcdef");
    EXPECT_EQ(crt::close(h), 0);

    h = crt::creat(path_);  // empties an existing file
    ASSERT_GT(h, 0);
    crt::close(h);
    EXPECT_EQ(Get(), "");
    EXPECT_EQ(crt::sopen(dir_, crt::ReadOnly, crt::DenyNone), -1);  // folders are no files
}

// Only a missing name is created; an existing file, empty or not, held or
// not, is never opened or emptied by it.
TEST_F(FilesTest, CreateNewNeverTouchesAnExistingFile) {
    int h = crt::creatnew(path_);
    ASSERT_GT(h, 0);
    EXPECT_EQ(crt::write(h, "abc", 3), 3);
    EXPECT_EQ(crt::commit(h), 0);
    crt::close(h);
    EXPECT_EQ(Get(), "abc");
    EXPECT_EQ(crt::creatnew(path_), -1);
    EXPECT_EQ(errno, EEXIST);
    Put("");
    EXPECT_EQ(crt::creatnew(path_), -1);
    EXPECT_EQ(crt::creatnew(dir_), -1);  // a folder of that name
    EXPECT_EQ(crt::creatnew(dir_ + "/missing/x"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(crt::commit(12345), -1);
    EXPECT_EQ(SysErrorMessage(ENOENT), "No such file or directory");
}

// The first open is held while the second is tried, in one process: the
// locks belong to the open, so this is the same rule as between processes.
struct ShareRow {
    const char* name;
    crt::OpenAccess firstAccess;
    crt::ShareMode firstShare;
    crt::OpenAccess secondAccess;
    crt::ShareMode secondShare;
    bool secondOpens;
};
class Sharing : public FilesTest, public testing::WithParamInterface<ShareRow> {};

TEST_P(Sharing, SecondOpen) {
    const ShareRow& r = GetParam();
    Put("data");
    int first = crt::sopen(path_, r.firstAccess, r.firstShare);
    ASSERT_GT(first, 0);
    int second = crt::sopen(path_, r.secondAccess, r.secondShare);
    EXPECT_EQ(second > 0, r.secondOpens);
    if (second > 0) crt::close(second);
    crt::close(first);
    int again = crt::sopen(path_, r.secondAccess, r.secondShare);
    EXPECT_GT(again, 0);  // free once the first is closed
    crt::close(again);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sharing,
    testing::Values(ShareRow{"exclusive_blocks_reader", crt::ReadWrite, crt::DenyReadWrite, crt::ReadOnly, crt::DenyNone, false},
                    ShareRow{"exclusive_blocks_exclusive", crt::ReadWrite, crt::DenyReadWrite, crt::ReadWrite, crt::DenyReadWrite, false},
                    ShareRow{"reader_blocks_exclusive", crt::ReadOnly, crt::DenyNone, crt::ReadWrite, crt::DenyReadWrite, false},
                    ShareRow{"readers_share", crt::ReadOnly, crt::DenyNone, crt::ReadOnly, crt::DenyNone, true},
                    ShareRow{"deny_write_shares_reading", crt::ReadOnly, crt::DenyWrite, crt::ReadOnly, crt::DenyNone, true}),
    [](const testing::TestParamInfo<ShareRow>& i) { return std::string(i.param.name); });

// Runs body in a child process that holds what it opened until the parent
// lets it go. Returns the child's pid; the parent writes to *release.
pid_t HoldInChild(const std::function<bool()>& body, int* release) {
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        close(go[1]);
        char ok = body() ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        char c;
        (void)!read(go[0], &c, 1);
        _exit(0);
    }
    close(ready[1]);
    close(go[0]);
    char ok = 'n';
    if (read(ready[0], &ok, 1) != 1 || ok != 'y') ok = 'n';
    close(ready[0]);
    *release = go[1];
    return ok == 'y' ? pid : -pid;
}
void LetGo(pid_t pid, int release) {
    close(release);
    int status = 0;
    waitpid(pid < 0 ? -pid : pid, &status, 0);
}

// The temp name is predictable, so whatever lies under it is never written
// through, and one that a running save holds makes another save wait its
// turn: with the unnamed temp file as with the named one.
TEST_F(FilesTest, WhateverHoldsTheTempNameIsNotWrittenThrough) {
    const std::string target = dir_ + "/new.bin", temp = dir_ + "/.new.bin.vrn-tmp", victim = dir_ + "/victim";
    for (bool namedOnly : {false, true}) {
        SCOPED_TRACE(namedOnly ? "named temp file" : "unnamed temp file where there are");
        vtest::UseNamedTempFilesOnly(namedOnly);
        struct Case {
            const char* name;
            std::function<void()> plant;
            int result;
        } cases[] = {
            {"stale file", [&] { Put("stale junk that is longer", temp); }, 0},
            {"link to another file", [&] { ASSERT_EQ(symlink(victim.c_str(), temp.c_str()), 0); }, 0},
            {"FIFO", [&] { ASSERT_EQ(mkfifo(temp.c_str(), 0600), 0); }, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            unlink(target.c_str());
            Put("precious", victim);
            c.plant();
            EXPECT_EQ(SaveResult(target, "new"), c.result);
            EXPECT_EQ(Get(target), "new");
            EXPECT_EQ(Get(victim), "precious");
            struct stat st {};
            EXPECT_NE(lstat(temp.c_str(), &st), 0) << "nothing left under the temp name";
        }

        // A save that is running holds its temp file: a second save of the
        // same new file is refused and leaves both alone.
        unlink(target.c_str());
        int release = -1;
        pid_t child = HoldInChild(
            [&] {
                int fd = ::open(temp.c_str(), O_RDWR | O_CREAT, 0600);
                return fd >= 0 && write(fd, "half", 4) == 4 && flock(fd, LOCK_EX) == 0;
            },
            &release);
        ASSERT_GT(child, 0);
        try {
            WriteFileAtomically(target, reinterpret_cast<const uint8_t*>("new"), 3);
            ADD_FAILURE() << "saved over a running save";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find(J("他のプログラムが使用中です")), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(FileExists(target));
        EXPECT_EQ(Get(temp), "half");
        LetGo(child, release);
        EXPECT_EQ(SaveResult(target, "new"), 0);
        EXPECT_EQ(Get(target), "new");
    }
    vtest::UseNamedTempFilesOnly(false);
}

TEST_F(FilesTest, AnotherProcessHoldingTheFileDeniesEveryOpenPath) {
    Put("precious");
    int release = -1;
    pid_t child = HoldInChild([&] { return crt::sopen(path_, crt::ReadWrite, crt::DenyReadWrite) > 0; }, &release);
    ASSERT_GT(child, 0);

    EXPECT_EQ(crt::sopen(path_, crt::ReadWrite, crt::DenyReadWrite), -1);
    EXPECT_EQ(crt::sopen(path_, crt::ReadOnly, crt::DenyNone), -1);
    EXPECT_EQ(crt::creat(path_), -1);
    const uint8_t x = 'x';
    // Said as a file in use, not as a permission the user lacks.
    for (const auto& open : std::vector<std::function<void()>>{[&] { ReadWholeFile(path_); },
                                                               [&] { WriteFileAtomically(path_, &x, 1); }}) {
        try {
            open();
            ADD_FAILURE() << "opened past the holder";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find(J("他のプログラムが使用中です")), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().find("Permission denied"), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(Get(), "precious");  // nothing truncated or replaced

    LetGo(child, release);
    int h = crt::sopen(path_, crt::ReadWrite, crt::DenyReadWrite);
    EXPECT_GT(h, 0);
    crt::close(h);
}

// A path holding a NUL byte names no file, not the file its part before
// the NUL names: every call refuses it as missing and touches nothing.
TEST_F(FilesTest, APathHoldingANulNamesNoFile) {
    Put("precious", dir_ + "/victim");
    mkdir((dir_ + "/folder").c_str(), 0755);
    const uint8_t x = 'x';
    for (const std::string& path : {dir_ + "/victim" + std::string(1, '\0') + "/sub",
                                    dir_ + "/victim" + std::string(1, '\0') + ".bin",
                                    dir_ + "/folder/" + std::string(1, '\0'), std::string(1, '\0')}) {
        SCOPED_TRACE(testing::PrintToString(path));
        EXPECT_FALSE(FileExists(path));
        EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
        try {
            ReadWholeFile(path);
            ADD_FAILURE() << "read";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find("No such file"), std::string::npos) << e.Message();
        }
        EXPECT_THROW(WriteFileAtomically(path, &x, 1), EFOpenError);
        EXPECT_EQ(crt::sopen(path, crt::ReadWrite, crt::DenyReadWrite), -1);
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(crt::sopen(path, crt::ReadOnly, crt::DenyNone), -1);
        EXPECT_EQ(crt::creat(path), -1);
        EXPECT_EQ(crt::creatnew(path), -1);
        EXPECT_EQ(errno, ENOENT);
        int h = crt::sopen(dir_ + "/victim", crt::ReadOnly, crt::DenyNone);
        EXPECT_EQ(crt::WhatPathNames(h, path), crt::NoFile);
        crt::close(h);
    }
    EXPECT_EQ(Get(dir_ + "/victim"), "precious");
    EXPECT_EQ(EntriesInDir(), 2);  // the victim and the folder, nothing made
}

// A name as the system gives it, and the path of ours that it becomes.
struct SystemNameRow {
    const char* name;
    std::string system, ours;
    bool held;  // CP932 holds it: the path of ours names the same file
};
void PrintTo(const SystemNameRow& r, std::ostream* os) { *os << r.name; }
class SystemNames : public testing::TestWithParam<SystemNameRow> {};

TEST_P(SystemNames, ComeBackAsOurTextAndGoOutAsTheyCame) {
    const SystemNameRow& r = GetParam();
    EXPECT_EQ(PathFromSystem(r.system), r.ours);
    std::string back = "untouched";
    if (r.held) {
        EXPECT_EQ(SystemPath(r.ours, back), 0);
        EXPECT_EQ(back, r.system);
    } else {
        EXPECT_EQ(SystemPath(r.ours, back), kPathNotCp932);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemNames,
    testing::Values(SystemNameRow{"ascii", "/opt/a b\\c~$'.bin", "/opt/a b\\c~$'.bin", true},
                    SystemNameRow{"kana_and_kanji", "/home/u/デスクトップ/かな辞書.bin", J("/home/u/デスクトップ/かな辞書.bin"), true},
                    SystemNameRow{"second_byte_like_a_backslash", "/ソフト/表.bin", J("/ソフト/表.bin"), true},
                    SystemNameRow{"half_width_kana", "/ﾃﾞｰﾀ/ｱ", J("/ﾃﾞｰﾀ/ｱ"), true},
                    SystemNameRow{"hangul", "/d/한국.bin", "/d/\xFF\xFF.bin", false},
                    SystemNameRow{"emoji", "/d/😀/x", "/d/\xFF/x", false},
                    // Their codes stand for U+FF5E and the backslash.
                    SystemNameRow{"wave_dash", "/d/〜.bin", "/d/\xFF.bin", false},
                    SystemNameRow{"yen_sign", "/d/¥", "/d/\xFF", false},
                    SystemNameRow{"latin1_bytes", "/d/caf\xE9.txt", "/d/caf\xFF.txt", false},
                    SystemNameRow{"cut_utf8", "/d/\xE3\x81.bin", "/d/\xFF.bin", false}),
    [](const testing::TestParamInfo<SystemNameRow>& i) { return std::string(i.param.name); });

TEST(OurPaths, ThatAreNoCp932NameNoFile) {
    std::string system;
    for (const std::string& path : {std::string("/d/\x82"), std::string("/d/\x85\x40.bin"), std::string("/d/\xFF")})
        EXPECT_EQ(SystemPath(path, system), kPathNotCp932) << testing::PrintToString(path);
    EXPECT_EQ(SystemPath(std::string("/d/\0x", 5), system), ENOENT);
}

// Every call that takes a path reaches the file by its UTF-8 name.
TEST_F(FilesTest, AKanaPathNamesTheFileOfItsUtf8Name) {
    const std::string folder = dir_ + "/データ", file = folder + "/かな辞書.bin";
    const std::string ours = dir_ + J("/データ/かな辞書.bin");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const uint8_t dic[] = {'d', 'i', 'c'};
    WriteFileAtomically(ours, dic, 3);
    EXPECT_EQ(Get(file), "dic");
    EXPECT_EQ(EntriesInDir(), 1);  // the folder, and no other
    std::vector<uint8_t> read = ReadWholeFile(ours);
    EXPECT_EQ(std::string(read.begin(), read.end()), "dic");
    EXPECT_TRUE(FileExists(ours));
    EXPECT_EQ(GetFileAttributesA(dir_ + J("/データ")), FILE_ATTRIBUTE_DIRECTORY);
    chmod(file.c_str(), 0444);
    EXPECT_TRUE(IsReadOnlyFile(ours));
    chmod(file.c_str(), 0644);

    // Held with sharing denied by its path of ours: the lock is on that file.
    int h = crt::sopen(ours, crt::ReadWrite, crt::DenyReadWrite);
    ASSERT_GT(h, 0);
    EXPECT_EQ(crt::WhatPathNames(h, ours), crt::TheOpenFile);
    EXPECT_EQ(crt::sopen(ours, crt::ReadOnly, crt::DenyNone), -1);
    int other = ::open(file.c_str(), O_RDONLY);
    EXPECT_EQ(flock(other, LOCK_SH | LOCK_NB), -1);
    ::close(other);
    EXPECT_EQ(crt::creatnew(ours), -1);
    EXPECT_EQ(errno, EEXIST);
    crt::close(h);

    const std::string made = dir_ + J("/データ/新規.dat");
    h = crt::creatnew(made);
    ASSERT_GT(h, 0);
    crt::close(h);
    EXPECT_EQ(access((folder + "/新規.dat").c_str(), F_OK), 0);
    h = crt::creat(made);
    ASSERT_GT(h, 0);
    crt::close(h);
    EXPECT_EQ(PathFromSystem(file), ours);
}

// A name that comes back with the mark names no file: not the one it came
// from, nor one whose name differs only where CP932 cannot tell (U+301C and
// U+FF5E, the yen sign and the backslash), nor "?".
TEST_F(FilesTest, ANameThatCp932CannotHoldIsRefusedWithItsReason) {
    const std::vector<std::string> names = {"한", "〜", "～", "¥", "\\", "?"};
    for (const std::string& n : names) Put(n, dir_ + "/" + n + ".bin");
    const std::string reason = J("名前にShift_JISで表せない文字があります");
    const uint8_t x = 'x';
    for (const char* from : {"한", "〜", "¥"}) {
        SCOPED_TRACE(from);
        const std::string ours = PathFromSystem(dir_ + "/" + from + ".bin");
        ASSERT_EQ(ours, dir_ + "/\xFF.bin");
        try {
            ReadWholeFile(ours);
            ADD_FAILURE() << "read";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), J("ファイル ") + ours + J(" を開けません") + " (" + reason + ")");
        }
        try {
            WriteFileAtomically(ours, &x, 1);
            ADD_FAILURE() << "written";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), J("ファイル ") + ours + J(" を開けません") + " (" + reason + ")");
        }
        EXPECT_FALSE(FileExists(ours));
        EXPECT_EQ(GetFileAttributesA(ours), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(crt::sopen(ours, crt::ReadWrite, crt::DenyReadWrite), -1);
        EXPECT_EQ(SysErrorMessage(errno), reason);
        EXPECT_EQ(crt::sopen(ours, crt::ReadOnly, crt::DenyNone), -1);
        EXPECT_EQ(crt::creat(ours), -1);
        EXPECT_EQ(crt::creatnew(ours), -1);
        EXPECT_EQ(errno, kPathNotCp932);
    }
    for (const std::string& n : names) EXPECT_EQ(Get(dir_ + "/" + n + ".bin"), n);
    EXPECT_EQ(EntriesInDir(), static_cast<int>(names.size()));
}

// Links are followed for writing only when they are ours or belong to the
// owner of their folder, as the kernel's protected_symlinks would have it,
// whatever it is set to (and also in a folder that is only group-writable,
// where the kernel follows any link). Another user's link needs root to
// make; without root only our own links are tried.
struct LinkRow {
    const char* name;
    uid_t linkOwner, folderOwner;  // kOther for another user, else our own uid
    mode_t folderMode;
    bool followed;
    bool folderLink;  // the link names the folder on the way, not the file
};
constexpr uid_t kUs = static_cast<uid_t>(-2), kOther = static_cast<uid_t>(-3);
class LinksByTheRule : public FilesTest, public testing::WithParamInterface<LinkRow> {};

TEST_P(LinksByTheRule, WritesGoThroughOnlyTheLinksWeMayFollow) {
    const LinkRow& r = GetParam();
    const uid_t other = geteuid() == 65534 ? 65533 : 65534;
    auto who = [&](uid_t u) { return u == kOther ? other : geteuid(); };
    const std::string shared = dir_ + "/shared", target = dir_ + "/mine/vrnqx32.dat";
    ASSERT_EQ(mkdir((dir_ + "/mine").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), r.folderMode), 0);
    const std::string link = r.folderLink ? shared + "/data" : shared + "/vrnqx32.dat";
    const std::string path = r.folderLink ? link + "/vrnqx32.dat" : link;
    ASSERT_EQ(symlink(r.folderLink ? (dir_ + "/mine").c_str() : target.c_str(), link.c_str()), 0);
    if ((who(r.linkOwner) != geteuid() && lchown(link.c_str(), who(r.linkOwner), static_cast<gid_t>(-1)) != 0) ||
        (who(r.folderOwner) != geteuid() && chown(shared.c_str(), who(r.folderOwner), static_cast<gid_t>(-1)) != 0))
        GTEST_SKIP() << "another user's link or folder needs root to make";

    const std::string before = "precious";  // as long as what is written
    struct Op {
        const char* name;
        std::function<bool()> write;  // false: refused
    } ops[] = {
        {"replace", [&] { return SaveResult(path, "replaced") == 0; }},
        {"open read-write",
         [&] {
             int h = crt::sopen(path, crt::ReadWrite, crt::DenyReadWrite);
             bool ok = h > 0 && crt::write(h, "replaced", 8) == 8 && crt::lseek(h, 0, SEEK_SET) == 0;
             if (h > 0) crt::close(h);
             return ok;
         }},
        {"create over", [&] {
             int h = crt::creat(path);
             bool ok = h > 0 && crt::write(h, "replaced", 8) == 8;
             if (h > 0) crt::close(h);
             return ok;
         }},
        {"open read-only", [&] {
             int h = crt::sopen(path, crt::ReadOnly, crt::DenyNone);
             if (h > 0) crt::close(h);
             return h > 0;
         }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        Put(before, target);
        const bool wrote = op.write();
        EXPECT_EQ(wrote, r.followed);
        const bool writes = std::string(op.name) != "open read-only";
        EXPECT_EQ(Get(target), writes && r.followed ? "replaced" : before);
        struct stat st {};
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself stays";
    }
    // A missing file is made where a link we may follow leads, and never
    // through one we may not.
    unlink(target.c_str());
    int h = crt::creatnew(path);
    EXPECT_EQ(h > 0, r.followed);
    if (h > 0) crt::close(h);
    EXPECT_EQ(FileExists(target), r.followed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinksByTheRule,
    testing::Values(LinkRow{"own_link_in_a_shared_sticky_folder", kUs, kUs, 01777, true, false},
                    LinkRow{"own_link_to_a_folder", kUs, kUs, 01777, true, true},
                    LinkRow{"foreign_link_in_a_shared_sticky_folder", kOther, kUs, 01777, false, false},
                    LinkRow{"foreign_link_in_a_group_writable_folder", kOther, kUs, 0775, false, false},
                    LinkRow{"foreign_link_to_a_folder", kOther, kUs, 01777, false, true},
                    LinkRow{"link_of_the_folders_owner", kOther, kOther, 0755, true, false}),
    [](const testing::TestParamInfo<LinkRow>& i) { return std::string(i.param.name); });

// What an open file's name leads to now.
TEST_F(FilesTest, WhatThePathOfAnOpenFileNamesNow) {
    struct Row {
        const char* name;
        std::function<void()> change;
        crt::PathNow now;
    } rows[] = {
        {"unchanged", [] {}, crt::TheOpenFile},
        {"removed", [&] { unlink(path_.c_str()); }, crt::NoFile},
        {"another file renamed over it",
         [&] {
             Put("other", dir_ + "/other");
             rename((dir_ + "/other").c_str(), path_.c_str());
         },
         crt::SomethingElse},
        {"a folder in its place",
         [&] {
             unlink(path_.c_str());
             mkdir(path_.c_str(), 0755);
         },
         crt::SomethingElse},
        {"its folder removed",
         [&] { std::system(("rm -rf '" + dir_ + "/sub'").c_str()); }, crt::NoFile},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        mkdir((dir_ + "/sub").c_str(), 0755);
        Put("records");
        Put("records", dir_ + "/sub/f");
        const bool inSub = std::string(r.name) == "its folder removed";
        const std::string path = inSub ? dir_ + "/sub/f" : path_;
        int h = crt::sopen(path, crt::ReadWrite, crt::DenyReadWrite);
        ASSERT_GT(h, 0);
        r.change();
        EXPECT_EQ(crt::WhatPathNames(h, path), r.now);
        crt::close(h);
        std::system(("rm -rf '" + path_ + "'").c_str());
    }
    // Reached through our own link, it is still the open file.
    Put("records");
    ASSERT_EQ(symlink(path_.c_str(), (dir_ + "/link").c_str()), 0);
    int h = crt::sopen(dir_ + "/link", crt::ReadWrite, crt::DenyReadWrite);
    ASSERT_GT(h, 0);
    EXPECT_EQ(crt::WhatPathNames(h, dir_ + "/link"), crt::TheOpenFile);
    crt::close(h);
}

// A read waits for another opener's lock for as long as it is told to, on
// the program's clock: a frozen clock is moved on instead of waited for.
TEST_F(FilesTest, AReadWaitsForALockHeldByAnother) {
    Put("settings");
    int holder = ::open(path_.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);  // the lock is the open's, so this holds against ourselves

    vclock::Freeze(5000, 0);
    try {
        ReadWholeFile(path_, 1000);
        ADD_FAILURE() << "read past the lock";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find(J("他のプログラムが使用中です")), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("Permission denied"), std::string::npos) << e.Message();
    }
    EXPECT_GE(vclock::TickCount(), 6000u);
    EXPECT_LT(vclock::TickCount(), 6100u);
    vclock::Unfreeze();

    // Let go within the wait: the read gets the file.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        close(holder);
    });
    std::string got;
    try {
        std::vector<uint8_t> bytes = ReadWholeFile(path_, 1000);
        got.assign(bytes.begin(), bytes.end());
    } catch (const EFOpenError& e) {
        got = e.Message();
    }
    letGo.join();
    EXPECT_EQ(got, "settings");
}

class MutexGuard : public FilesTest {
protected:
    vtest::ScopedEnv runtime_{"XDG_RUNTIME_DIR", dir_};
    // CreateMutexA in a child: 0 = created, 1 = already exists, 2 = no handle.
    int TryInChild(const char* name) {
        pid_t pid = fork();
        if (pid == 0) {
            HANDLE h = CreateMutexA(nullptr, true, name);
            _exit(!h ? 2 : GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
    }
};

TEST_F(MutexGuard, SecondHolderIsToldAndTheNameFreesWithTheHandleOrTheProcess) {
    HANDLE h = CreateMutexA(nullptr, true, "vrndiccat");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(TryInChild("vrndiccat"), 1);
    EXPECT_EQ(TryInChild("other"), 0);
    EXPECT_TRUE(ReleaseMutex(h));
    EXPECT_EQ(TryInChild("vrndiccat"), 1);  // released, but the handle keeps the name
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(TryInChild("vrndiccat"), 0);

    // A holder that dies without closing frees the name.
    pid_t pid = fork();
    if (pid == 0) {
        CreateMutexA(nullptr, true, "vrndiccat");
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
    h = CreateMutexA(nullptr, true, "vrndiccat");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(h);
}

// The lock files lie in a folder only we can write: the runtime folder when
// it is ours with mode 0700, else vrn-UID in the temp folder, made private by
// us. One that another user made, or may write, gives no guard at all.
TEST_F(MutexGuard, TheLockFolderIsOursAlone) {
    const std::string run = dir_ + "/run", tmp = dir_ + "/tmp", own = tmp + "/vrn-" + std::to_string(geteuid());
    const uid_t other = geteuid() == 65534 ? 65533 : 65534;
    enum Where { Runtime, OwnFolder, Nowhere };
    struct Row {
        const char* name;
        std::function<bool()> prepare;  // false: cannot be made here
        bool runtimeSet;
        Where lock;
    } rows[] = {
        {"private runtime folder", [&] { return mkdir(run.c_str(), 0700) == 0; }, true, Runtime},
        {"no runtime folder", [&] { return true; }, false, OwnFolder},
        {"runtime folder others may read", [&] { return mkdir(run.c_str(), 0755) == 0; }, true, OwnFolder},
        {"runtime folder of another user",
         [&] { return mkdir(run.c_str(), 0700) == 0 && chown(run.c_str(), other, other) == 0; }, true, OwnFolder},
        {"own folder already there", [&] { return mkdir(own.c_str(), 0700) == 0; }, false, OwnFolder},
        {"own folder made by another user",
         [&] { return mkdir(own.c_str(), 0700) == 0 && chown(own.c_str(), other, other) == 0; }, false, Nowhere},
        {"own folder others may write",
         [&] { return mkdir(own.c_str(), 0700) == 0 && chmod(own.c_str(), 0777) == 0; }, false, Nowhere},
        {"own folder is a link",
         [&] { return mkdir((dir_ + "/elsewhere").c_str(), 0700) == 0 && symlink("../elsewhere", own.c_str()) == 0; },
         false, Nowhere},
    };
    auto entries = [](const std::string& folder) {
        int n = 0;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
            closedir(d);
        }
        return n;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::system(("rm -rf '" + run + "' '" + tmp + "' '" + dir_ + "/elsewhere'").c_str());
        ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0);
        if (!r.prepare()) {
            ASSERT_NE(geteuid(), 0u) << "root can make every case";
            continue;  // another user's folder needs root
        }
        int made = InChild([&] {
            if (r.runtimeSet)
                setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
            setenv("TMPDIR", tmp.c_str(), 1);
            HANDLE h = CreateMutexA(nullptr, true, "vrndiccat");
            return h ? 0 : GetLastError() == 5 ? 1 : 2;
        });
        EXPECT_EQ(made, r.lock == Nowhere ? 1 : 0);
        EXPECT_EQ(entries(run), r.lock == Runtime ? 1 : 0);
        struct stat st {};
        if (r.lock == OwnFolder) {
            EXPECT_EQ(entries(own), 1);
            ASSERT_EQ(lstat(own.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else if (lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            EXPECT_EQ(entries(own), 0) << "nothing made in a folder that is not ours alone";
        }
        EXPECT_EQ(entries(dir_ + "/elsewhere"), 0);
    }
}

TEST_F(MutexGuard, NameCannotLeaveTheFolderAndNamesStayApart) {
    HANDLE a = CreateMutexA(nullptr, true, "../vrn-escape-probe");
    ASSERT_NE(a, nullptr);
    HANDLE b = CreateMutexA(nullptr, true, ".._vrn-escape-probe");  // would meet a cruder cleaning
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(EntriesInDir(), 2);  // both lock files inside the runtime folder
    EXPECT_EQ(access((dir_ + "/../vrn-escape-probe.lock").c_str(), F_OK), -1);
    CloseHandle(a);
    CloseHandle(b);
    EXPECT_FALSE(CloseHandle(a));  // a closed handle is no handle
}
}  // namespace
