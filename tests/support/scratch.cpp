/*
 * Gives each test its own folder under the temp folder, named from a prefix, the process id and
 * the running test. The folder is emptied at the start and removed at the end, even when parts
 * were made read-only. ScratchProgram places a program file in that folder and sets the test seams
 * to it with a frozen clock. ResetSeams and its destructor clear those seams again.
 */
#include "tests/support/scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing.h"

namespace fs = std::filesystem;

namespace vtest {
namespace {
// Outside a running test the answer is empty, so the folder is named by prefix and process alone.
// Anything other than letters, digits, '-' and '.' becomes '_'.
std::string RunningTestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return {};
    // Parameterized names hold '/': keep the folder one level deep.
    std::string name = std::string("-") + info->test_suite_name() + "." + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
    return name;
}

// A test may leave read-only parts behind; they go too.
void RemoveAll(const fs::path& dir) {
    // Every error lands in ec and is dropped, so removal never throws and a missing folder is no
    // failure.
    std::error_code ec;
    if (!fs::exists(dir, ec)) return;
    // Owner rights come back on the top folder first, or it could not be listed. Links are skipped
    // so permissions never change on what they lead to.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}
}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix)
    : dir_(fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + RunningTestName())) {
    // A folder of the same name left from an earlier run is cleared, so each test starts empty.
    RemoveAll(dir_);
    fs::create_directories(dir_);
    // Private, as a runtime folder must be: some tests use it as one.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
}
ScratchFolder::~ScratchFolder() { RemoveAll(dir_); }

std::string ScratchFolder::SubFolder(const std::string& name) const {
    fs::create_directories(dir_ / name);
    // Private like the folder itself: a runtime folder must be.
    fs::permissions(dir_ / name, fs::perms::owner_all, fs::perm_options::replace);
    return Path(name);
}
std::string ScratchFolder::Write(const std::string& name, std::string_view bytes) const {
    fs::path p = dir_ / name;
    // Missing parent folders of name are made first; an existing file is truncated.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}
std::string ScratchFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // The bytes are viewed as chars without a copy and handed to the string_view overload.
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
std::vector<uint8_t> ScratchFolder::Read(const std::string& name) const { return ReadWholeFile(Path(name)); }
std::string ScratchFolder::ReadText(const std::string& name) const {
    std::vector<uint8_t> b = Read(name);
    return std::string(b.begin(), b.end());
}

ScratchProgram::ScratchProgram(const std::string& exe, uint32_t startTick, std::time_t startSeconds)
    : ScratchFolder(fs::path(exe).filename().string()), exe_(Path(exe)), startTick_(startTick), startSeconds_(startSeconds) {
    // The program's own folder, such as prog, must exist for files beside the program to be
    // written.
    fs::create_directories(fs::path(exe_).parent_path());
    ResetSeams();
}
// Only the seams are reset here; the folder goes afterwards in the base destructor.
ScratchProgram::~ScratchProgram() { Reset(); }

void ScratchProgram::ResetSeams() {
    Reset();
    SetExeName(exe_);
    vclock::Freeze(startTick_, startSeconds_);
}

void ScratchProgram::SwitchTo(const std::string& exe) {
    // Only the program name changes; the clock is left as it is.
    exe_ = Path(exe);
    fs::create_directories(fs::path(exe_).parent_path());
    SetExeName(exe_);
}

}  // namespace vtest
