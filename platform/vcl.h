#pragma once
// Our small class library in place of the Windows one: components carry the
// properties the programs rely on as plain state, so logic reads back what it
// set. A view (the Qt widgets of platform_qt) shows that state; without one
// everything still works, which is how the tests drive the programs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/exceptions.h"

using AnsiString = std::string;  // CP932 bytes
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;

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

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

using TShiftState = unsigned;
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TFontStyles = unsigned;
enum : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// What changed on a component, so a view can update only that.
enum ChangeBits : unsigned {
    chGeometry = 1,
    chVisible = 2,
    chAppearance = 4,  // caption, colours, font, bevels, transparency
    chEnabled = 8,
    chText = 16,       // edit or memo text
    chItems = 32,      // list contents
    chPicture = 64,    // image content
    chChecked = 128,
    chFocus = 256,
    chItemIndex = 512,
};

class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
};

class TComponent;
class TControl;
class TForm;

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton, TShiftState, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// A view shows one component; the component tells it what changed.
class IControlView {
public:
    virtual ~IControlView() = default;
    virtual void Sync(unsigned changeBits) = 0;
};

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
// fixed-pitch estimate (a byte is half the character height wide).
struct TextExtent { int Width = 0, Height = 0; };
TextExtent MeasureText(const TFont& font, const AnsiString& text);
void SetTextMeasurer(std::function<TextExtent(const TFont&, const AnsiString&)> m);

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    int Count() const { return static_cast<int>(items_.size()); }
    const AnsiString& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
    const AnsiString& Strings(int i) const { return (*this)[i]; }
    void SetString(int i, const AnsiString& s);
    int Add(const AnsiString& s);
    void Clear();
    void Assign(std::vector<AnsiString> lines);
    const std::vector<AnsiString>& Lines() const { return items_; }
    // Lines joined with CR LF after each; setting splits on CR LF, LF or CR.
    AnsiString Text() const;
    void SetText(const AnsiString& text);
    void LoadFromFile(const std::string& path);  // throws EFOpenError
    void SaveToFile(const std::string& path) const;
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

private:
    void Changed();
    std::vector<AnsiString> items_;
    int updating_ = 0;
    bool pending_ = false;
    std::function<void()> onChange_;
};
using TStringList = TStrings;

class TMemoryStream {
public:
    int64_t Size() const { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t n);
    int64_t Position() const { return pos_; }
    void SetPosition(int64_t p) { pos_ = p < 0 ? 0 : p; }
    uint8_t* Memory() { return data_.data(); }
    const uint8_t* Memory() const { return data_.data(); }
    void Clear() { data_.clear(); pos_ = 0; }
    int64_t Read(void* buf, int64_t n);
    int64_t Write(const void* buf, int64_t n);
    void LoadFromFile(const std::string& path);  // throws EFOpenError / EInOutError
    void SaveToFile(const std::string& path) const;  // written whole, atomically
    std::vector<uint8_t>& Bytes() { return data_; }
    const std::vector<uint8_t>& Bytes() const { return data_; }

private:
    std::vector<uint8_t> data_;
    int64_t pos_ = 0;
};

// ---------------------------------------------------------------- drawing
struct PixelImage;

// One recorded drawing operation of a bitmap. Bitmaps keep what was drawn
// instead of pixels, so logic and tests read back texts and colours and the
// view renders them at any size.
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
    int TextHeight(const AnsiString& text) const { return MeasureText(Font, text).Height; }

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
    TCanvas* Canvas() { return &canvas_; }
    const std::vector<DrawOp>& Ops() const { return ops_; }
    // Changes whenever something is drawn, so views can cache renderings.
    uint64_t Generation() const { return generation_; }
    void AddOp(DrawOp op);
    // Texts drawn, in drawing order, for tests and checks.
    std::vector<const DrawOp*> Texts() const;
    void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

private:
    int w_, h_;
    std::vector<DrawOp> ops_;
    uint64_t generation_ = 0;
    TCanvas canvas_;
    std::function<void()> onChange_;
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

// ---------------------------------------------------------------- components
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    const char* ClassName() const override { return "TComponent"; }

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& n) { name_ = n; }
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    int ComponentIndex() const;
    TComponent* FindComponent(const AnsiString& name) const;

