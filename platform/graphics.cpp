/*
 * Converts colours, keeps font values that tell their owner when they change, measures text, and
 * records drawing as display lists. A TCanvas turns each call into a DrawOp and hands it to its
 * owning TBitmap through AddOp, which stores it, bumps the generation and calls the change
 * callback. A drawing given to DrawWhenNeeded is held until the bitmap is first read or drawn on,
 * then replayed silently, so it reads as if done when asked for. TPicture holds at most one bitmap
 * and passes its change callback down to it.
 */
#include "platform/graphics.h"

#include <algorithm>

#include "platform/picture_codec.h"
#include "platform/text.h"

// ---------------------------------------------------------------- colours
uint32_t ColorToRgb(TColor c) {
    // The system colours listed here get fixed values; any other value, named colours included, is
    // read as 0x00BBGGRR with the high byte dropped.
    switch (c) {
    case clWindowText: return 0x000000;
    case clWindow: return 0xFFFFFF;
    case clBtnFace: return 0xF0F0F0;
    case clNone: return 0x000000;
    default: break;
    }
    uint32_t v = static_cast<uint32_t>(c) & 0xFFFFFF;
    // Swaps the red and blue bytes: clRed 0x0000FF comes out as 0xFF0000.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// ---------------------------------------------------------------- fonts
TFont& TFont::operator=(const TFont& o) {
    // Self-assignment and equal values change nothing and notify no one; onChange_ is never
    // copied, so this font keeps its own owner's callback.
    if (this != &o && !SameAs(o)) {
        name_ = o.name_;
        height_ = o.height_;
        color_ = o.color_;
        style_ = o.style_;
        Changed();
    }
    return *this;
}
void TFont::SetName(const AnsiString& n) { if (n != name_) { name_ = n; Changed(); } }
void TFont::SetHeight(int h) { if (h != height_) { height_ = h; Changed(); } }
// Rounded like the class library (MulDiv): a 13-pixel font is 10 points.
int TFont::Size() const { int v = -height_ * 72; return v >= 0 ? (v + 48) / 96 : -((48 - v) / 96); }
// Rounds to nearest: 9 points gives -(864 + 36) / 72 = -12, and Size() of -12 gives (864 + 48) /
// 96 = 9 again.
void TFont::SetSize(int points) { SetHeight(-(points * 96 + 36) / 72); }
void TFont::SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
void TFont::SetStyle(TFontStyles s) { if (s != style_) { style_ = s; Changed(); } }

const AnsiString& JapaneseFixedFontName() { return J("ＭＳ ゴシック"); }

namespace {
// Empty until SetTextMeasurer installs one, and then MeasureText takes its fallback estimate.
TextMeasurer& Measurer() {
    static TextMeasurer m;
    return m;
}
}  // namespace

// With accelMarks, "a&b" shows as "ab" and "&&x" as "&x": the second '&' is kept because marked is
// set, and keeping it clears marked. A trailing '&' is dropped, and a skipped '\r' leaves marked
// as it was.
AnsiString CaptionAsShown(const AnsiString& caption, bool accelMarks) {
    AnsiString shown;
    shown.reserve(caption.size());
    bool marked = false;  // the character before was a mark
    for (char c : caption) {
        if (c == '\r') continue;
        if (accelMarks && c == '&' && !marked) {
            marked = true;
            continue;
        }
        marked = false;
        shown.push_back(c);
    }
    return shown;
}

TextExtent MeasureText(const TFont& font, const AnsiString& text, bool accelMarks) {
    if (Measurer()) return Measurer()(font, text, accelMarks);
    // Fixed-pitch estimate: every byte is half the character height wide.
    int h = font.Height() < 0 ? -font.Height() : (font.Height() * 96 / 72);
    int lines = 1, widest = 0, cur = 0;
    for (char c : CaptionAsShown(text, accelMarks)) {
        if (c == '\n') { ++lines; widest = std::max(widest, cur); cur = 0; continue; }
        ++cur;
    }
    widest = std::max(widest, cur);
    // Each line is as wide as its byte count: with h = 11, "ABC" gives (33 + 1) / 2 = 17, half
    // pixels rounding up, and two lines are 22 high.
    return TextExtent{(widest * h + 1) / 2, lines * h};
}
void SetTextMeasurer(TextMeasurer m) { Measurer() = std::move(m); }

// ---------------------------------------------------------------- drawing
TCanvas::TCanvas(TBitmap* owner) : owner_(owner) {}

namespace {
// An operation on an area in one colour.
DrawOp Filled(DrawOp::Kind kind, const TRect& r, TColor color) {
    DrawOp op;
    op.kind = kind;
    op.rect = r;
    op.color = color;
    return op;
}
// A line or outline in the pen's colour and width (Frame, Line, Ellipse).
DrawOp Stroked(DrawOp::Kind kind, const TRect& r, TColor color, int width) {
    DrawOp op = Filled(kind, r, color);
    op.penWidth = width;
    return op;
}
}  // namespace

void TCanvas::FillRect(const TRect& r) { owner_->AddOp(Filled(DrawOp::Fill, r, Brush.Color)); }
void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    // The extent is measured by whoever draws it.
    DrawOp op = Filled(DrawOp::Text, TRect{x, y, x, y}, Font.Color());
    op.background = Brush.Color;
    op.text = text;
    // Assignment copies name, height, colour and style only; op.font has no callback, and later
    // changes to the canvas font leave the recorded text as it was.
    op.font = Font;
    owner_->AddOp(std::move(op));
}
// The fill is recorded before the frame, so the outline lies over the brush.
void TCanvas::Rectangle(int l, int t, int r, int b) {
    TColor keep = Brush.Color;
    FillRect(TRect{l, t, r, b});
    Brush.Color = keep;
    FrameRect(TRect{l, t, r, b});
}
void TCanvas::FrameRect(const TRect& r) { owner_->AddOp(Stroked(DrawOp::Frame, r, Pen.Color, Pen.Width)); }
void TCanvas::LineTo(int x, int y) {
    owner_->AddOp(Stroked(DrawOp::Line, TRect{penX_, penY_, x, y}, Pen.Color, Pen.Width));
    penX_ = x;
    penY_ = y;
}
// Two operations: the brush-coloured inside, then the pen outline over it.
void TCanvas::Ellipse(int l, int t, int r, int b) {
    owner_->AddOp(Filled(DrawOp::FillEllipse, TRect{l, t, r, b}, Brush.Color));
    owner_->AddOp(Stroked(DrawOp::Ellipse, TRect{l, t, r, b}, Pen.Color, Pen.Width));
}
void TCanvas::Draw(int x, int y, std::shared_ptr<const PixelImage> image) {
    if (!image) return;
    // The rectangle first: the image is moved into the call.
    const TRect r{x, y, x + image->Width, y + image->Height};
    StretchDraw(r, std::move(image));
}
void TCanvas::StretchDraw(const TRect& r, std::shared_ptr<const PixelImage> image) {
    // A null image records nothing.
    if (!image) return;
    DrawOp op;
    op.kind = DrawOp::Image;
    op.rect = r;
    op.image = std::move(image);
    owner_->AddOp(std::move(op));
}

