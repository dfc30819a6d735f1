#include "dictionary/single_dictionary.h"

#include <array>
#include <cstring>

#include "dictionary/format.h"

namespace dic {

// Even with every length full, a single dictionary stays below 2 GiB: its
// offsets never wrap.
static_assert(kSingleHeaderSize + kMaxWordLength * kBlockHeadSize +
                  size_t{kMaxWordsPerLength} * (kMaxWordLength * (kMaxWordLength + 1) / 2) + 15 <=
              kMaxCombinedImageSize);

std::vector<uint8_t> BuildSingleDictionary(const std::vector<std::string>& lines,
                                           std::function<void(int length)> onLimit) {
    // One pass sorts the line numbers by length; the blocks are then laid out
    // from the buckets, so a long list is not rescanned for every length.
    std::array<std::vector<uint32_t>, kMaxWordLength + 1> buckets;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t len = lines[i].size();
        if (len == 0 || len > static_cast<size_t>(kMaxWordLength)) continue;
        auto& bucket = buckets[len];
        if (bucket.size() < static_cast<size_t>(kMaxWordsPerLength))
            bucket.push_back(static_cast<uint32_t>(i));
    }

    size_t size = kSingleHeaderSize;
    for (int len = 1; len <= kMaxWordLength; ++len)
        if (!buckets[len].empty()) size += kBlockHeadSize + buckets[len].size() * len;
    size = (size + 15) / 16 * 16;

    std::vector<uint8_t> out(size, 0);
    std::memcpy(out.data(), "DIC", 4);
    size_t pos = kSingleHeaderSize;
    for (int len = 1; len <= kMaxWordLength; ++len) {
        const auto& bucket = buckets[len];
        if (bucket.empty()) continue;
        if (bucket.size() == static_cast<size_t>(kMaxWordsPerLength) && onLimit) onLimit(len);
        WriteU32(&out[4 * len], static_cast<uint32_t>(pos));
        out[pos] = kBlockMarker;
        out[pos + 1] = static_cast<uint8_t>(len);
        WriteU16(&out[pos + 2], static_cast<uint16_t>(bucket.size()));
        pos += kBlockHeadSize;
        for (uint32_t line : bucket) {
            std::memcpy(&out[pos], lines[line].data(), len);
            pos += len;
        }
    }
    return out;
}

std::vector<size_t> LongLines(const std::vector<std::string>& lines) {
    std::vector<size_t> numbers;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > static_cast<size_t>(kMaxWordLength)) numbers.push_back(i + 1);
    return numbers;
}

}  // namespace dic