private:
    AnsiString name_;
    int tag_ = 0;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;  // owned
};

class TControl : public TComponent {
public:
    TControl(TComponent* owner, TControl* parent);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TControl* Parent() const { return parent_; }
    void SetParent(TControl* p);
    const std::vector<TControl*>& Controls() const { return children_; }
    TForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int l, int t, int w, int h);
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to the form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool p);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetParentFont(bool p) { parentFont_ = p; if (p && parent_) font_.Assign(parent_->Font()); }

    const AnsiString& Caption() const { return caption_; }
    virtual void SetCaption(const AnsiString& c);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& h) { hint_ = h; Changed(chAppearance); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s) { showHint_ = s; Changed(chAppearance); }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool d) { doubleBuffered_ = d; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // What the user does, delivered by the view (or by tests).
    virtual void Click();
    void DblClick() { if (OnDblClick) OnDblClick(this); }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) { if (OnMouseDown) OnMouseDown(this, b, s, x, y); }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) { if (OnMouseUp) OnMouseUp(this, b, s, x, y); }

    virtual bool CanFocus() const { return false; }
    void SetFocus();
    bool Focused() const;
    // The keys a focused control handles itself when no view edits for it.
    virtual void DefaultKeyDown(WORD&, TShiftState) {}
    virtual void DefaultKeyPress(char&) {}

    IControlView* View() const { return view_.get(); }
    void SetView(std::unique_ptr<IControlView> v);
    void Changed(unsigned bits);

protected:
    virtual void ParentColorChanged();
    virtual void FontChanged() { Changed(chAppearance); }
    void SetCaptionRaw(const AnsiString& c) { caption_ = c; }

private:
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;  // not owned
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true, enabled_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = false, parentFont_ = true;
    TFont font_;
    AnsiString caption_, hint_;
    bool showHint_ = false, doubleBuffered_ = false;
    std::unique_ptr<IControlView> view_;
};

class TPanel : public TControl {
public:
    TPanel(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TPanel"; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b) { bevelOuter_ = b; Changed(chAppearance); }
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b) { bevelInner_ = b; Changed(chAppearance); }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w) { if (w != bevelWidth_) { bevelWidth_ = w; Changed(chAppearance); } }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Changed(chAppearance); }

private:
    TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    TAlignment alignment_ = taCenter;
};

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TLabel"; }
    void SetCaption(const AnsiString& c) override;
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { if (t != transparent_) { transparent_ = t; Changed(chAppearance); } }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Changed(chAppearance); }
    void SetBounds(int l, int t, int w, int h) override;
    // Sizes the label to its text (several lines when it holds line feeds).
    void AdjustSize();

protected:
    void FontChanged() override;

private:
    bool transparent_ = false, autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
};

class TGroupBox : public TControl {
public:
    TGroupBox(TComponent* owner, TControl* parent) : TControl(owner, parent) {}
    const char* ClassName() const override { return "TGroupBox"; }
};

class TImage : public TControl {
public:
    TImage(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TImage"; }
    TPicture* Picture() { return &picture_; }
    // The picture's bitmap canvas; the bitmap is made at the image's
    // current size when it has none.
    TCanvas* Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s) { stretch_ = s; Changed(chPicture); }

private:
    TPicture picture_;
    bool stretch_ = true;
};

class TButtonControl : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Visible() && Enabled(); }
};

class TButton : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TButton"; }
};

class TBitBtn : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TBitBtn"; }
};

class TSpeedButton : public TControl {
public:
    TSpeedButton(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TSpeedButton"; }
    TBitmap* Glyph() { return &glyph_; }
    bool Flat() const { return flat_; }
    void SetFlat(bool f) { flat_ = f; Changed(chAppearance); }

private:
    TBitmap glyph_;
    bool flat_ = false;
};

class TCheckBox : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TCheckBox"; }
    bool Checked() const { return checked_; }
    // Setting it runs OnClick when the state changes, as in the class library.
    void SetChecked(bool c);
    void Click() override;  // the user's click toggles, then OnClick

private:
    bool checked_ = false;
};

