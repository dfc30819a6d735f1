#include <gtest/gtest.h>

#include "dictionary/sample_check.h"

namespace {

// Every byte value, against the ranges the symbol set is meant to give.
TEST(IsInvalidChar, AllowedBytesOfEachKind) {
    for (int b = 0; b < 256; ++b) {
        const bool english = b >= 0x20 && b <= 0x7E && b != 0x60;
        const bool kana = b == 0x20 || (b >= 0xA1 && b <= 0xDF);
        EXPECT_EQ(dic::IsInvalidChar(static_cast<uint8_t>(b), dic::WordKind::English), english ? 0 : 1)
            << std::hex << b;
        EXPECT_EQ(dic::IsInvalidChar(static_cast<uint8_t>(b), dic::WordKind::Kana), kana ? 0 : 1)
            << std::hex << b;
    }
}

}  // namespace
