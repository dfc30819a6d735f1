/*
 * Formats a LocalDateTime by a pattern of letter runs and quoted literals, and as the user's short
 * date and long time. Texts from the C library come in the locale's character set and are turned
 * into CP932 through UTF-8. The locale and the converter are each made once, on first use, and
 * shared by every later call.
 */
#include "platform/datetime.h"

#include <algorithm>
#include <clocale>
#include <iconv.h>
#include <cstdio>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

#include "platform/text.h"

namespace {
// The user's LC_TIME (with its character set), made once and kept apart
// from the process locale.
locale_t TimeLocale() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", nullptr);
        // When the user's locale cannot be made, the C locale is used.
        return l ? l : newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", nullptr);
    }();
    return loc;
}

// Texts of the locale come in its own character set; ours are CP932.
std::string FromLocale(const std::string& s) {
    static iconv_t toUtf8 = [] {
        std::string cs = nl_langinfo_l(CODESET, TimeLocale());
        // A UTF-8 locale, like a failed iconv_open, leaves the (iconv_t)-1 value, and the text
        // then goes straight to Cp932FromUtf8.
        return cs == "UTF-8" ? reinterpret_cast<iconv_t>(-1) : iconv_open("UTF-8", cs.c_str());
    }();
    if (toUtf8 == reinterpret_cast<iconv_t>(-1)) return Cp932FromUtf8(s);
    // Resets the converter's shift state, which earlier calls may have left set.
    iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    // Four bytes of room for each input byte, plus some slack.
    std::string utf8(s.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(s.data());
    size_t inLeft = s.size();
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    // On a conversion error the input is passed on unconverted.
    if (iconv(toUtf8, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) return Cp932FromUtf8(s);
    utf8.resize(utf8.size() - outLeft);
    return Cp932FromUtf8(utf8);
}

struct tm ToTm(const LocalDateTime& t) {
    struct tm tm {};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    // Brings any DayOfWeek into 0 to 6: -1 gives ((-1 % 7) + 7) % 7 = 6, and 7 gives 0.
    tm.tm_wday = ((t.DayOfWeek % 7) + 7) % 7;
    tm.tm_isdst = -1;
    return tm;
}

std::string Strftime(const char* format, const LocalDateTime& t) {
    struct tm tm = ToTm(t);
    char buf[256];
    // strftime_l returns 0 when the result does not fit in 256 bytes, which gives an empty text.
    size_t n = strftime_l(buf, sizeof buf, format, &tm, TimeLocale());
    return FromLocale(std::string(buf, n));
}

std::string Digits(int v, int width) {
    char buf[16];
    // The width is a minimum with zero padding: 5 at width 2 gives "05", and 123 at width 2 stays
    // "123".
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
}  // namespace

std::string FormatDateTime(const std::string& f, const LocalDateTime& t) {
    std::string out;
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (IsCp932LeadByte(static_cast<uint8_t>(c)) && i + 1 < f.size()) {
            out.append(f, i, 2);  // a second byte may look like a specifier
            i += 2;
            continue;
        }
        // A literal may use either quote; an unclosed one runs to the end, and i then passes the
        // size, which ends the loop.
        if (c == '\'' || c == '"') {
            size_t close = i + 1;
            while (close < f.size() && f[close] != c) {
                if (IsCp932LeadByte(static_cast<uint8_t>(f[close])) && close + 1 < f.size()) ++close;
                ++close;
            }
            out.append(f, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        char l = Lower(c);
        size_t run = 1;
        while (i + run < f.size() && Lower(f[i + run]) == l) ++run;
        switch (l) {
        case 'y':
            // One or two y give two digits, three or more give four: 2024 gives "24" or "2024".
            out += run <= 2 ? Digits(t.Year % 100, 2) : Digits(t.Year, 4);
            break;
        case 'm':
            // A longer run is read as separate runs: "mmm" for March gives "03" and then "3".
            run = std::min<size_t>(run, 2);
            out += Digits(t.Month, static_cast<int>(run));
            break;
        case 'd':
            run = std::min<size_t>(run, 3);
            // Three d give the locale's weekday abbreviation, so "dddd" gives that followed by the
            // day.
            if (run == 3)
                out += Strftime("%a", t);
            else
                out += Digits(t.Day, static_cast<int>(run));
            break;
        case 'h':
            run = std::min<size_t>(run, 2);
            out += Digits(t.Hour, static_cast<int>(run));
            break;
        case 'n':
            run = std::min<size_t>(run, 2);
            out += Digits(t.Minute, static_cast<int>(run));
            break;
        case 's':
            run = std::min<size_t>(run, 2);
            out += Digits(t.Second, static_cast<int>(run));
            break;
        case 'z':
            // One or two z print the milliseconds unpadded, each as its own run; three or more
            // give three digits: 7 gives "007".
            run = run >= 3 ? 3 : 1;
            out += Digits(t.Millisecond, static_cast<int>(run));
            break;
        default:
            // Any other character is copied alone, separators included.
            run = 1;
            out += c;
            break;
        }
        i += run;
    }
    return out;
}

// Uses the locale's own date and time patterns.
std::string ShortDateText(const LocalDateTime& t) { return Strftime(nl_langinfo_l(D_FMT, TimeLocale()), t); }
std::string LongTimeText(const LocalDateTime& t) { return Strftime(nl_langinfo_l(T_FMT, TimeLocale()), t); }
