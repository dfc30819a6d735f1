/*
 * Converts between UTF-8 and CP932 through two iconv descriptors that are opened once, splits and
 * joins text lines the class library's way, and parses integers. Convert is the shared loop: it
 * drains iconv through a fixed buffer, writes '?' for each refused sequence and steps past that
 * sequence with BadUtf8Length or BadCp932Length. The exact variants run the same loop with a flag
 * and check that the text survives a round trip. ForEachLine drives both passes of SplitTextLines.
 */
#include "platform/text.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <unordered_map>

#include "platform/exceptions.h"

namespace {
struct Converters {
    iconv_t toCp932;
    iconv_t fromCp932;
    // Thrown from the first Conv() call when CP932 is not available. The static then counts as not
    // constructed, so a later call tries again.
    Converters() {
        toCp932 = iconv_open("CP932", "UTF-8");
        fromCp932 = iconv_open("UTF-8", "CP932");
        if (toCp932 == reinterpret_cast<iconv_t>(-1) || fromCp932 == reinterpret_cast<iconv_t>(-1))
            throw Exception("iconv: CP932 is not available");
    }
};
Converters& Conv() {
    static Converters c;
    return c;
}

// Bytes to skip past a sequence the converter refused, so one bad character
// costs one '?'.
size_t BadUtf8Length(const uint8_t* p, size_t left) {
    // The lead byte gives the intended length, so 0xE6 wants 3 bytes. Fewer are taken when a
    // continuation byte is missing or the input ends, so a bad lead byte followed by ASCII skips
    // only itself.
    size_t want = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < want && n < left && (p[n] & 0xC0) == 0x80) ++n;
    return n;
}
size_t BadCp932Length(const uint8_t* p, size_t left) {
    // A pair is skipped as one character only when its second byte lies in the trail range.
    // Otherwise only the lead is skipped, so "a\x81\x20b" becomes "a? b".
    if (left >= 2 && IsCp932LeadByte(p[0]) && p[1] >= 0x40 && p[1] <= 0xFC && p[1] != 0x7F) return 2;
    return 1;
}

