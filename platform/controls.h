#pragma once
// The controls a form holds: panels, labels, group boxes, images, buttons,
// check and radio boxes, edits, memos and list boxes.
#include "platform/component.h"
#include "platform/graphics.h"
#include "platform/strings_streams.h"

class TPanel : public TControl {
public:
    TPanel(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TPanel"; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b) { Set(bevelOuter_, b, chAppearance); }
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b) { Set(bevelInner_, b, chAppearance); }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w) { Set(bevelWidth_, w, chAppearance); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { Set(alignment_, a, chAppearance); }
    // Whether a "&" of the caption marks the next character as an
    // accelerator (underlined, the "&" not shown; "&&" shows one), as for
    // a label; off for a caption that shows a text as it is.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool s) { Set(showAccelChar_, s, chAppearance); }

private:
    TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    TAlignment alignment_ = taCenter;
    bool showAccelChar_ = true;
};

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, TControl* parent);
    const char* ClassName() const override { return "TLabel"; }
    void SetCaption(const AnsiString& c) override;
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { Set(transparent_, t, chAppearance); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { Set(alignment_, a, chAppearance); }
    // Whether a "&" of the caption marks the next character as an
    // accelerator (underlined, the "&" not shown; "&&" shows one). Off, the
    // caption shows as it is: for texts from files or from the user.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool s);
    // An auto-sized label takes the size of its text at that place; a
    // right-justified one keeps the right edge of the box it is given.
    void SetBounds(int l, int t, int w, int h) override;
    // Sizes the label to its text (several lines when it holds line feeds).
    void AdjustSize();

protected:
    void FontChanged() override;

private:
    bool transparent_ = false, autoSize_ = true, showAccelChar_ = true;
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
    void SetStretch(bool s) { Set(stretch_, s, chPicture); }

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

private:
    TBitmap glyph_;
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
    void SetMaxLength(int n) { Set(maxLength_, n, chText); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { Set(readOnly_, r, chText); }
    bool BorderNone() const { return borderNone_; }
    void SetBorderNone(bool b) { Set(borderNone_, b, chAppearance); }
    virtual AnsiString Text() const = 0;
    virtual void SetText(const AnsiString& t) = 0;
    // The view reports the user's edits here.
    virtual void TextEdited(const AnsiString& t) { SetText(t); }
    void DefaultKeyPress(char& key) override;
    TNotifyEvent OnChange;

protected:
    void DropOwnEventHandlers() override {
        TControl::DropOwnEventHandlers();
        OnChange = nullptr;
    }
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
    void SetWordWrap(bool w) { Set(wordWrap_, w, chAppearance); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { Set(scrollBars_, s, chAppearance); }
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
    void SetItemIndex(int i) { Set(itemIndex_, i, chItemIndex); }

private:
    TStrings items_;
    int itemIndex_ = -1;
};
