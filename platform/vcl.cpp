/*
 * Implements the class library layer: colour and font values, the string list and memory stream,
 * canvases that record drawing operations into bitmaps, the component and control tree, forms with
 * modal runs and key dispatch, and the application with its backend. Controls report changes as
 * bit masks through Changed to an attached view. Without a display, HeadlessBackend answers
 * dialogs from a static Seams record and runs posted work at once. Deleting a component deletes
 * the components it owns, while the parent tree of controls only links them. The vtest functions
 * at the end fill and read the same record.
 */
#include "platform/vcl.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unistd.h>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/picture_codec.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/timers.h"

// ---------------------------------------------------------------- colours
uint32_t ColorToRgb(TColor c) {
    // Three system colours have fixed RGB values here, and clNone gives black.
    switch (c) {
    case clWindowText: return 0x000000;
    case clWindow: return 0xFFFFFF;
    case clBtnFace: return 0xF0F0F0;
    case clNone: return 0x000000;
    default: break;
    }
    uint32_t v = static_cast<uint32_t>(c) & 0xFFFFFF;
    // TColor keeps red in the low byte, so the bytes are swapped into 0xRRGGBB: 0x0000FF becomes
    // 0xFF0000.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// ---------------------------------------------------------------- fonts
TFont& TFont::operator=(const TFont& o) {
    // Assigning an equal font fires no Changed.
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
// Converts points to a negative pixel height at 96 dpi: 10 points gives -(960 + 36) / 72 = -13.
void TFont::SetSize(int points) { SetHeight(-(points * 96 + 36) / 72); }
void TFont::SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
void TFont::SetStyle(TFontStyles s) { if (s != style_) { style_ = s; Changed(); } }

const AnsiString& JapaneseFixedFontName() { return J("ＭＳ ゴシック"); }

namespace {
// Empty until SetTextMeasurer is called, and MeasureText falls back to its estimate while it is.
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
        // "&&" shows as one ampersand and is counted once. A single '&' still counts as a
        // character.
        if (c == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
        ++cur;
    }
    widest = std::max(widest, cur);
    // The width rounds up: 3 characters of a 13-pixel font give (39 + 1) / 2 = 20.
    return TextExtent{(widest * h + 1) / 2, lines * h};
}
void SetTextMeasurer(std::function<TextExtent(const TFont&, const AnsiString&)> m) { Measurer() = std::move(m); }

// ---------------------------------------------------------------- strings
void TStrings::Changed() {
    // While an update is open, changes are only noted, and EndUpdate fires one change at the end.
    if (updating_) { pending_ = true; return; }
    if (onChange_) onChange_();
}
void TStrings::EndUpdate() {
    // Only the outermost EndUpdate fires, and only if something changed in between.
    if (updating_ > 0 && --updating_ == 0 && pending_) { pending_ = false; Changed(); }
}
void TStrings::SetString(int i, const AnsiString& s) {
    AnsiString& slot = items_.at(static_cast<size_t>(i));
    // Writing the same text again fires nothing.
    if (slot != s) { slot = s; Changed(); }
}
int TStrings::Add(const AnsiString& s) { items_.push_back(s); Changed(); return Count() - 1; }
void TStrings::Clear() { if (!items_.empty()) { items_.clear(); Changed(); } }
// Fires a change even when the new lines equal the old ones.
void TStrings::Assign(std::vector<AnsiString> lines) { items_ = std::move(lines); Changed(); }
AnsiString TStrings::Text() const { return JoinTextLines(items_); }
void TStrings::SetText(const AnsiString& text) { Assign(SplitTextLines(text)); }
void TStrings::LoadFromFile(const std::string& path) {
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    // The file's bytes are split as they are, without conversion. The list changes only after the
    // whole file has been read.
    Assign(SplitTextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}
void TStrings::SaveToFile(const std::string& path) const {
    AnsiString t = Text();
    // Text ends every line with CR LF, including the last one.
    WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(t.data()), t.size());
}

// ---------------------------------------------------------------- streams
void TMemoryStream::SetSize(int64_t n) {
    // A negative size becomes 0, and shrinking pulls the position back to the new end.
    data_.resize(static_cast<size_t>(n < 0 ? 0 : n));
    if (pos_ > Size()) pos_ = Size();
}
int64_t TMemoryStream::Read(void* buf, int64_t n) {
    // Reading at or past the end returns 0 bytes and leaves the position as it is.
    int64_t avail = std::max<int64_t>(0, Size() - pos_);
    int64_t k = std::min(n, avail);
    if (k > 0) std::memcpy(buf, data_.data() + pos_, static_cast<size_t>(k));
    pos_ += k;
    return k;
}
int64_t TMemoryStream::Write(const void* buf, int64_t n) {
    if (n <= 0) return 0;
    // Writing past the end grows the buffer. A gap left by setting the position beyond the end is
    // filled with zero bytes by resize.
    if (pos_ + n > Size()) data_.resize(static_cast<size_t>(pos_ + n));
    std::memcpy(data_.data() + pos_, buf, static_cast<size_t>(n));
    pos_ += n;
    return n;
}
void TMemoryStream::LoadFromFile(const std::string& path) {
    data_ = ReadWholeFile(path);
    // The position goes back to 0 so that the next Read starts at the first byte.
    pos_ = 0;
}
void TMemoryStream::SaveToFile(const std::string& path) const { WriteFileAtomically(path, data_.data(), data_.size()); }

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
    // Only the origin is stored: right and bottom equal left and top.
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
    // The line runs from where the previous LineTo ended, and the pen then moves to (x, y).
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
    // An ellipse is two ops: the brush fill first, then the pen outline on top of it.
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
    // Draw is StretchDraw at the image's own size.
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
    // New bitmaps draw text in the fixed Japanese font at 12 pixels.
    canvas_.Font.SetName(JapaneseFixedFontName());
    canvas_.Font.SetHeight(-12);
}
void TBitmap::SetSize(int w, int h) {
    w_ = w;
    h_ = h;
    // generation_ rises on every size or drawing change.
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
    // The new bitmap gets the picture's callback, and the picture then reports the change itself.
    bitmap_ = std::make_shared<TBitmap>(w, h);
    bitmap_->SetOnChange(onChange_);
    if (onChange_) onChange_();
    return bitmap_.get();
}
void TPicture::LoadFromFile(const std::string& path) {
    auto image = std::make_shared<PixelImage>(LoadPictureFile(path));
    auto bmp = std::make_shared<TBitmap>(image->Width, image->Height);
    // A loaded picture is a bitmap of the image's size holding one Image op. bitmap_ is replaced
    // only after loading succeeds.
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
    // The current bitmap is rewired so that its drawing reports to the new callback.
    if (bitmap_) bitmap_->SetOnChange(onChange_);
}

// ---------------------------------------------------------------- components
TComponent::TComponent(TComponent* owner) : owner_(owner) {
    // Owned components are kept in order of construction, and the destructor deletes them in
    // reverse.
    if (owner_) owner_->components_.push_back(this);
}
TComponent::~TComponent() {
    // Owned components go first, newest first; they must not reach back.
    std::vector<TComponent*> owned;
    // Swapping the list out first means a child's destructor no longer finds this list through its
    // owner_, which is already null.
    owned.swap(components_);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        (*it)->owner_ = nullptr;
        // Uses delete, so owned components must be created with new.
        delete *it;
    }
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}
int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    // -1 when there is no owner or when this is not in the owner's list.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
TComponent* TComponent::FindComponent(const AnsiString& name) const {
    // Searches only the directly owned components, and the first match wins.
    for (TComponent* c : components_)
        if (c->name_ == name) return c;
    return nullptr;
}