class TRadioButton : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool c);  // unchecks the other radio buttons of the parent
    void Click() override;

private:
    bool checked_ = false;
};

class TCustomEdit : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Visible() && Enabled(); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; Changed(chText); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; Changed(chText); }
    bool BorderNone() const { return borderNone_; }
    void SetBorderNone(bool b) { borderNone_ = b; Changed(chAppearance); }
    virtual AnsiString Text() const = 0;
    virtual void SetText(const AnsiString& t) = 0;
    // The view reports the user's edits here.
    virtual void TextEdited(const AnsiString& t) { SetText(t); }
    void DefaultKeyPress(char& key) override;
    TNotifyEvent OnChange;

protected:
    // Cuts a text to MaxLength bytes without splitting a double-byte character.
    AnsiString Limit(const AnsiString& t) const;

private:
    int maxLength_ = 0;  // 0 = no limit
    bool readOnly_ = false, borderNone_ = false;
};

class TEdit : public TCustomEdit {
public:
    TEdit(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TEdit"; }
    AnsiString Text() const override { return Caption(); }
    void SetText(const AnsiString& t) override;
};

class TMemo : public TCustomEdit {
public:
    TMemo(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TMemo"; }
    TStrings* Lines() { return &lines_; }
    const TStrings* Lines() const { return &lines_; }
    AnsiString Text() const override;  // lines joined with CR LF, no break after the last
    void SetText(const AnsiString& t) override;
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w) { wordWrap_ = w; Changed(chAppearance); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; Changed(chAppearance); }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool w) { wantReturns_ = w; }

private:
    TStrings lines_;
    bool wordWrap_ = true, wantReturns_ = true;
    TScrollStyle scrollBars_ = ssNone;
};

class TListBox : public TControl {
public:
    TListBox(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TListBox"; }
    bool CanFocus() const override { return Visible() && Enabled(); }
    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i) { itemIndex_ = i; Changed(chItemIndex); }

private:
    TStrings items_;
    int itemIndex_ = -1;
};

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    TNotifyEvent OnTimer;
    // Called by the scheduler.
    void Fire() { if (enabled_ && OnTimer) OnTimer(this); }
    uint32_t Due() const { return due_; }
    void SetDue(uint32_t d) { due_ = d; }

private:
    unsigned interval_ = 1000;
    bool enabled_ = true;
    uint32_t due_ = 0;
};

class TFileDialog : public TComponent {
public:
    using TComponent::TComponent;
    AnsiString Filter, DefaultExt, FileName, Title, InitialDir;
    bool OverwritePrompt = false;
    // Shows the dialog; true when the user chose a file (then FileName).
    bool Execute();
    virtual bool IsSave() const = 0;
};
class TOpenDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    const char* ClassName() const override { return "TOpenDialog"; }
    bool IsSave() const override { return false; }
};
class TSaveDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    const char* ClassName() const override { return "TSaveDialog"; }
    bool IsSave() const override { return true; }
};

struct MinMaxInfo {
    int MinTrackWidth = 0, MinTrackHeight = 0;
    int MaxTrackWidth = 0, MaxTrackHeight = 0;
    int MaxSizeWidth = 0, MaxSizeHeight = 0;
};

