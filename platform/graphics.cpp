#include "platform/graphics.h"

#include <algorithm>

#include "platform/picture_codec.h"
#include "platform/text.h"

// ---------------------------------------------------------------- colours
uint32_t ColorToRgb(TColor c) {
    switch (c) {
    case clWindowText: return 0x000000;
    case clWindow: return 0xFFFFFF;
    case clBtnFace: return 0xF0F0F0;
    case clNone: return 0x000000;
    default: break;
    }
    uint32_t v = static_cast<uint32_t>(c) & 0xFFFFFF;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// ---------------------------------------------------------------- fonts
TFont& TFont::operator=(const TFont& o) {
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
void TFont::SetSize(int points) { SetHeight(-(points * 96 + 36) / 72); }
void TFont::SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
void TFont::SetStyle(TFontStyles s) { if (s != style_) { style_ = s; Changed(); } }

const AnsiString& JapaneseFixedFontName() { return J("ＭＳ ゴシック"); }

namespace {
std::function<TextExtent(const TFont&, const AnsiString&)>& Measurer() {
    static std::function<TextExtent(const TFont&, const AnsiString&)> m;
    return m;
}
}  // namespace

TextExtent MeasureText(const TFont& font, const AnsiString& text) {
    if (Measurer()) return Measurer()(font, text);
    // Fixed-pitch estimate: every byte is half the character height wide.
    int h = font.Height() < 0 ? -font.Height() : (font.Height() * 96 / 72);
    int lines = 1, widest = 0, cur = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') continue;
        if (c == '\n') { ++lines; widest = std::max(widest, cur); cur = 0; continue; }
        if (c == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
        ++cur;
    }
    widest = std::max(widest, cur);
    return TextExtent{(widest * h + 1) / 2, lines * h};
}
void SetTextMeasurer(std::function<TextExtent(const TFont&, const AnsiString&)> m) { Measurer() = std::move(m); }

// ---------------------------------------------------------------- drawing
TCanvas::TCanvas(TBitmap* owner) : owner_(owner) {}

void TCanvas::FillRect(const TRect& r) {
    DrawOp op;
    op.kind = DrawOp::Fill;
    op.rect = r;
    op.color = Brush.Color;
    owner_->AddOp(std::move(op));
}
void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    DrawOp op;
    op.kind = DrawOp::Text;
    op.rect = TRect{x, y, x, y};  // extent measured by whoever draws it
    op.color = Font.Color();
    op.background = Brush.Color;
    op.text = text;
    op.font = Font;
    owner_->AddOp(std::move(op));
}
void TCanvas::Rectangle(int l, int t, int r, int b) {
    TColor keep = Brush.Color;
    FillRect(TRect{l, t, r, b});
    Brush.Color = keep;
    FrameRect(TRect{l, t, r, b});
}
void TCanvas::FrameRect(const TRect& r) {
    DrawOp op;
    op.kind = DrawOp::Frame;
    op.rect = r;
    op.color = Pen.Color;
    op.penWidth = Pen.Width;
    owner_->AddOp(std::move(op));
}
void TCanvas::LineTo(int x, int y) {
    DrawOp op;
    op.kind = DrawOp::Line;
    op.rect = TRect{penX_, penY_, x, y};
    op.color = Pen.Color;
    op.penWidth = Pen.Width;
    owner_->AddOp(std::move(op));
    penX_ = x;
    penY_ = y;
}
void TCanvas::Ellipse(int l, int t, int r, int b) {
    DrawOp fill;
    fill.kind = DrawOp::FillEllipse;
    fill.rect = TRect{l, t, r, b};
    fill.color = Brush.Color;
    owner_->AddOp(std::move(fill));
    DrawOp frame;
    frame.kind = DrawOp::Ellipse;
    frame.rect = TRect{l, t, r, b};
    frame.color = Pen.Color;
    frame.penWidth = Pen.Width;
    owner_->AddOp(std::move(frame));
}
void TCanvas::Draw(int x, int y, std::shared_ptr<const PixelImage> image) {
    if (!image) return;
    StretchDraw(TRect{x, y, x + image->Width, y + image->Height}, std::move(image));
}
void TCanvas::StretchDraw(const TRect& r, std::shared_ptr<const PixelImage> image) {
    if (!image) return;
    DrawOp op;
    op.kind = DrawOp::Image;
    op.rect = r;
    op.image = std::move(image);
    owner_->AddOp(std::move(op));
}

TBitmap::TBitmap(int w, int h) : w_(w), h_(h), canvas_(this) {
    canvas_.Font.SetName(JapaneseFixedFontName());
    canvas_.Font.SetHeight(-12);
}
void TBitmap::SetSize(int w, int h) {
    w_ = w;
    h_ = h;
    ++generation_;
    if (onChange_) onChange_();
}
void TBitmap::AddOp(DrawOp op) {
    // A fill over the whole bitmap hides everything drawn before it.
    bool covers = (op.kind == DrawOp::Fill || op.kind == DrawOp::Image) && op.rect.Left <= 0 && op.rect.Top <= 0 &&
                  op.rect.Right >= w_ && op.rect.Bottom >= h_;
    if (covers) ops_.clear();
    ops_.push_back(std::move(op));
    ++generation_;
    if (onChange_) onChange_();
}
std::vector<const DrawOp*> TBitmap::Texts() const {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : ops_)
        if (op.kind == DrawOp::Text) out.push_back(&op);
    return out;
}

TPicture::TPicture(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
TBitmap* TPicture::CreateBitmap(int w, int h) {
    bitmap_ = std::make_shared<TBitmap>(w, h);
    bitmap_->SetOnChange(onChange_);
    if (onChange_) onChange_();
    return bitmap_.get();
}
void TPicture::LoadFromFile(const std::string& path) {
    auto image = std::make_shared<PixelImage>(LoadPictureFile(path));
    auto bmp = std::make_shared<TBitmap>(image->Width, image->Height);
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
    if (bitmap_) bitmap_->SetOnChange(onChange_);
}
