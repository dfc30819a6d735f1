#pragma once
// The words of the texts the programs make.
#include <string>
#include <string_view>
#include <vector>

namespace vtest {
// The words of a text, split at spaces, tabs and line breaks.
std::vector<std::string> Words(std::string_view text);
// The words of a word text, which is words each followed by exactly one
// space; anything else fails the running test.
std::vector<std::string> WordTextWords(std::string_view text);
}  // namespace vtest
