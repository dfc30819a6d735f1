#include "trainer/digits.h"

namespace {
void WriteDigits(char* dest, uint32_t value, uint32_t divisor) {
    for (; divisor; divisor /= 10) {
        *dest++ = static_cast<char>('0' + value / divisor);
        value %= divisor;
    }
}
}  // namespace

void FormatDigits5(char* dest, int32_t value) {
    // Callers pass counts of 0 or more; a negative one must not write
    // characters other than digits.
    if (value < 0) value = 0;
    if (value > 65535) value = 65535;
    WriteDigits(dest, static_cast<uint32_t>(value), 10000);
}

void FormatDigits3(char* dest, uint16_t value) {
    if (value > 255) value = 255;
    WriteDigits(dest, value, 100);
}

void FormatDigits10(char* dest, uint32_t value) { WriteDigits(dest, value, 1000000000u); }

std::string FormatKeyRate(int rate) {
    char d[6];
    FormatDigits5(d, rate < 0 ? 0 : rate);
    return std::string{d[0] == '0' ? ' ' : d[0], d[1], '.', d[2], d[3], d[4]};
}
