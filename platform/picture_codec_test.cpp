/*
 * Tests the picture decoders. A table of well-formed BMPs built with the test helpers is checked
 * pixel for pixel, and a table of damaged ones must throw EInvalidGraphic. One file is cut at
 * every length. JPEG files are decoded and compared within a tolerance, since JPEG is lossy, and
 * file loading is chosen by extension in a scratch folder.
 */
#include "platform/picture_codec.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch.h"

namespace {
using vtest::BmpSpec;
using vtest::Bytes;
using vtest::MakeBmp;
using vtest::MakeJpeg;
using vtest::PackRows;
using vtest::Put32;
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;

struct GoodRow {
    const char* name;
    BmpSpec spec;
    int width, height;
    std::vector<uint32_t> expected;  // top row first
};

std::vector<GoodRow> GoodRows() {
    std::vector<GoodRow> rows;
    // 3 x 2: top R G B, bottom W K gray. Odd width, so rows are padded.
    const std::vector<uint32_t> rgb = {R, G, B, W, K, 0xFF808080};
    {
        // Rows passed to PackRows are in file order, so with a positive height the first row
        // listed is the bottom one.
        BmpSpec s{3, 2, 24, 0, 40, {}, {}, PackRows({{0xFFFFFF, 0x000000, 0x808080}, {0xFF0000, 0x00FF00, 0x0000FF}}, 24)};
        rows.push_back({"rgb24_bottom_up", s, 3, 2, rgb});
    }
    {
        // The negative height stores the same indexes with the top row first.
        BmpSpec s{3, -2, 8, 0, 40, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}, {},
                  PackRows({{0, 1, 2}, {3, 4, 5}}, 8)};
        rows.push_back({"palette8_top_down", s, 3, 2, rgb});
    }
    {
        // The fourth byte of each pixel varies and must not reach the output, which Rgb makes
        // opaque.
        BmpSpec s{3, 2, 32, 0, 40, {}, {}, PackRows({{0x12FFFFFF, 0x34000000, 0x56808080}, {0xAAFF0000, 0x0000FF00, 0x000000FF}}, 32)};
        rows.push_back({"rgb32_ignores_fourth_byte", s, 3, 2, rgb});
    }
    {
        BmpSpec s{2, 1, 16, 0, 40, {}, {}, PackRows({{0x7C00, 0x03E0 | 0x001F}}, 16)};
        // 0x7C00 is full 5-bit red, and 0x03FF is full green and blue, each scaled to 255.
        rows.push_back({"rgb16_555", s, 2, 1, {R, 0xFF00FFFF}});
    }
    {
        BmpSpec s{3, 1, 16, 3, 40, {}, {0xF800, 0x07E0, 0x001F}, PackRows({{0xF800, 0x07E0, 0x001F}}, 16)};
        rows.push_back({"bitfields16_565", s, 3, 1, {R, G, B}});
    }
    {
        // Nine 1-bit pixels span two bytes, so the ninth comes from the top bit of the second
        // byte.
        BmpSpec s{9, 1, 1, 0, 40, {0x000000, 0xFFFFFF}, {}, PackRows({{1, 0, 1, 1, 0, 0, 0, 0, 1}}, 1)};
        rows.push_back({"mono_crosses_a_byte", s, 9, 1, {W, K, W, W, K, K, K, K, W}});
    }
    {
        BmpSpec s{3, 1, 4, 0, 40, {}, {}, PackRows({{15, 1, 0}}, 4)};
        s.palette.assign(16, 0x000000);
        s.palette[1] = 0xFF0000;
        s.palette[15] = 0x0000FF;
        rows.push_back({"palette4", s, 3, 1, {B, R, K}});
    }
    {
        // With green in 0xFF0000, red in 0xFF00 and blue in 0xFF000000, 0x0000FF00 decodes as red
        // and 0xFF000000 as blue.
        BmpSpec s{2, 1, 32, 3, 124, {}, {0x0000FF00, 0x00FF0000, 0xFF000000}, PackRows({{0x0000FF00, 0xFF000000}}, 32)};
        rows.push_back({"v5_header_bitfields32", s, 2, 1, {R, B}});
    }
    {
        // Runs, a literal of three (padded), end of line, end of picture.
        BmpSpec s{4, 2, 8, 1, 40, {0xFF0000, 0x00FF00, 0x0000FF}, {},
                  {4, 0, 0, 0, /* row 2 */ 0, 3, 1, 2, 1, 0, 1, 2, 0, 1}};
        // The bottom row is a run of four index 0 (red), then end of line. The top row is the
        // literal 1, 2, 1 with a pad byte, then a run of one index 2, then end of picture: G B G B
        // over R R R R.
        rows.push_back({"rle8", s, 4, 2, {G, B, G, B, R, R, R, R}});
    }
    {
        // Bottom row: a literal of five (three bytes and a pad byte); top
        // row: runs of alternating indexes.
        BmpSpec s{5, 2, 4, 2, 40, {0xFF0000, 0x00FF00, 0x0000FF}, {},
                  {0, 5, 0x12, 0x21, 0x10, 0, 0, 0, /* row 2 */ 3, 0x12, 2, 0x20, 0, 1}};
        // The literal nibbles 1 2 / 2 1 / 1 give G B B G G. The runs 3 x 0x12 and 2 x 0x20 give 1
        // 2 1 and 2 0, so G B G B R.
        rows.push_back({"rle4", s, 5, 2, {G, B, G, B, R, G, B, B, G, G}});
    }
    {
        // Runs over the row end, as writers that encode the row padding make
        // them: the excess is dropped.
        BmpSpec s{3, 2, 8, 1, 40, {0xFF0000, 0x00FF00, 0x0000FF}, {}, {4, 1, 0, 0, 0, 4, 2, 2, 2, 2, 0, 1}};
        // The run of four green stops at x 3, and the literal of four blue is cut to three.
        rows.push_back({"rle8_run_past_row_end", s, 3, 2, {B, B, B, G, G, G}});
    }
    {
        BmpSpec s{3, 2, 24, 0, 40, {}, {}, PackRows({{0xFFFFFF, 0x000000, 0x808080}, {0xFF0000, 0x00FF00, 0x0000FF}}, 24)};
        // Taking three bytes off 24 leaves 12 + 9 = 21, exactly what the decoder requires.
        s.pixels.resize(s.pixels.size() - 3);  // writers may leave off the last row's padding
        rows.push_back({"last_row_padding_missing", s, 3, 2, rgb});
    }
    return rows;
}

