#pragma once
// Digit writers: overwrite a run of placeholder characters in a text
// template with a fixed number of decimal digits, leading zeros included.
// Nothing around the run is touched and no terminator is written.
#include <cstdint>

// 5 digits; values above 65535 are written as 65535.
void FormatDigits5(char* dest, int32_t value);
// 3 digits; values above 255 are written as 255.
void FormatDigits3(char* dest, uint16_t value);
// 10 digits, the whole range of the type.
void FormatDigits10(char* dest, uint32_t value);
