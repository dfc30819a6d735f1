// The data image's fields against bytes laid out by hand, so that a wrong
// offset, a wrong width or a big-endian read shows.
#include "trainer/data_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fixture of bytes written at their offsets, independently of DataImage.
struct Bytes {
    std::vector<uint8_t> b = std::vector<uint8_t>(DataImage::kSize, 0);
    void Put(size_t at, std::initializer_list<uint8_t> v) {
        for (uint8_t x : v) b[at++] = x;
    }
    DataImage Image() const {
        DataImage image;
        std::memcpy(image.Bytes(), b.data(), b.size());
        return image;
    }
};

TEST(DataImage, ReadsEveryFieldAtItsOffset) {
    Bytes f;
    f.Put(1440, {0x34, 0x12});                    // check word
    f.Put(3362, {0xE9, 0x07, 12, 15});            // reset date 2025-12-15
    f.Put(3366, {0x01, 0x02, 0x03, 0x04});        // total keys
    f.Put(3370, {0x11, 0x00, 0x00, 0x80});        // total good
    f.Put(3374, {0xFF, 0xFF, 0xFF, 0xFF});        // total miss
    f.Put(3378, {0x10, 0x27, 59, 58, 95});        // 10000 h 59 m 58 s 95
    f.Put(3383, {0x05, 0x00});                    // starts: 30 s, ABC
    f.Put(3383 + 2 * 20, {0x00, 0x01});           // starts: 120 s, ｴﾗｲ
    f.Put(3425, {0x2A, 0x00});                    // lesson starts
    f.Put(3427, {0x78, 0x56, 0x34, 0x12});        // all starts
    f.Put(3431, {0xEA, 0x07, 1, 2});              // last use 2026-01-02
    f.Put(3435, {0xE8, 0xFD});                    // today's GOOD 65000
    f.Put(3437, {8});                             // grade ABC 30 s
    f.Put(3437 + 20, {0xFF});                     // grade ｴﾗｲ 120 s, -1 as read
    f.Put(3458, {'n', 'a', 'm', 'e', ' ', ' ', ' ', ' ', ' ', ' '});
    f.Put(3468, {0x81});
    f.Put(3469, {0xFB});
    const DataImage image = f.Image();

    EXPECT_EQ(image.Get(field::CheckWord), 0x1234);
    EXPECT_EQ(image.Get(field::ResetDate), (DataDate{2025, 12, 15}));
    EXPECT_EQ(image.Get(field::TotalKeys), 0x04030201u);
    EXPECT_EQ(image.Get(field::TotalGood), 0x80000011u);
    EXPECT_EQ(image.Get(field::TotalMiss), 0xFFFFFFFFu);
    EXPECT_EQ(image.Get(field::TotalRunTime), (RunTime{10000, 59, 58, 95}));
    EXPECT_EQ(image.Get(field::ModeStarts[0]), 5);
    EXPECT_EQ(image.Get(field::ModeStarts[20]), 256);
    EXPECT_EQ(image.Get(field::LessonStarts), 42);
    EXPECT_EQ(image.Get(field::TotalStarts), 0x12345678u);
    EXPECT_EQ(image.Get(field::LastUseDate), (DataDate{2026, 1, 2}));
    EXPECT_EQ(image.Get(field::TodayGood), 65000);
    EXPECT_EQ(image.Get(field::Grades[0]), 8);
    EXPECT_EQ(image.Get(field::Grades[20]), -1);
    EXPECT_EQ(image.RegisteredName(), "name      ");
    EXPECT_TRUE(image.HasRegisteredName());
    EXPECT_EQ(image.Get(field::SwitchBits), 0x81);
    EXPECT_EQ(image.Get(field::OptionBits), 0xFB);
}

TEST(DataImage, WritesLittleEndianAndTouchesNothingElse) {
    DataImage image;
    image.Set(field::TotalGood, 0xA1B2C3D4u);
    image.Set(field::TotalRunTime, RunTime{0x0102, 3, 4, 5});
    image.Set(field::LastUseDate, DataDate{0x07EA, 12, 31});
    image.Set(field::ModeStarts[7], 0xBEEF);
    Bytes expected;
    expected.Put(3370, {0xD4, 0xC3, 0xB2, 0xA1});
    expected.Put(3378, {0x02, 0x01, 3, 4, 5});
    expected.Put(3431, {0xEA, 0x07, 12, 31});
    expected.Put(3383 + 14, {0xEF, 0xBE});
    EXPECT_EQ(std::vector<uint8_t>(image.Bytes(), image.Bytes() + DataImage::kSize), expected.b);
}

TEST(DataImage, CountersStopAtTheirLargestValue) {
    DataImage image;
    image.Set(field::TotalKeys, 0xFFFFFFFEu);
    image.Increment(field::TotalKeys);
    image.Increment(field::TotalKeys);
    EXPECT_EQ(image.Get(field::TotalKeys), 0xFFFFFFFFu);
    image.Set(field::TodayGood, 65534);
    image.Increment(field::TodayGood);
    image.Increment(field::TodayGood);
    EXPECT_EQ(image.Get(field::TodayGood), 65535);
    // The neighbour of a saturated field stays untouched.
    EXPECT_EQ(image.Get(field::Grades[0]), 0);
    EXPECT_EQ(image.Get(field::TotalGood), 0u);
}

TEST(DataImage, Top10EntriesSitBehindTheCheckWordFromTableNine) {
    struct Case {
        int table, position;
        size_t offset;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 9, 144}, Case{8, 9, 1424}, Case{9, 0, 1442}, Case{20, 9, 3346}}) {
        EXPECT_EQ(Top10EntryOffset(c.table, c.position), c.offset) << c.table << "/" << c.position;
        Bytes f;
        f.Put(c.offset, {'a', 'b', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'z', 0x10, 0x27, 0x71, 0x02, 0x03, 0x00});
        Top10Entry e = f.Image().Entry(c.table, c.position);
        EXPECT_EQ(std::string(e.Name, 10), "ab       z");
        EXPECT_EQ(e.Score, 10000);
        EXPECT_EQ(e.Good, 625);
        EXPECT_EQ(e.Miss, 3);
        DataImage written;
        written.SetEntry(c.table, c.position, e);
        EXPECT_EQ(std::vector<uint8_t>(written.Bytes(), written.Bytes() + DataImage::kSize), f.b);
    }
    // The last table ends right before the reset date.
    EXPECT_EQ(Top10EntryOffset(20, 9) + 16, field::ResetDate.Offset);
}

TEST(DataImage, CheckWordCoversTheFirst1440BytesOnly) {
    DataImage image;
    EXPECT_EQ(ComputeCheckWord(image), 0);
    image.Bytes()[0] = 0x01;
    image.Bytes()[1] = 0x80;
    image.Bytes()[1439] = 0x02;
    EXPECT_EQ(ComputeCheckWord(image), 0x8201);
    image.Bytes()[1440] = 0xFF;  // the check word itself and beyond do not count
    image.Bytes()[2000] = 0xFF;
    EXPECT_EQ(ComputeCheckWord(image), 0x8201);
}

}  // namespace