class TForm : public TControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    // Runs OnResize at once when the size changes, as the class library does.
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    void SetClientSize(int w, int h);
    // The window's place and outer size (client plus frame).
    int WindowLeft() const { return winLeft_; }
    int WindowTop() const { return winTop_; }
    void SetWindowPos(int l, int t);
    int OuterWidth() const;
    int OuterHeight() const;
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool k) { keyPreview_ = k; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b) { borderStyle_ = b; Changed(chAppearance); }
    bool BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(bool b) { borderIcons_ = b; Changed(chAppearance); }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* c);
    // The size limits the window asks for (in place of WM_GETMINMAXINFO).
    std::function<void(MinMaxInfo&)> OnGetMinMaxInfo;
    MinMaxInfo QueryMinMaxInfo();

    TNotifyEvent OnCreate, OnShow, OnResize, OnDestroy;
    std::function<void(TObject*, TCloseAction&)> OnClose;

    bool FormVisible() const { return Visible(); }
    void ShowForm();      // makes the window visible (and its view)
    void Close();         // OnClose, then hides; the main form ends the program
    int ShowModal();      // runs until ModalResult is set or the form closes
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool InModal() const { return inModal_; }

    // Keys, in the class library's order: the form first (with KeyPreview),
    // then the focused control. The view calls these; a key the handlers set
    // to 0 goes no further. They answer whether the key survived.
    bool DispatchKeyDown(WORD key, TShiftState s);
    bool DispatchKeyPress(char ch);
    bool DispatchKeyUp(WORD key, TShiftState s);
    // The view reports a size change made by the user or the window system.
    void ClientResizedByUser(int w, int h);
    void WindowMovedByUser(int l, int t) { winLeft_ = l; winTop_ = t; }

    // Runs OnCreate; a form class calls it at the end of its construction
    // ("old creation order").
    void DoCreate() { if (OnCreate) OnCreate(this); }

private:
    void FireResize() { if (OnResize) OnResize(this); }
    int winLeft_ = 0, winTop_ = 0;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool borderIcons_ = true;
    TPosition position_ = poScreenCenter;
    TControl* activeControl_ = nullptr;
    int modalResult_ = mrNone;
    bool inModal_ = false;
};

// ---------------------------------------------------------------- application
enum : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    // Ours: a title bar without text. A caption of "" instead means no title
    // of its own, and the box shows the default title.
    MB_EMPTYTITLE = 0x10000000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum : unsigned { HELP_FINDER = 11 };

// What a display adds to the component model. Without one (tests) the
// headless backend answers dialogs from the test seam.
class IBackend {
public:
    virtual ~IBackend() = default;
    virtual void Realize(TForm& form) = 0;           // create the views of a form
    virtual void AttachControl(TControl& control) = 0;  // a control made after Realize
    virtual int MessageBox(const AnsiString& text, const AnsiString& title, unsigned flags) = 0;  // title as shown
    virtual bool RunFileDialog(TFileDialog& dialog) = 0;
    virtual int RunModal(TForm& form) = 0;           // returns when the form's modal loop ends
    virtual void EndModal(TForm& form) = 0;
    virtual void Run() = 0;                          // the message loop, until Terminate
    virtual void Terminate() = 0;
    virtual void ProcessMessages() = 0;
    virtual void Wake() = 0;                         // posted messages or timers changed
    virtual void OpenHelpFile(const std::string& path) = 0;
    virtual void ScreenSize(int& w, int& h) = 0;
};

class TApplication : public TComponent {
public:
    TApplication();
    const char* ClassName() const override { return "TApplication"; }
    void Initialize() {}
    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& t) { title_ = t; }
    // The program file's full path.
    const std::string& ExeName() const;
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* f) { mainForm_ = f; }
    // Where synthesized keys go: the form in a modal loop, else the main form.
    TForm* KeyTarget() const { return modalForm_ ? modalForm_ : mainForm_; }
    void SetModalForm(TForm* f) { modalForm_ = f; }
    TForm* ModalForm() const { return modalForm_; }
    // Makes a form; the first becomes the main form.
    template <class T>
    void CreateForm(T*& ref) {
        ref = new T(this);
        if (!mainForm_) mainForm_ = ref;
    }
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);
    // The standard exception box: the message with the title as caption.
    void ShowException(const Exception& e);
    AnsiString HelpFile;
    bool HelpCommand(unsigned command, long data);

    IBackend& Backend();
    void SetBackend(std::unique_ptr<IBackend> b);
    bool HasDisplay() const { return hasDisplay_; }

    // Posted work runs after the current event, in order.
    void Post(std::function<void()> message);
    // Runs everything posted so far (and whatever that posts).
    void DrainPosted();
    bool HasPosted() const;

private:
    AnsiString title_;
    TForm* mainForm_ = nullptr;
    TForm* modalForm_ = nullptr;
    bool terminated_ = false;
    bool hasDisplay_ = false;
    std::unique_ptr<IBackend> backend_;
};

extern TApplication* Application;

struct TScreen {
    int Width() const;
    int Height() const;
};
extern TScreen* Screen;
