#pragma once
// Colours, fonts, text extents and the drawing model: a canvas records what
// is drawn on a bitmap as a display list; pictures hold a bitmap.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl_types.h"

// Colours as the class library stores them: 0x00BBGGRR, system colours with
// the high bit set.
enum TColor : uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clWindowText = 0x80000008,
    clWindow = 0x80000005,
    clBtnFace = 0x8000000F,
    clNone = 0x1FFFFFFF,
};
// The real colour of a named or system colour, as 0x00RRGGBB.
uint32_t ColorToRgb(TColor c);

class TFont {
public:
    explicit TFont(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}
    // Copies take the values, never the owner's change notification.
    TFont(const TFont& o) : name_(o.name_), height_(o.height_), color_(o.color_), style_(o.style_) {}
    TFont(TFont&& o) noexcept : name_(std::move(o.name_)), height_(o.height_), color_(o.color_), style_(o.style_) {}
    TFont& operator=(const TFont& o);  // copies the values and notifies the owner (Assign)
    void Assign(const TFont& o) { *this = o; }

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& n);
    // Class-library height: negative = character height in pixels.
    int Height() const { return height_; }
    void SetHeight(int h);
    // Points at 96 dots per inch.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles s);
    void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }
    bool SameAs(const TFont& o) const {
        return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_;
    }

private:
    void Changed() { if (onChange_) onChange_(); }
    AnsiString name_ = "Tahoma";
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    std::function<void()> onChange_;
};

// The fixed-pitch Japanese face that the layouts name.
const AnsiString& JapaneseFixedFontName();

// Text extents; the Qt backend installs real metrics, without it a
// fixed-pitch estimate (a byte is half the character height wide). With
// accelerator marks, as a label with ShowAccelChar shows its caption: each
// "&" is left out and the character after it stays ("&&" is one "&").
struct TextExtent { int Width = 0, Height = 0; };
// The characters of a caption as it shows: no "\r", and with accelerator
// marks each "&" left out, the character after it kept as it is.
AnsiString CaptionAsShown(const AnsiString& caption, bool accelMarks);
TextExtent MeasureText(const TFont& font, const AnsiString& text, bool accelMarks = false);
using TextMeasurer = std::function<TextExtent(const TFont&, const AnsiString&, bool accelMarks)>;
void SetTextMeasurer(TextMeasurer m);

struct PixelImage;

// One recorded drawing operation of a bitmap. Bitmaps keep what was drawn
// instead of pixels, so it reads back as texts and colours and the view
// renders it at any size.
struct DrawOp {
    enum Kind { Fill, Text, Frame, Line, Ellipse, FillEllipse, Image } kind = Fill;
    TRect rect;             // Fill/Frame/Ellipse/Image: the area; Line: from (Left,Top) to (Right,Bottom); Text: at (Left,Top)
    TColor color = clBlack; // fill, pen or text colour
    TColor background = clNone;  // Text: the brush behind the text
    int penWidth = 1;
    AnsiString text;
    TFont font;
    std::shared_ptr<const PixelImage> image;
};

class TBitmap;

class TCanvas {
public:
    explicit TCanvas(TBitmap* owner);
    struct Brush_ { TColor Color = clWhite; } Brush;
    struct Pen_ { TColor Color = clBlack; int Width = 1; } Pen;
    TFont Font;
    void FillRect(const TRect& r);
    void TextOut(int x, int y, const AnsiString& text);
    void Rectangle(int l, int t, int r, int b);  // pen frame, brush inside
    void FrameRect(const TRect& r);
    void MoveTo(int x, int y) { penX_ = x; penY_ = y; }
    void LineTo(int x, int y);
    void Ellipse(int l, int t, int r, int b);
    void Draw(int x, int y, std::shared_ptr<const PixelImage> image);
    void StretchDraw(const TRect& r, std::shared_ptr<const PixelImage> image);
    int TextWidth(const AnsiString& text) const { return MeasureText(Font, text).Width; }

private:
    TBitmap* owner_;
    int penX_ = 0, penY_ = 0;
};

class TBitmap {
public:
    TBitmap(int w = 0, int h = 0);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    int Width() const { return w_; }
    int Height() const { return h_; }
    void SetSize(int w, int h);
    TCanvas* Canvas() { DrawPending(); return &canvas_; }
    const std::vector<DrawOp>& Ops() const { DrawPending(); return ops_; }
    // Changes whenever something is drawn, so views can cache renderings.
    uint64_t Generation() const { DrawPending(); return generation_; }
    void AddOp(DrawOp op);
    void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }
    // Drawing that is done the first time anything looks at the bitmap or
    // draws on it: a picture that is seldom shown costs nothing until then,
    // and reads exactly as if drawn now.
    void DrawWhenNeeded(std::function<void(TCanvas&)> draw);

private:
    void DrawPending() const;
    int w_, h_;
    std::vector<DrawOp> ops_;
    uint64_t generation_ = 0;
    TCanvas canvas_;
    std::function<void()> onChange_;
    mutable std::function<void(TCanvas&)> pending_;
};

class TPicture {
public:
    explicit TPicture(std::function<void()> onChange = {});
    // The picture's bitmap, created on first use at the given size.
    TBitmap* Bitmap() { return bitmap_.get(); }
    bool Empty() const { return !bitmap_; }
    TBitmap* CreateBitmap(int w, int h);
    // BMP or JPEG by extension; throws EFOpenError or EInvalidGraphic and
    // leaves the picture as it was.
    void LoadFromFile(const std::string& path);
    void Clear();
    void SetOnChange(std::function<void()> f);

private:
    std::shared_ptr<TBitmap> bitmap_;
    std::function<void()> onChange_;
};
