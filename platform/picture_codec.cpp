/*
 * Decodes BMP and JPEG bytes into opaque 0xAARRGGBB pixels, top row first. The BMP path reads each
 * header field through a bounds-checked Reader and checks size and format before allocating. It
 * then either walks run-length codes in DecodeRle or converts packed rows through per-channel
 * masks. The JPEG path runs libjpeg inside RunJpeg, whose setjmp-based hooks turn errors and
 * warnings into a false return with a message, and DecodeJpeg then throws. LoadPictureFile picks
 * the decoder from the lower-cased extension before reading the file.
 */
#include "platform/picture_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {
[[noreturn]] void Damaged(const char* what) { throw EInvalidGraphic(std::string("Invalid bitmap: ") + what); }

// Alpha is forced to 0xFF. No masking is done, so each channel must already be 0..255: Rgb(255, 0,
// 0) is 0xFFFF0000.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

void CheckSize(int64_t w, int64_t h, const char* kind) {
    // The product is taken in 64 bits, so 16384 x 16384 (2^28) is compared with the 2^26 limit
    // rather than wrapping.
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
        throw EInvalidGraphic(std::string(kind) + ": picture size " + std::to_string(w) + " x " + std::to_string(h) +
                              " is not supported");
}

// Little-endian reads, each checked against the end of the data.
struct Reader {
    const uint8_t* p;
    size_t n;
    uint32_t U8(size_t at) const {
        if (at >= n) Damaged("truncated");
        return p[at];
    }
    uint32_t U16(size_t at) const {
        if (at > n || n - at < 2) Damaged("truncated");
        return p[at] | (p[at + 1] << 8);
    }
    uint32_t U32(size_t at) const {
        if (at > n || n - at < 4) Damaged("truncated");
        return p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
    }
};

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
    // shift is the position of the mask's lowest set bit, and bits is the width from there to its
    // highest set bit: 0xF800 gives shift 11 and bits 5.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (!m) return;
        shift = __builtin_ctz(m);
        bits = 32 - __builtin_clz(m >> shift) ;
    }
    uint32_t Of(uint32_t px) const {
        if (!mask) return 0;
        uint32_t v = (px & mask) >> shift;
        // A channel of 8 or more bits keeps its top 8 bits. A narrower one is scaled with
        // rounding, so a 5-bit 31 becomes 255 and 16 becomes 132.
        if (bits >= 8) return (v >> (bits - 8)) & 0xFF;
        uint32_t max = (1u << bits) - 1;
        return (v * 255 + max / 2) / max;
    }
};

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// Reads codes in pairs of count and value from at up to end; a zero count starts an escape. Pixels
// that are never written keep the opaque black the caller filled in, and indexes past the palette
// also come out black. Running out of bytes while rows remain throws through Reader. Once y passes
// the last row, the loop ends even without an end-of-picture code.
void DecodeRle(const Reader& in, size_t at, size_t end, int bpp, const std::vector<uint32_t>& pal, PixelImage& img) {
    const int w = img.Width, h = img.Height;
    auto colour = [&](uint32_t i) { return i < pal.size() ? pal[i] : 0xFF000000u; };
    // Rows come bottom-up.
    auto put = [&](int x, int y, uint32_t index) {
        // put drops anything outside the picture, so moves and runs past an edge write nothing. y
        // counts from the bottom, so y 0 goes to the last stored row.
        if (x < w && y < h) img.Pixels[static_cast<size_t>(h - 1 - y) * w + x] = colour(index);
    };
    Reader r{in.p, end};
    int x = 0, y = 0;
    while (y < h) {
        uint32_t count = r.U8(at), value = r.U8(at + 1);
        at += 2;
        if (count > 0) {  // a run of one index (RLE8) or two alternating ones (RLE4)
            // In RLE4, even positions take the high nibble and odd positions the low one: count 3
            // with 0x12 gives indexes 1, 2, 1.
            for (uint32_t i = 0; i < count; ++i, ++x)
                put(x, y, bpp == 8 ? value : (i & 1) ? (value & 15) : (value >> 4));
        } else if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return;
        } else if (value == 2) {  // move right and up
            x += static_cast<int>(r.U8(at));  // at most 255 past w: no overflow
            y += static_cast<int>(r.U8(at + 1));
            at += 2;
        } else {  // literal indexes, padded to a 16-bit boundary
            // A literal takes value bytes in RLE8 and half that, rounded up, in RLE4, plus one pad
            // byte when that byte count is odd. So 3 indexes in RLE8 use 4 bytes, and 5 in RLE4
            // use 3 plus 1.
            size_t bytes = bpp == 8 ? value : (value + 1) / 2;
            for (uint32_t i = 0; i < value; ++i, ++x) {
                uint32_t b = r.U8(at + (bpp == 8 ? i : i / 2));
                put(x, y, bpp == 8 ? b : (i & 1) ? (b & 15) : (b >> 4));
            }
            at += bytes + (bytes & 1);
        }
        // Writers may encode the row padding too: what lies beyond the row
        // is dropped, as Windows does.
        x = std::min(x, w);
    }
}
}  // namespace