// Lets gtest print a row by its name rather than its bytes.
void PrintTo(const GoodRow& r, std::ostream* os) { *os << r.name; }
class BmpGood : public testing::TestWithParam<GoodRow> {};

TEST_P(BmpGood, Decodes) {
    const GoodRow& r = GetParam();
    Bytes file = MakeBmp(r.spec);
    PixelImage img = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(img.Width, r.width);
    EXPECT_EQ(img.Height, r.height);
    EXPECT_EQ(img.Pixels, r.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BmpGood, testing::ValuesIn(GoodRows()),
                         [](const testing::TestParamInfo<GoodRow>& i) { return std::string(i.param.name); });

struct BadRow {
    const char* name;
    Bytes file;
};

std::vector<BadRow> BadRows() {
    // A valid 3 x 2 24-bit file. patched rows overwrite one 32-bit field of its bytes, and with
    // rows rebuild it from a changed spec.
    BmpSpec good{3, 2, 24, 0, 40, {}, {}, PackRows({{0, 0, 0}, {0, 0, 0}}, 24)};
    Bytes ok = MakeBmp(good);
    std::vector<BadRow> rows;
    auto with = [&](const char* name, auto change) {
        BmpSpec s = good;
        change(s);
        rows.push_back({name, MakeBmp(s)});
    };
    auto patched = [&](const char* name, size_t at, uint32_t v) {
        Bytes b = ok;
        Put32(b, at, v);
        rows.push_back({name, b});
    };
    rows.push_back({"empty", {}});
    rows.push_back({"not_bm", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    // The compression field at offset 30 needs bytes up to 34.
    rows.push_back({"header_cut", Bytes(ok.begin(), ok.begin() + 30)});
    // A stride of 12 and a last row of 9 need 21 pixel bytes; cutting 6 of 24 leaves 18.
    rows.push_back({"pixels_cut", Bytes(ok.begin(), ok.end() - 6)});
    patched("pixel_offset_past_end", 10, 100000);
    patched("header_size_unknown", 14, 20);
    // Offsets 10, 14 and 22 hold the pixel offset, header size and height.
    patched("height_int_min", 22, 0x80000000u);
    with("width_zero", [](BmpSpec& s) { s.width = 0; });
    with("side_too_large", [](BmpSpec& s) { s.width = 20000; });
    // 16384 per side passes the side check, but 2^28 pixels exceed the 2^26 limit.
    with("too_many_pixels", [](BmpSpec& s) { s.width = 16384, s.height = 16384; });
    with("bit_count_7", [](BmpSpec& s) { s.bpp = 7; });
    with("bitfields_on_24_bits", [](BmpSpec& s) { s.compression = 3; });
    with("palette_past_end", [](BmpSpec& s) {
        s.bpp = 8;
        s.pixels.clear();
        s.palette.assign(4, 0);
    });
    {
        BmpSpec s{4, 1, 8, 1, 40, {0}, {}, {0, 1}};
        s.height = -1;  // run-length pictures are always bottom-up
        rows.push_back({"rle_top_down", MakeBmp(s)});
    }
    // A literal of four indexes with only two bytes behind it.
    rows.push_back({"rle_literal_cut", MakeBmp({4, 1, 8, 1, 40, {0}, {}, {0, 4, 0, 0}})});
    // A run of four and an end of line, then no bytes for the second row.
    rows.push_back({"rle_without_end", MakeBmp({4, 2, 8, 1, 40, {0}, {}, {4, 0, 0, 0}})});
    return rows;
}

void PrintTo(const BadRow& r, std::ostream* os) { *os << r.name; }
class BmpBad : public testing::TestWithParam<BadRow> {};

TEST_P(BmpBad, Refused) {
    const Bytes& f = GetParam().file;
    EXPECT_THROW(DecodeBmp(f.data(), f.size()), EInvalidGraphic);
}

INSTANTIATE_TEST_SUITE_P(Table, BmpBad, testing::ValuesIn(BadRows()),
                         [](const testing::TestParamInfo<BadRow>& i) { return std::string(i.param.name); });

TEST(BmpBad, EveryTruncationOfAGoodFileIsRefusedOrDecodes) {
    // Cut a palette picture at every length: no read past the cut (the
    // sanitizer build checks), and every cut before the pixels is refused.
    BmpSpec s{5, 3, 8, 0, 40, {0xFF0000, 0x00FF00}, {}, PackRows({{0, 1, 0, 1, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}}, 8)};
    Bytes file = MakeBmp(s);
    for (size_t n = 0; n + 3 < file.size(); ++n) {
        Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(DecodeBmp(cut.data(), cut.size()), EInvalidGraphic) << n;
    }
}

// ---------------------------------------------------------------- JPEG
bool Near(uint32_t a, uint32_t b, int tolerance = 24) {
    // All four bytes are compared, alpha included, so a non-opaque result also fails.
    for (int shift = 0; shift < 32; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

TEST(Jpeg, DecodesColourAndGreyToOpaqueRgb) {
    Bytes colour = MakeJpeg(32, 16, false, [](int x, int) { return x < 16 ? 0xFF0000u : 0x0000FFu; });
    PixelImage img = DecodeJpeg(colour.data(), colour.size());
    ASSERT_EQ(img.Width, 32);
    ASSERT_EQ(img.Height, 16);
    // Row 5 at columns 2 and 29 lies well inside the red and blue halves, away from the seam where
    // lossy coding blurs colours.
    EXPECT_TRUE(Near(img.Pixels[5 * 32 + 2], R));
    EXPECT_TRUE(Near(img.Pixels[5 * 32 + 29], B));

    // The grey file must still come back as opaque RGB.
    Bytes grey = MakeJpeg(8, 8, true, [](int, int y) { return y < 4 ? 0xFFu : 0x00u; });
    img = DecodeJpeg(grey.data(), grey.size());
    EXPECT_TRUE(Near(img.Pixels[0], W));
    EXPECT_TRUE(Near(img.Pixels[7 * 8], K));
}

TEST(Jpeg, DamagedDataIsRefused) {
    Bytes good = MakeJpeg(64, 64, false, [](int x, int y) { return static_cast<uint32_t>((x * 4) << 16 | (y * 4)); });
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", Bytes(100, 0x55)},
        {"header only", Bytes(good.begin(), good.begin() + 200)},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"bmp bytes", MakeBmp({1, 1, 24, 0, 40, {}, {}, {0, 0, 0, 0}})},
    };
    // The cut-in-half file only draws a libjpeg warning, which JpegMessage turns into a refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DecodeJpeg(c.bytes.data(), c.bytes.size()), EInvalidGraphic);
    }
    // The undamaged file must still decode, so each refusal above comes from its damage.
    EXPECT_NO_THROW(DecodeJpeg(good.data(), good.size()));
}

class PictureFiles : public testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& b) { return folder_.Write(name, b); }
    // Declared before dir_, so it is built first and dir_ can read its folder.
    vtest::ScratchFolder folder_{"vrn-pic"};
    std::string dir_ = folder_.Dir().string();
};