// Refused sequences become '?'; *exact (when given) turns false at the first.
std::string Convert(iconv_t cd, std::string_view in, bool fromUtf8, bool* exact = nullptr) {
    // Clears any shift state left on the shared descriptor by an earlier call.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() + in.size() / 2);
    char* inp = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char buf[4096];
    while (inLeft > 0) {
        char* outp = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        int err = errno;
        out.append(buf, static_cast<size_t>(outp - buf));
        if (r != static_cast<size_t>(-1)) continue;
        // E2BIG only means the 4096-byte buffer filled up. Its output has already been appended,
        // so the loop continues with a fresh buffer.
        if (err == E2BIG) continue;
        if (exact) *exact = false;
        out += '?';
        if (err == EILSEQ) {
            auto* p = reinterpret_cast<const uint8_t*>(inp);
            size_t skip = fromUtf8 ? BadUtf8Length(p, inLeft) : BadCp932Length(p, inLeft);
            inp += skip;
            inLeft -= skip;
        } else {
            break;  // EINVAL: the text ends inside a character
        }
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

size_t Cp932PrefixLength(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    size_t n = 0;
    while (n < text.size()) {
        // A lead byte at the very end counts as one byte, so "a" followed by a lone lead byte with
        // maxBytes 2 gives 2.
        size_t step = IsCp932LeadByte(static_cast<uint8_t>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + step > maxBytes) break;
        n += step;
    }
    return n;
}

std::string Cp932FromUtf8(std::string_view utf8) { return Convert(Conv().toCp932, utf8, true); }
std::string Utf8FromCp932(std::string_view cp932) { return Convert(Conv().fromCp932, cp932, false); }

bool TryUtf8FromCp932(std::string_view cp932, std::string& utf8) {
    bool exact = true;
    utf8 = Convert(Conv().fromCp932, cp932, false, &exact);
    return exact;
}

namespace {
// The CP932 bytes of the text, when they come back as that text.
bool ExactCp932Of(std::string_view utf8, std::string& cp932) {
    bool exact = true;
    cp932 = Convert(Conv().toCp932, utf8, true, &exact);
    std::string back;
    // The round trip catches codes that iconv accepts but that decode to another character.
    return exact && TryUtf8FromCp932(cp932, back) && back == utf8;
}
}  // namespace

std::string Cp932FromUtf8Exact(std::string_view utf8, char missing) {
    std::string out;
    if (ExactCp932Of(utf8, out)) return out;
    // Character by character, to find the ones that do not come back.
    out.clear();
    std::string one;
    for (size_t i = 0; i < utf8.size();) {
        const auto* p = reinterpret_cast<const uint8_t*>(utf8.data() + i);
        if (p[0] < 0x80) {
            out += utf8[i++];
            continue;
        }
        const size_t n = BadUtf8Length(p, utf8.size() - i);  // the character, or its damaged start
        // Each non-ASCII character is tried on its own, so only the failing ones become missing:
        // "a😀b" with '?' gives "a?b".
        out += ExactCp932Of(utf8.substr(i, n), one) ? one : std::string(1, missing);
        i += n;
    }
    return out;
}

const std::string& J(const char* utf8Literal) {
    // Keyed by pointer, not by content. References stay valid because unordered_map never moves
    // its elements.
    static std::unordered_map<const char*, std::string> cache;
    auto it = cache.find(utf8Literal);
    if (it == cache.end()) it = cache.emplace(utf8Literal, Cp932FromUtf8(utf8Literal)).first;
    return it->second;
}

namespace {
// Calls line(from, to) for each line of the text.
template <class F>
void ForEachLine(std::string_view bytes, F&& line) {
    size_t start = 0, i = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        line(start, i);
        ++i;
        // CR followed by LF ends one line. LF followed by CR is two breaks and leaves an empty
        // line between them.
        if (c == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;
        start = i;
    }
    // After a trailing break, start equals the size, so no empty last line is added.
    if (start < bytes.size()) line(start, bytes.size());
}
}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    // Counted first: a list of millions of lines is never moved while it grows.
    size_t count = 0;
    ForEachLine(bytes, [&](size_t, size_t) { ++count; });
    std::vector<std::string> lines;
    lines.reserve(count);
    ForEachLine(bytes, [&](size_t from, size_t to) { lines.emplace_back(bytes.substr(from, to - from)); });
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string out;
    size_t n = 0;
    // Two bytes per line for CR LF.
    for (const auto& l : lines) n += l.size() + 2;
    out.reserve(n);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool TryStrToInt(std::string_view t, int& value) {
    size_t b = 0, e = t.size();
    while (b < e && IsBlank(t[b])) ++b;
    while (e > b && IsBlank(t[e - 1])) --e;
    t = t.substr(b, e - b);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    int64_t v = 0;
    // '$' or "0x"/"0X" selects hex. A lone "0" stays decimal.
    if (t[0] == '$' || (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))) {
        t.remove_prefix(t[0] == '$' ? 1 : 2);
        if (t.empty()) return false;
        for (char c : t) {
            int d = HexDigit(c);
            if (d < 0) return false;
            v = v * 16 + d;
            // Stops as soon as the value passes 32 bits, so v cannot overflow.
            if (v > 0xFFFFFFFFll) return false;
        }
        // Hex covers the full 32 bits, as in the class library ($FFFFFFFF = -1).
        int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
        // "-$1" gives -1. "-$80000000" has no positive counterpart, so the check below rejects it.
        value = negative ? static_cast<int>(-static_cast<int64_t>(bits)) : bits;
        if (negative && bits == INT32_MIN) return false;
        return true;
    }
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // 2147483648 passes this loop only so that "-2147483648" can succeed. Without a sign, the
        // range check below rejects it.
        if (v > 2147483648ll) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToIntDef(std::string_view text, int def) {
    int v;
    return TryStrToInt(text, v) ? v : def;
}
