#include "platform/ini.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {
struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
};

std::vector<Line> SplitKeepingEnds(std::string_view b) {
    std::vector<Line> lines;
    size_t start = 0, i = 0;
    while (i < b.size()) {
        if (b[i] != '\r' && b[i] != '\n') {
            ++i;
            continue;
        }
        size_t endLen = (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ? 2 : 1;
        lines.push_back({std::string(b.substr(start, i - start)), std::string(b.substr(i, endLen))});
        i += endLen;
        start = i;
    }
    if (start < b.size()) lines.push_back({std::string(b.substr(start)), ""});
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII letters fold; the second byte of a two-byte character is compared
// as it is, since it may look like a letter.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
        if (IsCp932LeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<uint8_t>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<uint8_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Position of the first c that is a character of its own, not the second
// byte of a two-byte character.
size_t FindChar(std::string_view s, char c, size_t from = 0) {
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] == c) return i;
        if (IsCp932LeadByte(static_cast<uint8_t>(s[i]))) ++i;
    }
    return std::string_view::npos;
}

std::optional<std::string_view> SectionName(const std::string& line) {
    std::string_view t = Trim(line);
    if (t.empty() || t[0] != '[') return std::nullopt;
    size_t close = FindChar(t, ']', 1);
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key, value;
    size_t equals;  // position of '=' in the line
};
std::optional<KeyLine> ParseKey(const std::string& line) {
    std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string_view key = Trim(std::string_view(line).substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, Trim(std::string_view(line).substr(eq + 1)), eq};
}

// Lines [first, last) of the first section of that name, first being its
// header; nullopt when the file has no such section.
struct Range {
    size_t header, last;
};
std::optional<Range> FindSection(const std::vector<Line>& lines, std::string_view section) {
    section = Trim(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i].text);
        if (!name || !SameName(*name, section)) continue;
        size_t j = i + 1;
        while (j < lines.size() && !SectionName(lines[j].text)) ++j;
        return Range{i, j};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, const Range& r, std::string_view key) {
    key = Trim(key);
    for (size_t i = r.header + 1; i < r.last; ++i) {
        auto k = ParseKey(lines[i].text);
        if (k && SameName(k->key, key)) return i;
    }
    return std::nullopt;
}

// How long a read waits for another program that holds the file locked
// (one writing it, as a second copy may).
constexpr uint32_t kLockWaitMs = 1000;

struct Loaded {
    std::vector<Line> lines;
    std::string error;  // why a file that is there could not be read; "" when read or missing
};
// A file that cannot be read reads as empty; unless it is missing, it must
// then not be written over.
Loaded Load(const std::string& path) {
    try {
        std::vector<uint8_t> bytes = ReadWholeFile(path, kLockWaitMs);
        return {SplitKeepingEnds(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())), {}};
    } catch (const Exception& e) {
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return {};
        return {{}, e.Message()};
    }
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::string ValueOf(const std::vector<Line>& lines, const std::string& section, const std::string& key,
                    const std::string& def) {
    auto r = FindSection(lines, section);
    if (!r) return def;
    auto at = FindKey(lines, *r, key);
    if (!at) return def;
    return std::string(ParseKey(lines[*at].text)->value);
}

// The key's line set to the value, added when missing (and its section at
// the end when that is missing too).
void SetValue(std::vector<Line>& lines, const std::string& path, const std::string& section, const std::string& key,
              const std::string& value) {
    std::string_view s = Trim(section), k = Trim(key);
    if (HasLineBreak(section) || FindChar(s, ']') != std::string_view::npos || HasLineBreak(key) || k.empty() ||
        k.find('=') != std::string_view::npos || k[0] == ';' || k[0] == '[' || HasLineBreak(value))
        throw EIniFileException(J("設定ファイル ") + path + J(" に書き込めない名前か値です"));

    std::string newLine = std::string(k) + "=" + value;
    auto r = FindSection(lines, s);
    if (r) {
        if (auto at = FindKey(lines, *r, k)) {
            Line& l = lines[*at];
            l.text = l.text.substr(0, ParseKey(l.text)->equals + 1) + value;
        } else {
            size_t pos = r->last;
            while (pos > r->header + 1 && Trim(lines[pos - 1].text).empty()) --pos;
            if (lines[pos - 1].end.empty()) lines[pos - 1].end = "\r\n";
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos), Line{newLine, "\r\n"});
        }
    } else {
        if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
        lines.push_back({"[" + std::string(s) + "]", "\r\n"});
        lines.push_back({newLine, "\r\n"});
    }
}

// The whole file at once: a failure leaves the old one as it was.
void Store(const std::string& path, const std::vector<Line>& lines) {
    if (IsReadOnlyFile(path)) throw EIniFileException(J("設定ファイル ") + path + J(" は読み込み専用です"));
    std::string bytes;
    for (const Line& l : lines) bytes += l.text + l.end;
    try {
        WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const Exception& e) {
        throw EIniFileException(e.Message());
    }
}
}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    return ValueOf(Load(path_).lines, section, key, def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    return StrToIntDef(ReadString(section, key, ""), def);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    Loaded file = Load(path_);
    if (!file.error.empty()) throw EIniFileException(file.error);
    SetValue(file.lines, path_, section, key, value);
    Store(path_, file.lines);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

struct TMemIniFile::Lines {
    std::vector<Line> lines;
    std::string error;
};

TMemIniFile::TMemIniFile(std::string path) : path_(std::move(path)), lines_(std::make_unique<Lines>()) {
    Loaded file = Load(path_);
    lines_->lines = std::move(file.lines);
    lines_->error = std::move(file.error);
}

bool TMemIniFile::Unreadable() const { return !lines_->error.empty(); }
TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    return ValueOf(lines_->lines, section, key, def);
}

int TMemIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    return StrToIntDef(ReadString(section, key, ""), def);
}

void TMemIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    SetValue(lines_->lines, path_, section, key, value);
}

void TMemIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TMemIniFile::UpdateFile() {
    if (Unreadable()) throw EIniFileException(lines_->error);
    Store(path_, lines_->lines);
}
