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
    if (y.find(x) != std::string::npos) {
        // Searching from the start again would find x inside its own
        // replacement for ever: replace left to right, past each replacement.
        for (size_t at = line.find(x); at != std::string::npos; at = line.find(x, at + y.size()))
            line.replace(at, x.size(), y);
        return;
    }
    for (size_t at = line.find(x); at != std::string::npos; at = line.find(x)) line.replace(at, x.size(), y);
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
