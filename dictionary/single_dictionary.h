#pragma once
// The converter's output: a word list grouped into one block per byte length.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dic {

// Builds a single dictionary from the lines of a word list (CP932 bytes, one
// word per line, comments already cut). Lines of exactly L bytes, L = 1..254,
// become the block of length L, in list order; empty lines and lines of 255
// bytes or more give no word. A length keeps its first 32700 words; onLimit(L)
// is called once for every length that reaches 32700, in increasing L, while
// the blocks are laid out. The result is padded with zeros to a multiple of
// 16 bytes; an empty list gives exactly 1024 bytes.
std::vector<uint8_t> BuildSingleDictionary(const std::vector<std::string>& lines,
                                           std::function<void(int length)> onLimit = {});

// Line numbers, counted from 1, of the lines of 255 bytes or more, in order.
std::vector<size_t> LongLines(const std::vector<std::string>& lines);

}  // namespace dic
