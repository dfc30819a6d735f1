#pragma once
// Dates and times as texts, in CP932.
#include <string>

#include "platform/clock.h"

// The class library's date-time format, for the specifiers our programs
// use: yyyy yy mm m dd d ddd (short day name of the locale) hh h nn n ss s
// zzz z, letters in either case; text in '...' or "..." is copied without
// the quotes, every other character as it is. "mm" is always the month.
std::string FormatDateTime(const std::string& format, const LocalDateTime& t);

// The user's locale's short date and long time formats (LC_TIME).
std::string ShortDateText(const LocalDateTime& t);
std::string LongTimeText(const LocalDateTime& t);
