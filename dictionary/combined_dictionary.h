#pragma once
// The concatenator's output (header, version text, up to eight copied files,
// check byte) and the trainer's reading of its version text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/format.h"

namespace dic {

// "C:Ver" date "|" time ",1@" name1 ";2@" name2 ... ";8@" name8. Empty rows
// keep their group with an empty name.
std::string ComposeVersionText(const std::string& shortDate, const std::string& longTime,
                               const std::array<std::string, 8>& fileNamesWithoutFolder);

// The part of a CP932 path behind its last '\' or '/'. The second byte of a
// double-byte character (0x5C in "ソ", for one) is not a separator.
std::string FileNameWithoutFolder(const std::string& path);

// A combined dictionary larger than its readers take.
class ImageTooLarge : public std::length_error {
public:
    ImageTooLarge() : std::length_error("combined dictionary too large for its readers") {}
};

// The size of the combined dictionary of the version text and rows of these
// sizes (none: no row). Throws ImageTooLarge when it would be larger than
// maxSize bytes, and at 2 GiB whatever maxSize says.
size_t CombinedDictionarySize(const std::string& versionText, const std::array<std::optional<size_t>, 8>& rowSizes,
                              size_t maxSize = kMaxCombinedImageSize);

// Builds the combined dictionary: rows[k] becomes sub-dictionary k, copied
// unchanged; an absent row leaves entry k at 0. A present but empty file
// still gets an entry, pointing where the next file or the check byte begins.
// Throws ImageTooLarge, before taking any memory, at 2 GiB or more.
std::vector<uint8_t> BuildCombinedDictionary(
    const std::string& versionText,
    const std::array<std::optional<std::vector<uint8_t>>, 8>& rows);

// The about-screen text for a loaded image: "[DIC]" and the version text at
// 256 up to its first ","; "[DIC]" alone when the text holds no ",".
std::string DictionaryVersionLabel(const uint8_t* image, size_t n);

}  // namespace dic
