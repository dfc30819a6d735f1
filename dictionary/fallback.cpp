#include "dictionary/fallback.h"

#include <cstring>

namespace dic {
namespace {

constexpr size_t kEnglishAt = 256;
constexpr size_t kKanaAt = 4096;
// Lengths 1..20 all point at one block: 4 + 9 * 20 + 20 bytes of it are read.
constexpr int kLengths = 20;
constexpr uint32_t kBlockOffset = 1024;
constexpr uint8_t kWordsPerLength = 10;
constexpr size_t kRandomBytes = 256;

void WriteSubDictionary(std::vector<uint8_t>& img, size_t at, uint8_t first, unsigned span,
                        const RandomFn& rnd) {
    std::memcpy(&img[at], "DIC", 4);
    for (int len = 1; len <= kLengths; ++len) WriteU32(&img[at + 4 * len], kBlockOffset);
    uint8_t* block = &img[at + kBlockOffset];
    for (size_t i = 0; i < kRandomBytes; ++i)
        block[i] = static_cast<uint8_t>(first + static_cast<unsigned>(rnd()) % span);
    // The head overwrites the first random bytes: length 1, count 10.
    block[0] = kBlockMarker;
    block[1] = 1;
    WriteU16(block + 2, kWordsPerLength);
}

}  // namespace

void BuildFallbackImage(std::vector<uint8_t>& out, RandomFn rnd) {
    out.assign(kFallbackImageSize, 0);
    for (int k = 0; k < 4; ++k) {
        WriteU32(&out[kSubDictionaryTable + 4 * k], kEnglishAt);
        WriteU32(&out[kSubDictionaryTable + 4 * (k + 4)], kKanaAt);
    }
    WriteSubDictionary(out, kEnglishAt, 'a', 26, rnd);
    WriteSubDictionary(out, kKanaAt, 0xB1, 40, rnd);  // ｱ to ﾘ
}

}  // namespace dic