// The canvas font has no callback, so setting it here notifies no one.
TBitmap::TBitmap(int w, int h) : w_(w), h_(h), canvas_(this) {
    canvas_.Font.SetName(JapaneseFixedFontName());
    canvas_.Font.SetHeight(-12);
}
void TBitmap::SetSize(int w, int h) {
    // Any pending drawing runs first, against the old size, so a covering fill it records is
    // judged by the size it was asked for at.
    DrawPending();
    w_ = w;
    h_ = h;
    ++generation_;
    if (onChange_) onChange_();
}
void TBitmap::DrawWhenNeeded(std::function<void(TCanvas&)> draw) {
    // An earlier pending drawing runs before it is replaced, so none is lost; the owner and the
    // generation hear of this one now, once, not when it finally runs.
    DrawPending();
    pending_ = std::move(draw);
    ++generation_;
    if (onChange_) onChange_();
}
void TBitmap::DrawPending() const {
    if (!pending_) return;
    // Cleared before drawing so the AddOp calls inside draw, which call DrawPending, do not run it
    // again.
    auto draw = std::move(pending_);
    pending_ = nullptr;
    // Drawn as if when it was asked for: the bitmap itself is no const
    // object, and its owner heard of the change then.
    auto* self = const_cast<TBitmap*>(this);
    // The callback is taken away while drawing and the generation put back afterwards, so the
    // replayed operations neither notify nor move the generation past the value set when the
    // drawing was asked for.
    auto onChange = std::move(self->onChange_);
    self->onChange_ = nullptr;
    const uint64_t generation = generation_;
    draw(self->canvas_);
    self->generation_ = generation;
    self->onChange_ = std::move(onChange);
}
void TBitmap::AddOp(DrawOp op) {
    // The pending drawing goes first, so its operations come before this one.
    DrawPending();
    // A fill over the whole bitmap hides everything drawn before it.
    bool covers = (op.kind == DrawOp::Fill || op.kind == DrawOp::Image) && op.rect.Left <= 0 && op.rect.Top <= 0 &&
                  op.rect.Right >= w_ && op.rect.Bottom >= h_;
    // On a 40x20 bitmap a Fill or Image of (0,0,40,20) or larger drops every earlier operation; a
    // Frame, Line or Text never does.
    if (covers) ops_.clear();
    ops_.push_back(std::move(op));
    ++generation_;
    if (onChange_) onChange_();
}

TPicture::TPicture(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
TBitmap* TPicture::CreateBitmap(int w, int h) {
    // Replaces any earlier bitmap; bitmap_ is handed out only as a raw pointer, so pointers to the
    // old one should not be kept.
    bitmap_ = std::make_shared<TBitmap>(w, h);
    bitmap_->SetOnChange(onChange_);
    if (onChange_) onChange_();
    return bitmap_.get();
}
void TPicture::LoadFromFile(const std::string& path) {
    // The file is decoded before bitmap_ is touched, so a throw leaves the picture as it was.
    auto image = std::make_shared<PixelImage>(LoadPictureFile(path));
    auto bmp = std::make_shared<TBitmap>(image->Width, image->Height);
    // Drawn before the callback is set, so this whole-bitmap Image operation notifies no one; a
    // single notification follows below.
    bmp->Canvas()->Draw(0, 0, image);
    bitmap_ = bmp;
    bitmap_->SetOnChange(onChange_);
    if (onChange_) onChange_();
}
void TPicture::Clear() {
    bitmap_.reset();
    if (onChange_) onChange_();
}
void TPicture::SetOnChange(std::function<void()> f) {
    onChange_ = std::move(f);
    // Bitmaps made later get the callback in CreateBitmap or LoadFromFile.
    if (bitmap_) bitmap_->SetOnChange(onChange_);
}