// The font's callback calls FontChanged, so a font edit reaches the control.
TControl::TControl(TComponent* owner, TControl* parent) : TComponent(owner), font_([this] { FontChanged(); }) {
    if (parent) SetParent(parent);
}
TControl::~TControl() {
    // Children are unlinked, not deleted. Deleting them is left to their owner.
    for (TControl* c : children_) c->parent_ = nullptr;
    children_.clear();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The form drops this control as its active control.
    if (TForm* f = ParentForm(); f && f->ActiveControl() == this) f->SetActiveControl(nullptr);
    view_.reset();
}
void TControl::SetParent(TControl* p) {
    if (p == parent_) return;
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = p;
    if (parent_) {
        parent_->children_.push_back(this);
        // A control that follows its parent's font or colour takes it on when it joins.
        if (parentFont_) font_.Assign(parent_->font_);
        if (parentColor_) color_ = parent_->color_;
        // This control gets its own view at once only when the new parent already has one.
        if (parent_->view_ && Application && Application->HasDisplay()) Application->Backend().AttachControl(*this);
    }
}
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    // Null when the top of the parent chain is not a form.
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}
void TControl::SetBounds(int l, int t, int w, int h) {
    if (l == left_ && t == top_ && w == width_ && h == height_) return;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    Changed(chGeometry);
}
void TControl::SetAlign(TAlign a) { align_ = a; Changed(chGeometry); }
void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed(chVisible);
}
bool TControl::Showing() const {
    // Showing only when this control and every ancestor are visible.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}
void TControl::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Changed(chEnabled);
}
void TControl::SetColor(TColor c) {
    // Setting a colour stops following the parent's, even when it equals the current colour.
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    Changed(chAppearance);
    // Children that follow the parent's colour take the new one, down the whole tree.
    for (TControl* child : children_) child->ParentColorChanged();
}
void TControl::SetParentColor(bool p) {
    parentColor_ = p;
    if (p && parent_) { color_ = parent_->color_; Changed(chAppearance); }
}
void TControl::ParentColorChanged() {
    if (parentColor_ && parent_) {
        color_ = parent_->color_;
        Changed(chAppearance);
        // Recurses only through children that still follow, so a child with its own colour stops
        // the spread below it.
        for (TControl* child : children_) child->ParentColorChanged();
    }
}
void TControl::SetCaption(const AnsiString& c) {
    if (c == caption_) return;
    caption_ = c;
    Changed(chAppearance);
}
void TControl::Click() { if (OnClick) OnClick(this); }
void TControl::SetFocus() {
    if (TForm* f = ParentForm()) f->SetActiveControl(this);
}
bool TControl::Focused() const {
    TForm* f = ParentForm();
    return f && f->ActiveControl() == this;
}
void TControl::SetView(std::unique_ptr<IControlView> v) { view_ = std::move(v); }
void TControl::Changed(unsigned bits) {
    if (view_) view_->Sync(bits);
}