TEST_F(PictureFiles, ChosenByExtension) {
    Bytes bmp = MakeBmp({1, 1, 24, 0, 40, {}, {}, {0xFF, 0, 0, 0}});
    Bytes jpg = MakeJpeg(8, 8, false, [](int, int) { return 0x00FF00u; });
    // An upper-case extension counts. The pixel bytes FF 00 00 are blue, green, red, so the 1 x 1
    // result is blue.
    EXPECT_EQ(LoadPictureFile(Write("vrnqx32.BMP", bmp)).Pixels, std::vector<uint32_t>{B});
    EXPECT_EQ(LoadPictureFile(Write("vrnqx32.jpg", jpg)).Width, 8);
    EXPECT_EQ(LoadPictureFile(Write("vrnqx32.JPEG", jpg)).Height, 8);

    // JPEG bytes under .bmp reach the BMP decoder and fail its magic check.
    EXPECT_THROW(LoadPictureFile(Write("swapped.bmp", jpg)), EInvalidGraphic);
    EXPECT_THROW(LoadPictureFile(Write("vrnqx32.png", bmp)), EInvalidGraphic);
    EXPECT_THROW(LoadPictureFile(Write("noextension", bmp)), EInvalidGraphic);
    // A missing file passes the extension check and fails only when read, with EFOpenError.
    EXPECT_THROW(LoadPictureFile(dir_ + "/missing.bmp"), EFOpenError);
    EXPECT_THROW(LoadPictureFile(dir_ + "/missing.jpg"), EFOpenError);
}
}  // namespace
