// Any file can sit where vrnqx32.bin is expected: every reader of a loaded
// image must stay inside it and inside the text buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "dictionary/check_byte.h"
#include "dictionary/combined_dictionary.h"
#include "dictionary/format.h"
#include "dictionary/word_text.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Exact-size heap buffers so that ASan sees any write past the end.
void BuildAll(const uint8_t* image, size_t n, size_t bufferSize, dic::WordTextState& state) {
    std::vector<char> buffer(bufferSize, 0);
    for (int d = 0; d < 8; ++d) {
        const int answer = dic::BuildWordText(image, n, d, buffer.data(), buffer.size(), state);
        if (answer < 0 || answer > 2) std::abort();
        if (buffer[bufferSize - 1] != 0) std::abort();
    }
}

// Plants a sub-dictionary with a few length blocks that fit, or nearly fit,
// so that byte-level mutations start from images the builder draws from.
size_t PlantSubDictionary(uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& rng) {
    const size_t want = std::min<size_t>(maxSize, 1100 + rng() % 6000);
    if (size < want) {
        std::memset(data + size, 0, want - size);
        size = want;
    }
    if (size < dic::kVersionTextOffset + 1024 + 8) return size;
    const size_t sub = (dic::kVersionTextOffset + rng() % (size - dic::kVersionTextOffset - 1024)) & ~size_t{3};
    dic::WriteU32(data + dic::kSubDictionaryTable + 4 * (rng() % 8), static_cast<uint32_t>(sub));
    std::memcpy(data + sub, "DIC", 4);
    size_t at = 1024;
    const int blocks = 1 + rng() % 6;
    for (int b = 0; b < blocks; ++b) {
        const uint32_t len = rng() % 4 == 0 ? 1 + rng() % 254 : 1 + rng() % 12;
        const size_t room = size - sub > at + 4 ? size - sub - at - 4 : 0;
        uint32_t count = room / len == 0 ? 0 : 1 + rng() % std::min<size_t>(room / len, 300);
        if (rng() % 8 == 0) count += 1 + rng() % 3;  // just past the end
        if (sub + at + 4 > size) break;
        dic::WriteU32(data + sub + 4 * len, static_cast<uint32_t>(at));
        data[sub + at] = 0xFF;
        data[sub + at + 1] = static_cast<uint8_t>(len);
        dic::WriteU16(data + sub + at + 2, static_cast<uint16_t>(count));
        const size_t end = std::min(size, sub + at + 4 + size_t{count} * len);
        for (size_t i = sub + at + 4; i < end; ++i) data[i] = static_cast<uint8_t>('A' + rng() % 58);
        at += 4 + size_t{count} * len;
    }
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image(data, data + size);
    const uint8_t* p = image.empty() ? nullptr : image.data();
    dic::WordTextState state;
    BuildAll(p, size, 2000, state);
    BuildAll(p, size, 65000, state);
    (void)dic::IsDictionaryInvalid(p, size);
    (void)dic::CheckByteMatches(p, size);
    (void)dic::DictionaryVersionLabel(p, size);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand rng(seed);
    if (rng() % 3 != 0) return LLVMFuzzerMutate(data, size, maxSize);
    return PlantSubDictionary(data, size, maxSize, rng);
}