TPanel::TPanel(TComponent* owner, TControl* parent) : TControl(owner, parent) { SetBounds(0, 0, 185, 41); }

TLabel::TLabel(TComponent* owner, TControl* parent) : TControl(owner, parent) {
    // A label takes its parent's colour.
    SetParentColor(true);
    SetBounds(0, 0, 32, 13);
}
void TLabel::SetCaption(const AnsiString& c) {
    if (c == Caption()) return;
    SetCaptionRaw(c);
    if (autoSize_) AdjustSize();
    Changed(chAppearance);
}
void TLabel::SetAutoSize(bool a) {
    autoSize_ = a;
    if (a) AdjustSize();
}
void TLabel::SetBounds(int l, int t, int w, int h) {
    // With AutoSize on, the given width and height are replaced by the caption's measured extent:
    // "abc" in a 13-pixel font gives 20 by 13.
    if (autoSize_) {
        TextExtent e = MeasureText(Font(), Caption());
        w = e.Width;
        h = e.Height;
    }
    TControl::SetBounds(l, t, w, h);
}
void TLabel::FontChanged() {
    if (autoSize_) AdjustSize();
    Changed(chAppearance);
}
// Reapplies the current bounds, and SetBounds remeasures the caption when AutoSize is on.
void TLabel::AdjustSize() { SetBounds(Left(), Top(), Width(), Height()); }

