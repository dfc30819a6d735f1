#pragma once
// A data image with known totals, counts and dates for the tests and
// pictures of the statistics page: every field of the page differs from its
// neighbours and from the defaults, and some stand at their limits.
#include "trainer/data_image.h"

inline void FillStatisticsFixture(DataImage& d) {
    d.Set(field::ResetDate, DataDate{2024, 3, 7});
    d.Set(field::TotalGood, 4294967295u);
    d.Set(field::TotalMiss, 12345);
    d.Set(field::TotalKeys, 1234567890);
    for (size_t m = 0; m < 7; ++m) {
        d.Set(field::ModeStarts[m], static_cast<uint16_t>(m + 1));
        d.Set(field::ModeStarts[7 + m], static_cast<uint16_t>(100 + m));
        d.Set(field::ModeStarts[14 + m], static_cast<uint16_t>(2000 + m));
    }
    d.Set(field::ModeStarts[20], 65535);
    d.Set(field::LessonStarts, 42);
    d.Set(field::TotalStarts, 3000000000u);
    d.Set(field::TotalRunTime, RunTime{12, 34, 56, 78});
}
