#pragma once
// CP932 (Shift-JIS) text: conversion from and to UTF-8, the lead-byte test,
// the class library's line splitting and its text-to-integer conversion.
// Every text inside the programs is CP932 bytes held in std::string.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Conversions through glibc iconv "CP932". A character that has no
// counterpart (or a damaged sequence) becomes '?'.
std::string Cp932FromUtf8(std::string_view utf8);
std::string Utf8FromCp932(std::string_view cp932);

// Exact conversions, for names that must not change on the way. The first
// fails on a byte sequence that is no CP932 character. In the second each
// character that CP932 cannot hold becomes `missing`: one without a CP932
// code, one whose code stands for another character (U+301C and U+FF5E
// share 0x8160, the yen sign would become '\'), and each damaged sequence.
bool TryUtf8FromCp932(std::string_view cp932, std::string& utf8);
std::string Cp932FromUtf8Exact(std::string_view utf8, char missing);

// A UTF-8 string literal of our source as CP932 bytes. The result is cached
// by the literal's address, so pass string literals only, never a buffer
// whose content changes.
const std::string& J(const char* utf8Literal);
// Uncached conversion of any UTF-8 text.
inline std::string ToCp932(std::string_view utf8) { return Cp932FromUtf8(utf8); }

// First byte of a two-byte CP932 character.
constexpr bool IsCp932LeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// The length of the longest start of the text of at most maxBytes bytes
// that does not split a two-byte character.
size_t Cp932PrefixLength(std::string_view text, size_t maxBytes);

// Lines of a text as the class library's string list takes them: CR LF, LF
// or a lone CR end a line; a last line without a break counts; a trailing
// break adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// Each line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The class library's text-to-integer conversion: blanks around, an optional
// sign, then decimal digits, or hex digits after "0x" / "$". Anything else,
// or a value out of range, fails.
bool TryStrToInt(std::string_view text, int& value);
int StrToIntDef(std::string_view text, int def);
