/*
 * Tests the version-resource calls against a path registered with RegisterVersionResource. A block
 * is sized, fetched into a buffer, then queried for its translation pair and for the FileVersion
 * string under that pair. QueryFileVersion chains these calls and returns "..." at the first one
 * that fails, so an unknown path and an unreadable block give the same text.
 */
#include "platform/version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Reads the version the way the trainer's create handler does.
std::string QueryFileVersion(const std::string& exe) {
    uint32_t handle = 0;
    uint32_t size = GetFileVersionInfoSizeA(exe, &handle);
    if (size == 0) return "...";
    std::vector<uint8_t> block(size);
    if (!GetFileVersionInfoA(exe, handle, size, block.data())) return "...";
    void* p = nullptr;
    unsigned len = 0;
    // Translation must hold at least one 4-byte pair, a 16-bit language followed by a 16-bit code
    // page.
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &p, &len) || len < 4) return "...";
    uint16_t lang, cp;
    // The value is copied rather than cast, since p points into a byte buffer that need not be
    // aligned for uint16_t.
    std::memcpy(&lang, p, 2);
    std::memcpy(&cp, static_cast<uint8_t*>(p) + 2, 2);
    char name[64];
    // With lang 0x0411 and cp 0x03A4 this builds \StringFileInfo\041103a4\FileVersion; %04x writes
    // lowercase hex, the spelling the lookup below expects.
    std::snprintf(name, sizeof name, "\\StringFileInfo\\%04x%04x\\FileVersion", lang, cp);
    if (!VerQueryValueA(block.data(), name, &p, &len)) return "...";
    return std::string(static_cast<const char*>(p));
}

TEST(Version, RegisteredBlockAnswersTranslationAndFileVersion) {
    RegisterVersionResource("/opt/vrn/vrnqx32", 0x0411, 0x03A4, "3.0.1.0");
    EXPECT_EQ(QueryFileVersion("/opt/vrn/vrnqx32"), "3.0.1.0");

    uint32_t size = GetFileVersionInfoSizeA("/opt/vrn/vrnqx32", nullptr);
    std::vector<uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoA("/opt/vrn/vrnqx32", 0, size, block.data()));
    void* p = nullptr;
    unsigned len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &p, &len));
    // One registered pair, so exactly 4 bytes.
    EXPECT_EQ(len, 4u);
    const auto* t = static_cast<const uint8_t*>(p);
    // The pair is stored low byte first.
    EXPECT_EQ(t[0] | t[1] << 8, 0x0411);
    EXPECT_EQ(t[2] | t[3] << 8, 0x03A4);
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\041103a4\\FileVersion", &p, &len));
    EXPECT_EQ(len, 8u);  // with the terminating zero

    // Only the registered language key answers; another key, another string name or the bare root
    // all fail.
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\FileVersion", &p, &len));
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\041103a4\\ProductName", &p, &len));
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\", &p, &len));
    EXPECT_FALSE(GetFileVersionInfoA("/opt/vrn/vrnqx32", 0, size - 1, block.data()));  // buffer too small
}

TEST(Version, UnregisteredPathHasNoBlock) {
    RegisterVersionResource("/opt/vrn/vrnqx32", 0x0411, 0x03A4, "3.0.1.0");
    uint32_t handle = 99;
    // An unregistered path reports a size of 0, so QueryFileVersion stops at its first step.
    EXPECT_EQ(GetFileVersionInfoSizeA("/opt/vrn/vrndictest", &handle), 0u);
    EXPECT_EQ(QueryFileVersion("/opt/vrn/vrndictest"), "...");
    std::vector<uint8_t> notABlock(64, 0);
    void* p = nullptr;
    unsigned len = 0;
    // A zero-filled buffer is not a block, so the query fails instead of finding a key.
    EXPECT_FALSE(VerQueryValueA(notABlock.data(), "\\VarFileInfo\\Translation", &p, &len));
}
}  // namespace