TImage::TImage(TComponent* owner, TControl* parent) : TControl(owner, parent), picture_([this] { Changed(chPicture); }) {
    SetBounds(0, 0, 105, 105);
}
TCanvas* TImage::Canvas() {
    // Drawing on an empty image first creates a bitmap the size of the control.
    if (picture_.Empty()) picture_.CreateBitmap(Width(), Height());
    return picture_.Bitmap()->Canvas();
}

TSpeedButton::TSpeedButton(TComponent* owner, TControl* parent) : TControl(owner, parent) {
    glyph_.SetOnChange([this] { Changed(chPicture); });
    SetBounds(0, 0, 23, 22);
}

void TCheckBox::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    Changed(chChecked);
    // A change of state fires OnClick, even when it was set from code. An unchanged value fires
    // nothing.
    TControl::Click();
}
void TCheckBox::Click() { SetChecked(!checked_); }

void TRadioButton::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    // Checking one radio button unchecks its checked siblings under the same parent, and those
    // fire no click.
    if (c && Parent()) {
        for (TControl* sib : Parent()->Controls()) {
            auto* r = dynamic_cast<TRadioButton*>(sib);
            if (r && r != this && r->checked_) {
                r->checked_ = false;
                r->Changed(chChecked);
            }
        }
    }
    Changed(chChecked);
    // Unchecking fires no click.
    if (c) TControl::Click();
}
void TRadioButton::Click() { SetChecked(true); }

AnsiString TCustomEdit::Limit(const AnsiString& t) const {
    if (maxLength_ <= 0 || static_cast<int>(t.size()) <= maxLength_) return t;
    size_t n = 0;
    while (n < t.size()) {
        // A two-byte character that would end past the limit is dropped whole: maxLength 3 on "a"
        // plus two 2-byte characters keeps "a" and one character, 3 bytes.
        size_t step = IsCp932LeadByte(static_cast<uint8_t>(t[n])) && n + 1 < t.size() ? 2 : 1;
        if (n + step > static_cast<size_t>(maxLength_)) break;
        n += step;
    }
    return t.substr(0, n);
}
void TCustomEdit::DefaultKeyPress(char& key) {
    if (readOnly_) return;
    AnsiString t = Text();
    if (key == '\b') {
        if (!t.empty()) {
            size_t cut = t.size() - 1;
            // Remove a whole double-byte character.
            size_t i = 0;
            // The scan runs from the start because a trail byte can look like a lead byte, so only
            // a forward scan knows where the last character begins.
            while (i < t.size()) {
                size_t step = IsCp932LeadByte(static_cast<uint8_t>(t[i])) && i + 1 < t.size() ? 2 : 1;
                if (i + step == t.size()) { cut = i; break; }
                i += step;
            }
            t.erase(cut);
            TextEdited(t);
        }
        return;
    }
    // Other control characters are ignored.
    if (static_cast<uint8_t>(key) < 0x20) return;
    // Characters arrive one byte at a time, and once the limit is reached further bytes are
    // ignored.
    if (maxLength_ > 0 && static_cast<int>(t.size()) >= maxLength_) return;
    t.push_back(key);
    TextEdited(t);
}

TEdit::TEdit(TComponent* owner, TControl* parent) : TCustomEdit(owner, parent) {
    // SetColor also stops following the parent's colour, so an edit starts white.
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}
void TEdit::SetText(const AnsiString& t) {
    AnsiString v = Limit(t);
    // Compared after limiting, so an over-long text that matches the current one once cut fires
    // nothing.
    if (v == Caption()) return;
    SetCaptionRaw(v);
    Changed(chText);
    if (OnChange) OnChange(this);
}

TMemo::TMemo(TComponent* owner, TControl* parent) : TCustomEdit(owner, parent) {
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    lines_.SetOnChange([this] {
        Changed(chText);
        if (OnChange) OnChange(this);
    });
}
AnsiString TMemo::Text() const {
    AnsiString t = lines_.Text();
    if (t.size() >= 2) t.resize(t.size() - 2);  // no break after the last line
    return t;
}
void TMemo::SetText(const AnsiString& t) {
    AnsiString v = Limit(t);
    // Empty text still goes through when lines exist, because a single empty line also reads back
    // as "". SetText("") then empties the list.
    if (v == Text() && !(v.empty() && lines_.Count() > 0)) return;
    lines_.SetText(v);
}

