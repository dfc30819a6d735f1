#include "tools/converter/conversion.h"

#include "platform/text.h"

namespace vdiccnv {

std::string TrimBlanks(const std::string& line) {
    size_t begin = 0, end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= 0x20) --end;
    return line.substr(begin, end - begin);
}

std::string CutComment(const std::string& line) {
    std::string word = TrimBlanks(line);
    size_t comment = word.find("##");
    if (comment != std::string::npos) word.resize(comment);
    return word;
}

std::optional<ConversionEntry> ParseConversionLine(const std::string& line) {
    if (line.empty()) return std::nullopt;
    ConversionEntry e;
    e.Source = line.substr(0, 2);
    size_t colon = line.find(':');
    e.Replacement = colon == std::string::npos ? e.Source : line.substr(colon + 1, 2);
    return e;
}

std::vector<ConversionEntry> ParseConversionTable(const std::vector<std::string>& lines) {
    std::vector<ConversionEntry> table;
    for (const std::string& line : lines)
        if (auto e = ParseConversionLine(line)) table.push_back(std::move(*e));
    return table;
}

namespace {
// The bytes of a line taken so far and, for each, whether a character
// begins there, counted from the line's start: a lead byte and the byte
// after it are one character.
class TakenBytes {
public:
    explicit TakenBytes(size_t reserve) {
        bytes_.reserve(reserve);
        starts_.reserve(reserve);
    }
    // Whether the next byte taken begins a character.
    bool AtCharacterStart() const {
        return bytes_.empty() || !(starts_.back() != 0 && IsCp932LeadByte(static_cast<uint8_t>(bytes_.back())));
    }
    void Push(char c) {
        starts_.push_back(AtCharacterStart() ? 1 : 0);
        bytes_.push_back(c);
    }
    void Append(const std::string& s) {
        for (char c : s) Push(c);
    }
    // Whether the bytes end with x, beginning where a character begins.
    bool EndsWithCharacters(const std::string& x) const {
        const size_t n = bytes_.size();
        return n >= x.size() && starts_[n - x.size()] != 0 && bytes_.compare(n - x.size(), x.size(), x) == 0;
    }
    void DropLast(size_t n) {
        bytes_.resize(bytes_.size() - n);
        starts_.resize(starts_.size() - n);
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
    std::string starts_;  // 1 where a character begins
};
}  // namespace

void ReplaceAll(std::string& line, const std::string& x, const std::string& y) {
    if (x.empty() || line.find(x) == std::string::npos) return;
    TakenBytes out(line.size());
    if (y.find(x) != std::string::npos) {
        // Searching again would find x inside its own replacement for ever:
        // each occurrence of the line as it was is replaced once.
        for (size_t i = 0; i < line.size();) {
            if (out.AtCharacterStart() && line.compare(i, x.size(), x) == 0) {
                out.Append(y);
                i += x.size();
            } else {
                out.Push(line[i++]);
            }
        }
        line.swap(out.Bytes());
        return;
    }
    // The same result as replacing the first occurrence and searching again
    // from the start, in one pass: out never holds an occurrence, so one that
    // ends at the byte just taken is the first of the whole line. Its
    // replacement goes back in front of the rest, to be taken again with the
    // bytes before it. Characters begin where they did before the
    // replacement up to it, so out keeps them.
    std::string pending;  // bytes to take before line[i], the next one last
    size_t i = 0;
    const char last = x.back();
    for (;;) {
        char c;
        if (!pending.empty()) {
            c = pending.back();
            pending.pop_back();
        } else if (i < line.size()) {
            c = line[i++];
        } else {
            break;
        }
        out.Push(c);
        if (c == last && out.EndsWithCharacters(x)) {
            out.DropLast(x.size());
            pending.append(y.rbegin(), y.rend());
        }
    }
    line.swap(out.Bytes());
}

std::string ConvertLine(const std::string& line, const std::vector<ConversionEntry>& table) {
    std::string out = TrimBlanks(line);
    for (const ConversionEntry& e : table) {
        // An entry whose replacement is its source changes nothing; we skip it
        // before searching.
        if (e.Replacement == e.Source) continue;
        ReplaceAll(out, e.Source, e.Replacement);
    }
    return out;
}

}  // namespace vdiccnv
