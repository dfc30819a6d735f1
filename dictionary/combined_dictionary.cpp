/*
 * Builds the combined dictionary image and reads its version label. The image starts with the
 * magic text and an end-of-file byte, then the version text at kVersionTextOffset and the table of
 * sub-dictionary offsets. The rows follow back to back from the text's end, padded to 16, and one
 * XOR check byte closes it. The final size is worked out and limit-checked before anything is
 * allocated.
 */
#include "dictionary/combined_dictionary.h"

#include <algorithm>
#include <cstring>

#include "dictionary/check_byte.h"
#include "dictionary/format.h"

namespace dic {
namespace {

constexpr char kMagic[] = "VRNDIC000";
constexpr uint8_t kEof = 0x1A;

// CP932 lead-byte ranges: the byte after one is the second half of a double-byte character, not a
// separator.
bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Rounds up to a multiple of 16: 0 stays 0, 1 and 16 give 16, 17 gives 32.
size_t PaddedTo16(size_t n) { return (n + 15) / 16 * 16; }

// Where the first row begins: the version text's end padded to 16.
size_t VersionTextEnd(const std::string& versionText) {
    // The +1 leaves room for the NUL after the text, which the zero-filled image supplies.
    return PaddedTo16(kVersionTextOffset + versionText.size() + 1);
}

}  // namespace

std::string ComposeVersionText(const std::string& shortDate, const std::string& longTime,
                               const std::array<std::string, 8>& fileNamesWithoutFolder) {
    std::string text = "C:Ver" + shortDate + "|" + longTime + ",1@" + fileNamesWithoutFolder[0];
    for (int row = 2; row <= 8; ++row) {
        text += ';';
        text += static_cast<char>('0' + row);
        text += '@';
        text += fileNamesWithoutFolder[row - 1];
    }
    return text;
}

std::string FileNameWithoutFolder(const std::string& path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<uint8_t>(path[i]);
        // A lead byte in the last position has no partner, so it is looked at as a plain byte.
        if (IsLeadByte(b) && i + 1 < path.size()) {
            ++i;
        } else if (b == '\\' || b == '/') {
            start = i + 1;
        }
    }
    return path.substr(start);
}

size_t CombinedDictionarySize(const std::string& versionText, const std::array<std::optional<size_t>, 8>& rowSizes,
                              size_t maxSize) {
    const size_t limit = std::min(maxSize, kMaxCombinedImageSize);
    // The +1 is the closing check byte.
    size_t size = VersionTextEnd(versionText) + 1;
    if (size > limit) throw ImageTooLarge();
    for (const auto& row : rowSizes) {
        if (!row) continue;
        // Comparing with limit - size, not size + *row, keeps the sum from overflowing; size never
        // exceeds limit here.
        if (*row > limit - size) throw ImageTooLarge();
        size += *row;
    }
    return size;
}

std::vector<uint8_t> BuildCombinedDictionary(
    const std::string& versionText,
    const std::array<std::optional<std::vector<uint8_t>>, 8>& rows) {
    // Laid out in one allocation: the text end padded to 16, the rows back to
    // back, the check byte.
    std::array<std::optional<size_t>, 8> sizes;
    for (int k = 0; k < kSubDictionaryCount; ++k)
        if (rows[k]) sizes[k] = rows[k]->size();
    const size_t textEnd = VersionTextEnd(versionText);
    std::vector<uint8_t> img(CombinedDictionarySize(versionText, sizes), 0);
    // Only the nine magic characters are copied, not the literal's NUL; byte 9 holds the
    // end-of-file mark.
    std::memcpy(img.data(), kMagic, 9);
    img[9] = kEof;
    std::memcpy(&img[kVersionTextOffset], versionText.data(), versionText.size());
    size_t pos = textEnd;
    for (int k = 0; k < kSubDictionaryCount; ++k) {
        if (!rows[k]) continue;
        WriteU32(&img[kSubDictionaryTable + 4 * k], static_cast<uint32_t>(pos));
        if (!rows[k]->empty()) std::memcpy(&img[pos], rows[k]->data(), rows[k]->size());
        pos += rows[k]->size();
    }
    // Here pos is the last index, so the check byte covers every byte before it.
    img[pos] = CheckByte(img.data(), pos);
    return img;
}

std::string DictionaryVersionLabel(const uint8_t* image, size_t n) {
    std::string label = "[DIC]";
    // The scan stops at a NUL or the image end, so a text with no ',' yields "[DIC]" alone.
    for (size_t i = kVersionTextOffset; i < n && image[i] != 0; ++i) {
        if (image[i] == ',') {
            label.append(reinterpret_cast<const char*>(image + kVersionTextOffset),
                         i - kVersionTextOffset);
            break;
        }
    }
    return label;
}

}  // namespace dic
