/*
 * Builds picture files in memory for tests. BMP files are laid out byte by byte from a BmpSpec
 * whose pixel rows PackRows pads to four bytes. JPEG files are encoded by libjpeg into a memory
 * buffer, one scanline at a time, from a caller's pixel function. SolidBmp chains PackRows and
 * MakeBmp for the one-colour case.
 */
#include "tests/support/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace vtest {

// Little-endian, low byte first; b must already be long enough, as neither helper grows it.
void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

Bytes MakeBmp(const BmpSpec& s) {
    // Bit-field masks are placed after the header only for a 40-byte header with compression 3.
    // Other header sizes add nothing. For example, 24 bpp with a 40-byte header and no palette
    // gives offBits = 14 + 40 = 54.
    size_t masksAfterHeader = (s.compression == 3 && s.headerSize == 40) ? 12 : 0;
    size_t offBits = 14 + s.headerSize + masksAfterHeader + 4 * s.palette.size();
    Bytes b(offBits, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The file size and the pixel offset at 10 both derive from offBits, so a palette or masks
    // move the pixels and grow the size together.
    Put32(b, 2, static_cast<uint32_t>(offBits + s.pixels.size()));
    Put32(b, 10, static_cast<uint32_t>(offBits));
    Put32(b, 14, s.headerSize);
    Put32(b, 18, static_cast<uint32_t>(s.width));
    Put32(b, 22, static_cast<uint32_t>(s.height));
    Put16(b, 26, 1);
    Put16(b, 28, s.bpp);
    Put32(b, 30, s.compression);
    Put32(b, 34, static_cast<uint32_t>(s.pixels.size()));
    Put32(b, 46, static_cast<uint32_t>(s.palette.size()));
    // Masks start at 54, which is right after a 40-byte header and inside any larger one.
    for (size_t i = 0; i < s.masks.size(); ++i) Put32(b, 54 + 4 * i, s.masks[i]);
    size_t pal = 14 + s.headerSize + masksAfterHeader;
    for (size_t i = 0; i < s.palette.size(); ++i) Put32(b, pal + 4 * i, s.palette[i]);
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

Bytes PackRows(const std::vector<std::vector<uint32_t>>& rows, int bpp) {
    Bytes out;
    for (const auto& row : rows) {
        Bytes line;
        if (bpp < 8) {
            // Below 8 bpp, values pack from each byte's high bit down. At 4 bpp, x = 1 sits at bit
            // 4 with shift 8 - 4 - 4 = 0, so it fills the low nibble of byte 0.
            line.assign((row.size() * bpp + 7) / 8, 0);
            for (size_t x = 0; x < row.size(); ++x) {
                size_t bit = x * bpp;
                line[bit / 8] |= static_cast<uint8_t>(row[x] << (8 - bpp - bit % 8));
            }
        } else {
            // From 8 bpp up, each value is stored low byte first, bpp/8 bytes of it. Every row is
            // then padded to a multiple of four: 3 pixels at 24 bpp are 9 bytes, padded to 12.
            for (uint32_t v : row)
                for (int i = 0; i < bpp / 8; ++i) line.push_back((v >> (8 * i)) & 0xFF);
        }
        while (line.size() % 4) line.push_back(0);
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

Bytes SolidBmp(int width, int height, uint32_t rgb) {
    const std::vector<uint32_t> row(static_cast<size_t>(width), rgb);
    const std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(height), row);
    // In BmpSpec order: 24 bpp, no compression, a 40-byte header, no palette and no masks.
    return MakeBmp({width, height, 24, 0, 40, {}, {}, PackRows(rows, 24)});
}

Bytes MakeJpeg(int w, int h, bool gray, const std::function<uint32_t(int, int)>& pixel, int quality) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The buffer is allocated and grown by libjpeg; out and size hold the result only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = gray ? 1 : 3;
    c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // Defaults come after the colour space is set, as jpeg_set_defaults reads it; quality then
    // overrides them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * c.input_components);
    // y comes from next_scanline, which each jpeg_write_scanlines call advances by one, so pixel
    // is asked for row by row, top down.
    while (c.next_scanline < c.image_height) {
        int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < w; ++x) {
            uint32_t p = pixel(x, y);
            if (gray) {
                row[x] = p & 0xFF;
            } else {
                row[3 * x] = (p >> 16) & 0xFF;
                row[3 * x + 1] = (p >> 8) & 0xFF;
                row[3 * x + 2] = p & 0xFF;
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The bytes are copied out before the libjpeg buffer is released with free.
    Bytes bytes(out, out + size);
    free(out);
    return bytes;
}

}  // namespace vtest