TListBox::TListBox(TComponent* owner, TControl* parent) : TControl(owner, parent) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    // Any change to the items syncs the view with chItems.
    items_.SetOnChange([this] { Changed(chItems); });
}

// Registered and given its first due time at once, so a timer with the defaults falls due one
// second after construction.
TTimer::TTimer(TComponent* owner) : TComponent(owner) { vtimers::Register(this); vtimers::Restart(this); }
TTimer::~TTimer() { vtimers::Unregister(this); }
void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    vtimers::Restart(this);
}
void TTimer::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    vtimers::Restart(this);
}

// ---------------------------------------------------------------- forms
TForm::TForm(TComponent* owner) : TControl(owner, nullptr) {
    // A form starts hidden until ShowForm or ShowModal.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}
TForm::~TForm() {
    // The application stops referring to a form that is being destroyed as its main or modal form.
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    if (Application && Application->ModalForm() == this) Application->SetModalForm(nullptr);
}
void TForm::SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
void TForm::SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
void TForm::SetClientSize(int w, int h) {
    if (w == ClientWidth() && h == ClientHeight()) return;
    SetBounds(Left(), Top(), w, h);
    // OnResize runs only when the client size really changes.
    FireResize();
}
void TForm::SetWindowPos(int l, int t) {
    winLeft_ = l;
    winTop_ = t;
    Changed(chGeometry);
}
// Border sizes are fixed at 8 pixels across and 27 down, and bsNone has none.
int TForm::OuterWidth() const { return ClientWidth() + (borderStyle_ == bsNone ? 0 : 8); }
int TForm::OuterHeight() const { return ClientHeight() + (borderStyle_ == bsNone ? 0 : 27); }
void TForm::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    Changed(chGeometry);
    if (!View() && s == wsMaximized) {
        // Headless: a maximised window takes the screen.
        SetClientSize(Screen->Width(), Screen->Height());
    }
}
void TForm::SetActiveControl(TControl* c) {
    if (c == activeControl_) return;
    TControl* old = activeControl_;
    activeControl_ = c;
    // Both the old and the new control sync their focus state.
    if (old) old->Changed(chFocus);
    if (c) c->Changed(chFocus);
}
MinMaxInfo TForm::QueryMinMaxInfo() {
    MinMaxInfo info;
    info.MaxTrackWidth = info.MaxSizeWidth = Screen->Width();
    info.MaxTrackHeight = info.MaxSizeHeight = Screen->Height();
    // The limits default to the screen size, and the handler may change them.
    if (OnGetMinMaxInfo) OnGetMinMaxInfo(info);
    return info;
}
void TForm::ShowForm() {
    // With a display, the window is created on first show.
    if (Application && Application->HasDisplay() && !View()) Application->Backend().Realize(*this);
    SetVisible(true);
    if (OnShow) OnShow(this);
}
void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    // caNone from OnClose cancels the close.
    if (action == caNone) return;
    if (inModal_) {
        // Closing a modal form ends its run with mrCancel unless a result was already set.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        Application->Backend().EndModal(*this);
        return;
    }
    SetVisible(false);
    // Hiding the main form ends the application.
    if (Application && Application->MainForm() == this) Application->Terminate();
}
int TForm::ShowModal() {
    modalResult_ = mrNone;
    inModal_ = true;
    if (Application->HasDisplay() && !View()) Application->Backend().Realize(*this);
    SetVisible(true);
    TForm* outer = Application->ModalForm();
    // Nested modal runs restore the outer modal form when they return.
    Application->SetModalForm(this);
    int r = Application->Backend().RunModal(*this);
    Application->SetModalForm(outer);
    inModal_ = false;
    SetVisible(false);
    // A result set during the run wins. Otherwise the backend's result is used, and 0 becomes
    // mrCancel.
    if (modalResult_ == mrNone) modalResult_ = r ? r : mrCancel;
    return modalResult_;
}
bool TForm::DispatchKeyDown(WORD key, TShiftState s) {
    // With KeyPreview the form sees the key first and may swallow it by setting it to 0, as may
    // the active control's handler.
    if (keyPreview_ && OnKeyDown) OnKeyDown(this, key, s);
    if (key == 0) return false;
    TControl* c = activeControl_;
    if (c && c != this) {
        if (c->OnKeyDown) c->OnKeyDown(c, key, s);
        if (key == 0) return false;
        // Default handling runs only for a control that has no view.
        if (!c->View()) c->DefaultKeyDown(key, s);
    }
    return key != 0;
}
bool TForm::DispatchKeyPress(char ch) {
    if (keyPreview_ && OnKeyPress) OnKeyPress(this, ch);
    if (ch == 0) return false;
    TControl* c = activeControl_;
    if (c && c != this) {
        if (c->OnKeyPress) c->OnKeyPress(c, ch);
        if (ch == 0) return false;
        if (!c->View()) c->DefaultKeyPress(ch);
    }
    // True when no handler swallowed the character.
    return ch != 0;
}
bool TForm::DispatchKeyUp(WORD key, TShiftState s) {
    if (keyPreview_ && OnKeyUp) OnKeyUp(this, key, s);
    if (key == 0) return false;
    TControl* c = activeControl_;
    // Key up has no default handling.
    if (c && c != this && c->OnKeyUp) c->OnKeyUp(c, key, s);
    return key != 0;
}
void TForm::ClientResizedByUser(int w, int h) {
    if (w == ClientWidth() && h == ClientHeight()) return;
    SetBounds(Left(), Top(), w, h);
    FireResize();
}

