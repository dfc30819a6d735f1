/*
 * Keeps one in-memory version block per program path and serves it through the Windows version
 * calls. RegisterVersionResource builds the block into a map that the other three calls share.
 * GetFileVersionInfoSizeA reports the block's size, GetFileVersionInfoA copies it into the
 * caller's buffer, and VerQueryValueA reads fields from that copy. Registering the same path again
 * replaces its block.
 */
#include "platform/version.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {
constexpr size_t kHeader = 12;  // magic, size, language, code page

// A function-local static is built on first use, so registering does not depend on the order of
// static initialisation.
std::map<std::string, std::vector<uint8_t>>& Blocks() {
    static std::map<std::string, std::vector<uint8_t>> blocks;
    return blocks;
}

void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t GetU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Sub-block names compare without regard to the case of letters, as in
// Windows.
bool SameText(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return *a == *b;
}
}  // namespace

void RegisterVersionResource(const std::string& exePath, uint16_t language, uint16_t codePage,
                             const std::string& fileVersion) {
    // Cutting at the first zero byte leaves the stored copy with one terminator: "1.2\0x" is
    // stored as "1.2".
    std::string text = fileVersion.substr(0, fileVersion.find('\0'));
    std::vector<uint8_t> b(kHeader + text.size() + 1, 0);
    std::memcpy(b.data(), "VRNV", 4);
    uint32_t size = static_cast<uint32_t>(b.size());
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    PutU16(b, 8, language);
    PutU16(b, 10, codePage);
    std::memcpy(b.data() + kHeader, text.data(), text.size());
    Blocks()[exePath] = std::move(b);
}

uint32_t GetFileVersionInfoSizeA(const std::string& path, uint32_t* handle) {
    if (handle) *handle = 0;
    auto it = Blocks().find(path);
    return it == Blocks().end() ? 0 : static_cast<uint32_t>(it->second.size());
}

bool GetFileVersionInfoA(const std::string& path, uint32_t, uint32_t len, void* data) {
    auto it = Blocks().find(path);
    if (it == Blocks().end() || !data || len < it->second.size()) return false;
    std::memcpy(data, it->second.data(), it->second.size());
    return true;
}

bool VerQueryValueA(const void* block, const char* subBlock, void** buffer, unsigned* len) {
    if (!block || !subBlock || !buffer || !len) return false;
    auto* b = static_cast<const uint8_t*>(block);
    if (std::memcmp(b, "VRNV", 4) != 0) return false;
    uint32_t size = GetU32(b + 4);
    // The later strlen relies on this check that the declared size ends on a zero byte.
    if (size < kHeader + 1 || b[size - 1] != 0) return false;
    uint16_t language = GetU16(b + 8), codePage = GetU16(b + 10);
    if (SameText(subBlock, "\\VarFileInfo\\Translation")) {
        *buffer = const_cast<uint8_t*>(b + 8);
        *len = 4;
        return true;
    }
    char name[64];
    // The name is built from the block's own pair, so language 0x0411 with code page 0x04b0
    // expects "\StringFileInfo\041104b0\FileVersion".
    std::snprintf(name, sizeof name, "\\StringFileInfo\\%04x%04x\\FileVersion", language, codePage);
    if (SameText(subBlock, name)) {
        *buffer = const_cast<uint8_t*>(b + kHeader);
        *len = static_cast<unsigned>(std::strlen(reinterpret_cast<const char*>(b + kHeader)) + 1);
        return true;
    }
    return false;
}
