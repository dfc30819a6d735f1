/*
 * Splits program output into words in two ways. Words splits at any whitespace by stream
 * extraction. WordTextWords reports each break of the one-space format as a non-fatal test
 * failure.
 */
#include "tests/support/words.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vtest {
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<std::string> WordTextWords(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t space = text.find(' ', pos);
        if (space == std::string_view::npos) {
            // A last word without its space is reported and dropped: "a b" gives {"a"}.
            ADD_FAILURE() << "a word text ends with a space: \"" << text.substr(pos) << "\" has none";
            break;
        }
        // An empty word is reported but kept: "a  b " gives {"a", "", "b"}.
        if (space == pos) ADD_FAILURE() << "an empty word at " << pos;
        out.emplace_back(text.substr(pos, space - pos));
        pos = space + 1;
    }
    return out;
}
}  // namespace vtest
