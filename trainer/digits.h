#pragma once
// Digit writers: overwrite a run of placeholder characters in a text
// template with a fixed number of decimal digits, leading zeros included.
// Nothing around the run is touched and no terminator is written.
#include <cstdint>
#include <string>

// 5 digits; values above 65535 are written as 65535.
void FormatDigits5(char* dest, int32_t value);
// 3 digits; values above 255 are written as 255.
void FormatDigits3(char* dest, uint16_t value);
// 10 digits, the whole range of the type.
void FormatDigits10(char* dest, uint32_t value);

// A key rate (keys per second x 1000) as six characters: two digits, a
// point and three digits ("12.345"), a leading 0 shown as a space
// (" 3.456"); rates above 65535 show as 65.535.
std::string FormatKeyRate(int rate);

// The character grid of the drawn info images: column c and row r in pixels.
inline int GridX(int column) { return static_cast<int>(9 * 0.67 * column); }
inline int GridY(int row) { return 13 * row; }
