#pragma once
// Scratch folders for tests, and a program in one with a frozen clock.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vtest {

// A new, empty folder (mode 0700) for the length of a test, named after `prefix`, the
// process and the running test (so parallel runs do not meet), removed with
// everything in it at the end, read-only parts included.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    // A path in the folder (`name` may hold sub-folders).
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A sub-folder, made private (mode 0700) when missing; answers its path.
    std::string SubFolder(const std::string& name) const;
    // Writes a file in the folder, its sub-folders made as needed; answers its path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> Read(const std::string& name) const;
    std::string ReadText(const std::string& name) const;

private:
    std::filesystem::path dir_;
};

// A program run inside a test: the test seams start fresh (vtest::Reset),
// the program file lies in a scratch folder (`exe` names it there, e.g.
// "vrnqx32" or "prog/vrndiccat"), so its settings, data and dictionary
// files go there too, and the clock is frozen at the start given. At the
// end the seams are reset, the clock runs again and the folder goes.
// Destroy the program's forms first (a fixture's members and TearDown go
// before its base).
class ScratchProgram : public ScratchFolder {
public:
    static constexpr uint32_t kStartTick = 1000000;         // ms since boot
    static constexpr std::time_t kStartSeconds = 1765770000;  // 2025-12-15 03:40 UTC

    explicit ScratchProgram(const std::string& exe, uint32_t startTick = kStartTick,
                            std::time_t startSeconds = kStartSeconds);
    ~ScratchProgram();

    const std::string& Exe() const { return exe_; }
    // The seams afresh within a test (a table of cases run in one test):
    // Reset, then this program and the frozen clock at its start again.
    void ResetSeams();
    // Makes another program of the folder the running one (the tools of a
    // round trip share one folder).
    void SwitchTo(const std::string& exe);

private:
    std::string exe_;
    uint32_t startTick_;
    std::time_t startSeconds_;
};

}  // namespace vtest