bool TFileDialog::Execute() { return Application->Backend().RunFileDialog(*this); }

// ---------------------------------------------------------------- seams
namespace {
struct Seams {
    std::deque<int> boxAnswers;
    std::vector<vtest::ShownBox> boxes;
    std::deque<std::string> dialogAnswers;
    std::function<void(TForm&)> modalHandler;
    std::vector<std::string> helpRequests;
    std::string exeName;
    std::deque<std::function<void()>> posted;
};
Seams& S() {
    static Seams s;
    return s;
}

// Without a display: dialogs answer from the seams, loops return at once.
class HeadlessBackend : public IBackend {
public:
    void Realize(TForm&) override {}
    void AttachControl(TControl&) override {}
    int MessageBox(const AnsiString&, const AnsiString&, unsigned flags) override {
        if (!S().boxAnswers.empty()) {
            int a = S().boxAnswers.front();
            S().boxAnswers.pop_front();
            return a;
        }
        // With no queued answer, a Yes/No box answers No and any other answers OK. The low four
        // bits of flags select the button set.
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    bool RunFileDialog(TFileDialog& d) override {
        if (S().dialogAnswers.empty()) return false;
        std::string a = S().dialogAnswers.front();
        S().dialogAnswers.pop_front();
        if (a.empty()) return false;
        d.FileName = a;
        return true;
    }
    int RunModal(TForm& f) override {
        if (S().modalHandler) S().modalHandler(f);
        Application->DrainPosted();
        // A ModalResult set by the handler wins. Otherwise the result is mrCancel.
        return f.ModalResult() != mrNone ? f.ModalResult() : mrCancel;
    }
    void EndModal(TForm&) override {}
    void Run() override { Application->DrainPosted(); }
    void Terminate() override {}
    void ProcessMessages() override { Application->DrainPosted(); }
    void Wake() override {}
    void OpenHelpFile(const std::string& path) override { S().helpRequests.push_back(path); }
    void ScreenSize(int& w, int& h) override { w = 1920; h = 1080; }
};

std::string SelfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink does not add a terminator, so its returned length builds the string. On failure a
    // fixed name is used.
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("vrnqx32");
}
}  // namespace

// The application starts without a display.
TApplication::TApplication() : TComponent(nullptr), backend_(std::make_unique<HeadlessBackend>()) {}

