#pragma once
// The converter's line work: blanks and comments of a word list, and the
// kana conversion table. All texts are CP932 bytes.
#include <optional>
#include <string>
#include <vector>

namespace vdiccnv {

// The line without the bytes 0x00-0x20 at its beginning and its end.
std::string TrimBlanks(const std::string& line);

// A word-list line as a word: blanks trimmed at both ends, then cut at the
// first "##". Blanks between the word and the "##" stay.
std::string CutComment(const std::string& line);

// One line of the conversion table.
struct ConversionEntry {
    std::string Source;       // the first two bytes of the line (fewer when shorter)
    std::string Replacement;  // up to two bytes behind the first ':'; the source without one
};

// nullopt for an empty line, which changes nothing.
std::optional<ConversionEntry> ParseConversionLine(const std::string& line);
std::vector<ConversionEntry> ParseConversionTable(const std::vector<std::string>& lines);

// Replaces the first occurrence of x, searching from the start each time,
// until none is left, so a replacement that forms x with its neighbours is
// replaced again. An occurrence begins only where a character begins,
// counted from the start of the line as it is then: x is never found across
// the two bytes of a character. When y holds x itself, searching again would
// never end: then each occurrence of the line as it was is replaced once,
// left to right.
void ReplaceAll(std::string& line, const std::string& x, const std::string& y);

// A working line trimmed and rewritten by every entry in table order.
std::string ConvertLine(const std::string& line, const std::vector<ConversionEntry>& table);

}  // namespace vdiccnv
