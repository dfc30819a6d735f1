#pragma once
// Byte layout shared by the single and the combined dictionary, and the
// little-endian accessors the builders and readers use on it.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace dic {

// The program's random numbers, 0..32767 like the C library's rand().
using RandomFn = std::function<int()>;

// Single dictionary: "DIC\0", then one u32 offset per word length 1..254.
inline constexpr size_t kSingleHeaderSize = 1024;
inline constexpr int kMaxWordLength = 254;
inline constexpr size_t kBlockHeadSize = 4;
inline constexpr uint8_t kBlockMarker = 0xFF;
inline constexpr int kMaxWordsPerLength = 32700;

// Combined dictionary: 16-byte header, eight u32 sub-dictionary offsets,
// version text at 256, sub-dictionaries, check byte.
inline constexpr size_t kSubDictionaryTable = 16;
inline constexpr int kSubDictionaryCount = 8;
inline constexpr size_t kVersionTextOffset = 256;
inline constexpr size_t kMinValidImageSize = 512;
// Readers take the sub-dictionary offsets as signed 32-bit numbers: an image
// must end below 2 GiB for every offset in it to read back.
inline constexpr size_t kMaxCombinedImageSize = (size_t{1} << 31) - 1;

inline uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace dic