PixelImage DecodeBmp(const uint8_t* data, size_t n) {
    Reader in{data, n};
    if (n < 2 || data[0] != 'B' || data[1] != 'M') Damaged("not a BMP file");
    const size_t offBits = in.U32(10);
    const uint32_t headerSize = in.U32(14);
    // 40 is BITMAPINFOHEADER, 52 and 56 the extended info headers, and 108 and 124 the V4 and V5
    // headers. All of them keep the fields read here at the same offsets.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        Damaged("unsupported header");
    const int32_t width = static_cast<int32_t>(in.U32(18));
    const int32_t rawHeight = static_cast<int32_t>(in.U32(22));
    const uint32_t bpp = in.U16(28);
    const uint32_t compression = in.U32(30);
    const uint32_t sizeImage = in.U32(34);
    const uint32_t clrUsed = in.U32(46);
    // INT32_MIN has no positive int32_t counterpart, so it is refused. Any other negative height
    // means the rows are stored top row first.
    if (rawHeight == INT32_MIN) Damaged("bad height");
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -int64_t{rawHeight} : rawHeight;
    CheckSize(width, height, "BMP");

    bool ok = (compression == BI_RGB && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)) ||
              (compression == BI_BITFIELDS && (bpp == 16 || bpp == 32)) ||
              (compression == BI_RLE8 && bpp == 8 && !topDown) || (compression == BI_RLE4 && bpp == 4 && !topDown);
    if (!ok) Damaged("unsupported bit count or compression");

    // Bit-field masks sit right behind the 40-byte header, which is where the
    // larger headers keep them too.
    Channel red(0x7C00), green(0x03E0), blue(0x001F);
    if (bpp == 32) red = Channel(0xFF0000), green = Channel(0xFF00), blue = Channel(0xFF);
    size_t paletteAt = 14 + headerSize;
    if (compression == BI_BITFIELDS) {
        red = Channel(in.U32(54));
        green = Channel(in.U32(58));
        blue = Channel(in.U32(62));
        // Only the 40-byte header has its three masks after it, so only then does the palette
        // start 12 bytes later.
        if (headerSize == 40) paletteAt += 12;
    }

    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // A colour count of 0 means the full 2^bpp entries, and a larger count is capped there: 8
        // bits with 300 colours reads 256 entries, each stored blue, green, red, reserved.
        uint32_t count = clrUsed == 0 ? (1u << bpp) : std::min<uint32_t>(clrUsed, 1u << bpp);
        palette.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            size_t at = paletteAt + 4 * static_cast<size_t>(i);
            palette.push_back(Rgb(in.U8(at + 2), in.U8(at + 1), in.U8(at)));
        }
    }

    if (offBits >= n) Damaged("no pixel data");
    PixelImage img;
    img.Width = width;
    img.Height = static_cast<int>(height);
    img.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);

    if (compression == BI_RLE8 || compression == BI_RLE4) {
        size_t end = n;
        if (sizeImage != 0 && sizeImage <= n - offBits) end = offBits + sizeImage;
        DecodeRle(in, offBits, end, static_cast<int>(bpp), palette, img);
        return img;
    }

    const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
    const uint64_t lastRow = (static_cast<uint64_t>(width) * bpp + 7) / 8;  // padding of the last row may be missing
    // Rows are padded to 4 bytes, but the last row may lack its padding. For 3 x 2 at 24 bits the
    // stride is 12 and the last row 9 bytes, so 21 pixel bytes are needed: 18 are refused and 21
    // accepted. This check bounds every src read in the loop below.
    if (stride * static_cast<uint64_t>(height - 1) + lastRow > n - offBits) Damaged("pixel data truncated");

    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = data + offBits + stride * static_cast<uint64_t>(row);
        int64_t y = topDown ? row : height - 1 - row;
        uint32_t* dst = img.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            uint32_t px;
            switch (bpp) {
            case 1: {
                // The most significant bit is the leftmost pixel: x 8 reads bit 7 of the second
                // byte.
                uint32_t i = (src[x >> 3] >> (7 - (x & 7))) & 1;
                px = i < palette.size() ? palette[i] : 0xFF000000u;
                break;
            }
            case 4: {
                uint32_t i = (x & 1) ? (src[x >> 1] & 15) : (src[x >> 1] >> 4);
                px = i < palette.size() ? palette[i] : 0xFF000000u;
                break;
            }
            case 8:
                px = src[x] < palette.size() ? palette[src[x]] : 0xFF000000u;
                break;
            case 16: {
                uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
                px = Rgb(red.Of(v), green.Of(v), blue.Of(v));
                break;
            }
            case 24:
                px = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            default: {
                const uint8_t* s = src + 4 * x;
                uint32_t v = s[0] | (s[1] << 8) | (s[2] << 16) | (static_cast<uint32_t>(s[3]) << 24);
                px = Rgb(red.Of(v), green.Of(v), blue.Of(v));
                break;
            }
            }
            dst[x] = px;
        }
    }
    return img;
}

