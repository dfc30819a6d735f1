/*
 * Tells whether a byte may appear in a sample word text. The space passes for both kinds, and kana
 * then checks one range. English accepts letters, 1-9 and any byte found by a linear search of its
 * symbol table.
 */
#include "dictionary/sample_check.h"

#include <algorithm>
#include <array>

namespace dic {
namespace {

// Searched from the start, in this order.
constexpr std::array<uint8_t, 33> kEnglishSymbols = {
    0x30, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
    0x3D, 0x7E, 0x7C, 0x2D, 0x5E, 0x5C, 0x2E, 0x2A, 0x2F, 0x3C, 0x3E,
    0x3F, 0x5F, 0x7B, 0x7D, 0x5B, 0x5D, 0x40, 0x3A, 0x3B, 0x2B, 0x2C};

}  // namespace

int IsInvalidChar(uint8_t b, WordKind kind) {
    if (b == ' ') return 0;
    if (kind == WordKind::Kana) return (b >= 0xA1 && b <= 0xDF) ? 0 : 1;
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '1' && b <= '9')) return 0;
    return std::find(kEnglishSymbols.begin(), kEnglishSymbols.end(), b) != kEnglishSymbols.end()
               ? 0
               : 1;
}

}  // namespace dic
