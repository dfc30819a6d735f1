#include "dictionary/check_byte.h"

#include "dictionary/format.h"

namespace dic {

uint8_t CheckByte(const uint8_t* data, size_t n) {
    uint8_t x = 0;
    for (size_t i = 0; i < n; ++i) x ^= data[i];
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
