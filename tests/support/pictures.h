#pragma once
// Picture files for tests: BMP files built field by field, JPEG files
// through libjpeg.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vtest {
using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint32_t v);
void Put32(Bytes& b, size_t at, uint32_t v);

struct BmpSpec {
    int32_t width = 0, height = 0;  // negative height: top-down
    uint16_t bpp = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint32_t> masks;    // r, g, b for bit fields
    Bytes pixels;                   // the pixel data as stored
};
Bytes MakeBmp(const BmpSpec& s);
// Packs rows of values (indexes, or the pixel as stored for 16/24/32 bits)
// into padded rows, in the order given.
Bytes PackRows(const std::vector<std::vector<uint32_t>>& rows, int bpp);
// A 24-bit BMP of one colour (0xRRGGBB).
Bytes SolidBmp(int width, int height, uint32_t rgb);

// pixel(x, y) answers 0xRRGGBB (grey: the low byte).
Bytes MakeJpeg(int w, int h, bool gray, const std::function<uint32_t(int, int)>& pixel, int quality = 95);
}  // namespace vtest
