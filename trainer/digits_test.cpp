/*
 * Tests the digit writers inside templates with guard characters, so a wrong digit count, a missed
 * cap or a stray write outside the run shows. It also checks the key-rate text and the pixel grid
 * of the info images.
 */
#include "trainer/digits.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct DigitCase {
    const char* name;
    int width;
    int64_t value;
    const char* expected;
};

// Only widths 5, 3 and 10 call a writer; any other width returns the placeholders unchanged. The
// value is cast to each writer's own type, so 100000 reaches FormatDigits5 whole and is capped
// there.
std::string Write(int width, int64_t value) {
    // The run sits inside a template, between guard characters.
    std::string t = "<" + std::string(static_cast<size_t>(width), 'X') + ">";
    if (width == 5) FormatDigits5(&t[1], static_cast<int32_t>(value));
    if (width == 3) FormatDigits3(&t[1], static_cast<uint16_t>(value));
    if (width == 10) FormatDigits10(&t[1], static_cast<uint32_t>(value));
    return t;
}
}  // namespace

TEST(DigitWriters, WriteFixedWidthAndCap) {
    // 65536 and 100000 are capped to 65535 before writing, and -16 is raised to zero.
    const DigitCase cases[] = {
        {"five zero", 5, 0, "<00000>"},
        {"five max", 5, 65535, "<65535>"},
        {"five above max", 5, 65536, "<65535>"},
        {"five far above", 5, 100000, "<65535>"},
        {"five ordinary", 5, 160, "<00160>"},
        {"five negative is zero", 5, -16, "<00000>"},
        {"three seven", 3, 7, "<007>"},
        {"three 255", 3, 255, "<255>"},
        {"three 256", 3, 256, "<255>"},
        {"ten zero", 10, 0, "<0000000000>"},
        {"ten max", 10, 4294967295LL, "<4294967295>"},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Write(c.width, c.value), c.expected);
    }
}

TEST(DigitWriters, TouchOnlyTheirRun) {
    char t[] = "total:XXXXXXXXXX(G+M+etc)";
    FormatDigits10(t + 6, 1234567890u);
    EXPECT_STREQ(t, "total:1234567890(G+M+etc)");

    // A two-digit month written behind its separator, which is put back.
    char date[] = "2026/XX/15";
    // Three digits "007" overwrite "/XX"; putting the slash back leaves "07".
    FormatDigits3(date + 4, 7);
    date[4] = '/';
    EXPECT_STREQ(date, "2026/07/15");
}

// 6233 is written as 06233, and its leading 0 turns into a space; 70000 is capped to 65535 first.
TEST(KeyRate, TwoDigitsPointThreeWithALeadingSpace) {
    struct Case {
        int rate;
        const char* text;
    } cases[] = {{0, " 0.000"}, {3456, " 3.456"}, {12345, "12.345"}, {6233, " 6.233"}, {50, " 0.050"},
                 {65535, "65.535"}, {70000, "65.535"}, {-5, " 0.000"}};
    for (const Case& c : cases) EXPECT_EQ(FormatKeyRate(c.rate), c.text) << c.rate;
}

// A column is 9 x 0.67 = 6.03 pixels and the product is truncated, so 13 columns give 78.39, kept
// as 78.
TEST(TextGrid, ColumnsOf603PixelsTruncated) {
    EXPECT_EQ(GridX(0), 0);
    EXPECT_EQ(GridX(1), 6);
    EXPECT_EQ(GridX(13), 78);   // 78.39
    EXPECT_EQ(GridX(20), 120);  // 120.6
    EXPECT_EQ(GridX(21), 126);  // 126.63
    EXPECT_EQ(GridY(18), 234);
}
