/*
 * Checks FormatDateTime against a table of format strings and expected texts for one fixed local
 * time, then checks zero padding, day names and the locale's short date and long time texts. The
 * fixture sets LC_TIME to the C locale once for the whole suite, so day names and locale formats
 * do not depend on the machine.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text.h"

namespace {
// The tests expect the C locale's day names and formats.
class DateTime : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // LC_ALL overrides LC_TIME, so it must go first or the setting below would be ignored.
        unsetenv("LC_ALL");
        setenv("LC_TIME", "C", 1);
    }
    // Tuesday 2026-12-15 04:07:04.009
    LocalDateTime t{2026, 12, 15, 4, 7, 4, 9, 2};
};

struct FormatRow {
    const char* name;
    std::string format, expected;
};
class FormatDateTimeTable : public DateTime, public testing::WithParamInterface<FormatRow> {};

TEST_P(FormatDateTimeTable, Formats) { EXPECT_EQ(FormatDateTime(GetParam().format, t), GetParam().expected); }

// Each instance is named after its row's name, so row names must stay valid test-name identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDateTimeTable,
    testing::Values(
        FormatRow{"heartbeat", "yyyy'/'mm'/'dd'('ddd')' hh':'nn'.'ss's'", "2026/12/15(Tue) 04:07.04s"},
        FormatRow{"unpadded", "m-d h:n:s", "12-15 4:7:4"},
        FormatRow{"two_digit_year", "yy", "26"},
        FormatRow{"milliseconds", "zzz z", "009 9"},
        FormatRow{"mm_is_month_even_after_hh", "hh:mm", "04:12"},
        FormatRow{"double_quotes", "\"day\" d", "day 15"},
        FormatRow{"quoted_specifiers_stay", "'yyyy mm dd'", "yyyy mm dd"},
        FormatRow{"unclosed_quote_runs_to_end", "d'hh", "15hh"},
        FormatRow{"upper_case", "YYYY/MM/DD", "2026/12/15"},
        FormatRow{"other_characters", "[yyyy] #", "[2026] #"},
        // 年 is 0x94 0x4E: its second byte is 'N', which must not become minutes.
        FormatRow{"kanji_with_letter_trail_byte", J("yyyy年m月d日"), J("2026年12月15日")}),
    [](const testing::TestParamInfo<FormatRow>& i) { return std::string(i.param.name); });

TEST_F(DateTime, NumbersArePaddedAndDayNamesFollowTheWeekday) {
    LocalDateTime early{987, 1, 2, 13, 0, 59, 120, 0};
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss.zzz ddd", early), "0987/01/02 13:00:59.120 Sun");
    // The day name comes from DayOfWeek, not from the date: 0 gave "Sun" above, and 6 alone gives
    // "Sat".
    early.DayOfWeek = 6;
    EXPECT_EQ(FormatDateTime("ddd", early), "Sat");
}

TEST_F(DateTime, LocaleShortDateAndLongTime) {
    // In the C locale, the short date is month/day/two-digit year and the long time is hh:mm:ss.
    EXPECT_EQ(ShortDateText(t), "12/15/26");
    EXPECT_EQ(LongTimeText(t), "04:07:04");
}
}  // namespace