const std::string& TApplication::ExeName() const {
    // Looked up once and cached. SetExeName replaces it, and Reset clears it so that the next call
    // looks it up again.
    if (S().exeName.empty()) S().exeName = SelfPath();
    return S().exeName;
}
void TApplication::Run() {
    terminated_ = false;
    if (mainForm_) mainForm_->ShowForm();
    backend_->Run();
}
void TApplication::Terminate() {
    terminated_ = true;
    backend_->Terminate();
}
void TApplication::ProcessMessages() { backend_->ProcessMessages(); }
int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    // An empty caption gets a default title unless MB_EMPTYTITLE is set. The record keeps both the
    // caption given and the title shown.
    const AnsiString& title = caption.empty() && !(flags & MB_EMPTYTITLE) ? J("エラー") : caption;
    int answer = backend_->MessageBox(text, title, flags);
    // Every box is recorded here, with or without a display.
    S().boxes.push_back(vtest::ShownBox{text, caption, title, flags, answer});
    return answer;
}
void TApplication::ShowException(const Exception& e) { MessageBox(e.Message(), title_, MB_OK | MB_ICONERROR); }
bool TApplication::HelpCommand(unsigned, long) {
    if (HelpFile.empty()) return false;
    backend_->OpenHelpFile(HelpFile);
    return true;
}
IBackend& TApplication::Backend() { return *backend_; }
void TApplication::SetBackend(std::unique_ptr<IBackend> b) {
    // Null brings back the headless backend, and any other backend counts as a display.
    backend_ = b ? std::move(b) : std::make_unique<HeadlessBackend>();
    hasDisplay_ = !dynamic_cast<HeadlessBackend*>(backend_.get());
}
void TApplication::Post(std::function<void()> message) {
    S().posted.push_back(std::move(message));
    // Wake tells the backend that work is waiting, and the headless backend ignores it.
    backend_->Wake();
}
void TApplication::DrainPosted() {
    while (!S().posted.empty()) {
        // Each message is removed before it runs, so work that it posts runs in this same drain.
        auto m = std::move(S().posted.front());
        S().posted.pop_front();
        m();
    }
}
bool TApplication::HasPosted() const { return !S().posted.empty(); }

namespace {
TApplication& TheApplication() {
    static TApplication app;
    return app;
}
TScreen theScreen;
}  // namespace
TApplication* Application = &TheApplication();
TScreen* Screen = &theScreen;

int TScreen::Width() const {
    int w = 0, h = 0;
    // Asks the backend each time, and the headless backend gives 1920 by 1080.
    Application->Backend().ScreenSize(w, h);
    return w;
}
int TScreen::Height() const {
    int w = 0, h = 0;
    Application->Backend().ScreenSize(w, h);
    return h;
}

namespace vtest {
void QueueMessageBoxAnswer(int answer) { S().boxAnswers.push_back(answer); }
const std::vector<ShownBox>& ShownBoxes() { return S().boxes; }
void QueueFileDialogAnswer(const std::string& path) { S().dialogAnswers.push_back(path); }
void SetModalHandler(std::function<void(TForm&)> handler) { S().modalHandler = std::move(handler); }
const std::vector<std::string>& HelpRequests() { return S().helpRequests; }
void SetExeName(const std::string& path) { S().exeName = path; }
// Clears the queued answers, the records, the program path and any posted work, and releases all
// keys.
void Reset() {
    Seams& s = S();
    s.boxAnswers.clear();
    s.boxes.clear();
    s.dialogAnswers.clear();
    s.modalHandler = nullptr;
    s.helpRequests.clear();
    s.exeName.clear();
    s.posted.clear();
    vkeys::Reset();
}
void ProcessPosted() { Application->DrainPosted(); }
void PressKey(TForm& form, uint8_t vk, char typed, TShiftState shift) {
    // The key stays down while the down and press handlers run, so a handler that reads key states
    // sees it pressed.
    vkeys::SetDown(vk, true);
    form.DispatchKeyDown(vk, shift);
    if (typed) form.DispatchKeyPress(typed);
    vkeys::SetDown(vk, false);
    form.DispatchKeyUp(vk, shift);
}
void TypeChar(TForm& form, char ch) { form.DispatchKeyPress(ch); }
}  // namespace vtest
