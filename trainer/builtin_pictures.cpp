/*
 * Draws fixed pictures onto bitmaps: a title screen with a keyboard motif, a logo, a space-key
 * prompt, a no-save mark, about and maker icons and a button glyph. Each Draw function fills the
 * whole bitmap first and then layers shapes in order, so later shapes cover earlier ones. The
 * small helpers set the pen, brush or font before every shape, because the canvas keeps those
 * settings from one call to the next. Text is centred by TextWidth's estimate rather than by
 * measuring on the canvas.
 */
#include "trainer/builtin_pictures.h"

#include <cstring>

#include "platform/text.h"

namespace pictures {
namespace {
// The brush colour is the text background, so each call passes the colour the text sits on.
void Text(TCanvas& c, int x, int y, int height, TColor color, TColor background, const char* text) {
    c.Font.SetHeight(-height);
    c.Font.SetColor(color);
    c.Brush.Color = background;
    c.TextOut(x, y, text);
}

void Fill(TCanvas& c, TColor color, int l, int t, int r, int b) {
    c.Brush.Color = color;
    c.FillRect(Rect(l, t, r, b));
}

void Frame(TCanvas& c, TColor color, int width, int l, int t, int r, int b) {
    c.Pen.Color = color;
    c.Pen.Width = width;
    c.FrameRect(Rect(l, t, r, b));
}

void Line(TCanvas& c, TColor color, int width, int x0, int y0, int x1, int y1) {
    c.Pen.Color = color;
    c.Pen.Width = width;
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
}

void Disc(TCanvas& c, TColor fill, TColor pen, int penWidth, int l, int t, int r, int b) {
    c.Brush.Color = fill;
    c.Pen.Color = pen;
    c.Pen.Width = penWidth;
    c.Ellipse(l, t, r, b);
}

// Half-width characters of the fixed face are half as wide as they are high.
int TextWidth(const char* text, int height) { return static_cast<int>(std::strlen(text)) * height / 2; }

// A small keyboard: four staggered rows and a space bar; the keys that
// spell the product name stand out.
void DrawKeyboardMotif(TCanvas& c, int top) {
    static const char* const kRows[4] = {"1234567890-^\\", "QWERTYUIOP@[", "ASDFGHJKL;:]", "ZXCVBNM,./\\"};
    static const int kIndent[4] = {0, 9, 14, 22};
    constexpr int kKey = 22, kPitch = 26, kRowPitch = 24;
    // The longest row has 13 keys: 13 pitches less the gap after the last key, 13 × 26 − 4 = 334.
    const int rowWidth = 13 * kPitch - (kPitch - kKey);
    const int left = (kTitleW - rowWidth) / 2;
    for (int r = 0; r < 4; ++r) {
        const char* keys = kRows[r];
        // The loop stops at the NUL, so strchr is never asked for the terminator, which it would
        // find in any string.
        for (int k = 0; keys[k]; ++k) {
            int x = left + kIndent[r] + k * kPitch, y = top + r * kRowPitch;
            bool accent = std::strchr("VRNQX", keys[k]) != nullptr;
            bool home = keys[k] == 'F' || keys[k] == 'J';
            TColor face = accent ? clPurple : clNavy;
            TColor edge = accent ? clFuchsia : home ? clYellow : clTeal;
            // Keys are 20 high, 2 less than their width.
            Fill(c, face, x, y, x + kKey, y + kKey - 2);
            Frame(c, edge, 1, x, y, x + kKey, y + kKey - 2);
            char legend[2] = {keys[k], 0};
            // A 12-high legend is 6 wide, so x + 8 centres it in the 22-wide key: (22 − 6) / 2 =
            // 8.
            Text(c, x + 8, y + 4, 12, accent ? clWhite : clSilver, face, legend);
        }
    }
    // The space bar sits under the fourth row, 4 pitches in and 5 pitches wide.
    int y = top + 4 * kRowPitch, x = left + 4 * kPitch;
    Fill(c, clNavy, x, y, x + 5 * kPitch, y + kKey - 4);
    Frame(c, clTeal, 1, x, y, x + 5 * kPitch, y + kKey - 4);
}
}  // namespace

void DrawTitlePicture(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    Fill(c, clBlack, 0, 0, bmp.Width(), bmp.Height());
    Frame(c, clTeal, 2, 3, 3, kTitleW - 3, kTitleH - 3);
    Frame(c, clNavy, 1, 7, 7, kTitleW - 7, kTitleH - 7);

    const char* name = "VRNQX32";
    // Seven characters at height 56 give 7 × 28 = 196, centred in the title width.
    int nameW = TextWidth(name, 56);
    int nameX = (kTitleW - nameW) / 2;
    Text(c, nameX, 28, 56, clAqua, clBlack, name);
    // Two bars underline the name below its text, which ends at 28 + 56 = 84.
    Fill(c, clFuchsia, nameX, 88, nameX + nameW, 91);
    Fill(c, clNavy, nameX, 93, nameX + nameW, 95);

    const char* sub = "KEYBOARD  TYPING  TRAINER";
    Text(c, (kTitleW - TextWidth(sub, 14)) / 2, 102, 14, clWhite, clBlack, sub);
    const std::string& jp = J("キーボード練習");
    // strlen counts bytes, so each two-byte full-width character gets the width of two half-width
    // ones, which is its full height.
    Text(c, (kTitleW - TextWidth(jp.c_str(), 16)) / 2, 122, 16, clYellow, clBlack, jp.c_str());

    DrawKeyboardMotif(c, 156);
}

void DrawLogo(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    Fill(c, clWhite, 0, 0, bmp.Width(), bmp.Height());
    Disc(c, clNavy, clAqua, 3, 3, 3, 97, 97);
    // The inner disc's fuchsia outline sits 8 pixels inside the outer disc's aqua ring.
    Disc(c, clNavy, clFuchsia, 1, 11, 11, 89, 89);
    Text(c, 32, 22, 36, clYellow, clNavy, "VQ");
    Text(c, 42, 62, 16, clAqua, clNavy, "32");
}

void DrawSpacePrompt(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    Fill(c, clNavy, 0, 0, bmp.Width(), bmp.Height());
    const char* text = "PUSH SPACE KEY";
    Text(c, (kPromptW - TextWidth(text, 12)) / 2, 0, 12, clYellow, clNavy, text);
}

void DrawNoSaveMark(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    Fill(c, clWhite, 0, 0, bmp.Width(), bmp.Height());
    Disc(c, clRed, clRed, 1, 0, 0, 17, 16);
    // A white disc inside the red one leaves a red ring about 2 pixels wide.
    Disc(c, clWhite, clWhite, 1, 2, 2, 15, 14);
    // A floppy disk under the slash.
    Fill(c, clBlack, 5, 4, 12, 12);
    Fill(c, clWhite, 7, 4, 10, 7);
    // The slash comes last, so it lies across the disk.
    Line(c, clRed, 2, 4, 3, 13, 13);
}

void DrawAboutIcon(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    Fill(c, clBlack, 0, 0, bmp.Width(), bmp.Height());
    Disc(c, clNavy, clAqua, 2, 1, 1, 31, 31);
    Text(c, 11, 5, 20, clYellow, clNavy, "V");
}

void DrawMakerMark(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    Fill(c, clBlack, 0, 0, bmp.Width(), bmp.Height());
    c.Pen.Color = clWhite;
    c.Pen.Width = 1;
    c.Brush.Color = clTeal;
    // Rectangle fills with the teal brush and outlines with the white pen in one call.
    c.Rectangle(2, 2, 46, 46);
    Text(c, 14, 6, 20, clWhite, clTeal, "VQ");
    Text(c, 18, 28, 12, clYellow, clTeal, "32");
}

void DrawFullSizeGlyph(TBitmap& bmp) {
    TCanvas& c = *bmp.Canvas();
    // Filled with the button-face colour, the glyph's background matches a button's.
    Fill(c, clBtnFace, 0, 0, bmp.Width(), bmp.Height());
    Frame(c, clBlack, 1, 2, 2, 14, 14);
    Fill(c, clNavy, 5, 5, 11, 11);
}

// The application icon is the same picture as the about icon.
void DrawApplicationIcon(TBitmap& bmp) { DrawAboutIcon(bmp); }
}  // namespace pictures
