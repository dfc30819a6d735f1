#pragma once
// Decoding of the picture files the programs load: BMP by our own decoder,
// JPEG through libjpeg. Damaged, truncated or absurdly large pictures throw
// EInvalidGraphic; nothing is read outside the given bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PixelImage {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row-major, top row first
};

// Largest side and largest pixel count we decode.
constexpr int kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

// BITMAPINFOHEADER and the larger V4/V5 headers; 1, 4 and 8 bits with a
// palette (8 and 4 also run-length encoded), 16 bits (5-5-5 or bit fields),
// 24 and 32 bits; bottom-up and top-down. Pixels are opaque, as the class
// library draws bitmaps.
PixelImage DecodeBmp(const uint8_t* data, size_t n);
PixelImage DecodeJpeg(const uint8_t* data, size_t n);
// By extension, case-insensitive: ".bmp", ".jpg" / ".jpeg"; any other is
// EInvalidGraphic. A file that cannot be opened is EFOpenError.
PixelImage LoadPictureFile(const std::string& path);
