#include "dictionary/check_byte.h"

#include <cstring>

#include "dictionary/format.h"

namespace dic {

uint8_t CheckByte(const uint8_t* data, size_t n) {
    // Eight bytes at a time; the bytes of the word fold together at the end.
    uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        word ^= w;
    }
    uint8_t x = 0;
    for (int shift = 0; shift < 64; shift += 8) x ^= static_cast<uint8_t>(word >> shift);
    for (; i < n; ++i) x ^= data[i];
    return x;
}

bool CheckByteMatches(const uint8_t* data, size_t n) {
    if (n == 0) return false;
    return CheckByte(data, n - 1) == data[n - 1];
}

int IsDictionaryInvalid(const uint8_t* data, size_t n) {
    if (n < kMinValidImageSize) return 1;
    return CheckByteMatches(data, n) ? 0 : 1;
}

}  // namespace dic
