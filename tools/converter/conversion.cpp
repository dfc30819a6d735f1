#include "tools/converter/conversion.h"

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

void ReplaceAll(std::string& line, const std::string& x, const std::string& y) {
    if (x.empty()) return;
    size_t first = line.find(x);
    if (first == std::string::npos) return;
    std::string out(line, 0, first);
    out.reserve(line.size());
    if (y.find(x) != std::string::npos) {
        // Searching again would find x inside its own replacement for ever:
        // each occurrence of the line as it was is replaced once.
        size_t from = first;
        for (size_t at = first; at != std::string::npos; at = line.find(x, from)) {
            out.append(line, from, at - from);
            out += y;
            from = at + x.size();
        }
        out.append(line, from, std::string::npos);
        line.swap(out);
        return;
    }
    // The same result as replacing the first occurrence and searching again
    // from the start, in one pass: out never holds an occurrence, so one that
    // ends at the byte just taken is the first of the whole line. Its
    // replacement goes back in front of the rest, to be taken again with the
    // bytes before it.
    std::string pending;  // bytes to take before line[i], the next one last
    size_t i = first;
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
        out.push_back(c);
        if (c == last && out.size() >= x.size() && out.compare(out.size() - x.size(), x.size(), x) == 0) {
            out.resize(out.size() - x.size());
            pending.append(y.rbegin(), y.rend());
        }
    }
    line.swap(out);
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