// ---------------------------------------------------------------- JPEG
namespace {
// mgr comes first, so the error-manager pointer libjpeg hands back can be cast to the whole
// struct.
struct JpegErrors {
    jpeg_error_mgr mgr;
    jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's text into the struct and jumps back to RunJpeg's setjmp, so control never
// returns to libjpeg.
void JpegFail(j_common_ptr c) {
    auto* e = reinterpret_cast<JpegErrors*>(c->err);
    (*c->err->format_message)(c, e->message);
    longjmp(e->escape, 1);
}
// A warning means damaged data (a truncated file is padded with grey and
// only warned about): refuse the picture.
void JpegMessage(j_common_ptr c, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are ignored here.
    if (level < 0) JpegFail(c);
}

// libjpeg reports errors by longjmp, which must not cross C++ frames: this
// function runs libjpeg and only reports; the caller throws.
bool RunJpeg(const uint8_t* data, size_t n, PixelImage* out, char* message, size_t messageSize) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.emit_message = JpegMessage;
    errors.message[0] = 0;
    // Reached a second time through longjmp on any libjpeg error or warning; the decompressor is
    // destroyed and its text is handed out.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        snprintf(message, messageSize, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(n));
    jpeg_read_header(&cinfo, TRUE);
    // Checked after the header and before jpeg_start_decompress, so an oversized picture is
    // refused before image memory is allocated.
    if (cinfo.image_width < 1 || cinfo.image_height < 1 || cinfo.image_width > kMaxPictureSide ||
        cinfo.image_height > kMaxPictureSide ||
        int64_t{cinfo.image_width} * cinfo.image_height > kMaxPicturePixels) {
        snprintf(message, messageSize, "picture size %u x %u is not supported", cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Asking for RGB has libjpeg convert greyscale and YCbCr input; anything that still isn't
    // three components is refused.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        snprintf(message, messageSize, "unsupported colour layout");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t w = cinfo.output_width, h = cinfo.output_height;
    bool allocated = true;
    try {
        // An allocation failure becomes a false return, so the decompressor is destroyed before
        // the caller throws.
        out->Pixels.assign(w * h, 0xFF000000u);
    } catch (...) {
        allocated = false;
    }
    if (!allocated) {
        snprintf(message, messageSize, "out of memory");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out->Width = static_cast<int>(w);
    out->Height = static_cast<int>(h);
    // One scanline buffer from libjpeg's image pool, which is freed by jpeg_finish_decompress or
    // jpeg_destroy_decompress.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(w * 3), 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        size_t y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) {
            snprintf(message, messageSize, "data ends early");
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        uint32_t* dst = out->Pixels.data() + y * w;
        const JSAMPLE* s = row[0];
        for (size_t x = 0; x < w; ++x, s += 3) dst[x] = Rgb(s[0], s[1], s[2]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Returns the extension with its dot, lower-cased in ASCII, searched only in ExtractFileName's
// result; a name with no dot gives an empty string.
std::string LowerExtension(const std::string& path) {
    std::string name = ExtractFileName(path);
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return ext;
}
}  // namespace

PixelImage DecodeJpeg(const uint8_t* data, size_t n) {
    PixelImage img;
    char message[JMSG_LENGTH_MAX + 64];
    if (!RunJpeg(data, n, &img, message, sizeof message)) throw EInvalidGraphic(std::string("Invalid JPEG: ") + message);
    return img;
}

PixelImage LoadPictureFile(const std::string& path) {
    std::string ext = LowerExtension(path);
    bool bmp = ext == ".bmp", jpeg = ext == ".jpg" || ext == ".jpeg";
    // The extension alone decides and the contents are not examined, so JPEG bytes named .bmp fail
    // in the BMP decoder.
    if (!bmp && !jpeg) throw EInvalidGraphic("Unknown picture extension (" + ext + ")");
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return bmp ? DecodeBmp(bytes.data(), bytes.size()) : DecodeJpeg(bytes.data(), bytes.size());
}
