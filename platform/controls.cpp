/*
 * Implements the concrete controls, each giving its default size in its constructor. An auto-sized
 * label sends every size change through SetBounds, which replaces the width and height with those
 * of its measured caption. Check and radio boxes run OnClick only when their state changes. Edits
 * keep their text within MaxLength bytes without splitting a CP932 double-byte character, and
 * apply typed keys themselves when no view edits for them.
 */
#include "platform/controls.h"

#include "platform/text.h"

TPanel::TPanel(TComponent* owner, TControl* parent) : TControl(owner, parent) { SetBounds(0, 0, 185, 41); }

TLabel::TLabel(TComponent* owner, TControl* parent) : TControl(owner, parent) {
    // A label follows its parent's colour from the start.
    SetParentColor(true);
    // Since autoSize_ starts on, the 32 by 13 given here is replaced by the measured size of the
    // empty caption.
    SetBounds(0, 0, 32, 13);
}
void TLabel::SetCaption(const AnsiString& c) {
    if (c == Caption()) return;
    // The raw setter stores the text without a view update, so the label is re-sized before its
    // one chAppearance.
    SetCaptionRaw(c);
    if (autoSize_) AdjustSize();
    Changed(chAppearance);
}
void TLabel::SetAutoSize(bool a) {
    autoSize_ = a;
    // Turning auto-size off keeps the current size.
    if (a) AdjustSize();
}
void TLabel::SetShowAccelChar(bool s) {
    if (s == showAccelChar_) return;
    showAccelChar_ = s;
    if (autoSize_) AdjustSize();
    Changed(chAppearance);
}
void TLabel::SetBounds(int l, int t, int w, int h) {
    if (autoSize_) {
        TextExtent e = MeasureText(Font(), Caption(), showAccelChar_);
        // As in the class library, a right-justified label keeps its right
        // edge: its text grows to the left.
        if (alignment_ == taRightJustify) l += w - e.Width;
        // Example: a 36-pixel box at left 114 with a right edge of 150 gets "01", 12 pixels wide,
        // so left becomes 114 + 36 - 12 = 138 and the right edge stays at 150.
        w = e.Width;
        h = e.Height;
    }
    TControl::SetBounds(l, t, w, h);
}
void TLabel::FontChanged() {
    if (autoSize_) AdjustSize();
    Changed(chAppearance);
}
// Passing the current bounds makes SetBounds measure again; a right-justified label's old width
// sets where its right edge stays.
void TLabel::AdjustSize() { SetBounds(Left(), Top(), Width(), Height()); }

TImage::TImage(TComponent* owner, TControl* parent) : TControl(owner, parent), picture_([this] { Changed(chPicture); }) {
    SetBounds(0, 0, 105, 105);
}
TCanvas* TImage::Canvas() {
    // The bitmap is made only once, at the size the image has at the first call.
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
    // OnClick runs after the state and view are updated, for a call from code as well as for a
    // click.
    TControl::Click();
}
void TCheckBox::Click() { SetChecked(!checked_); }

void TRadioButton::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    // Only checking clears the siblings under the same parent; unchecking leaves them as they are.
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
    // OnClick runs only when the button becomes checked.
    if (c) TControl::Click();
}
// Clicking a checked button does nothing, since SetChecked returns early.
void TRadioButton::Click() { SetChecked(true); }

AnsiString TCustomEdit::Limit(const AnsiString& t) const {
    // A zero or negative MaxLength means no limit.
    if (maxLength_ <= 0) return t;
    return t.substr(0, Cp932PrefixLength(t, static_cast<size_t>(maxLength_)));
}
void TCustomEdit::DefaultKeyPress(char& key) {
    if (readOnly_) return;
    AnsiString t = Text();
    if (key == '\b') {
        if (!t.empty()) {
            t.erase(Cp932PrefixLength(t, t.size() - 1));  // a whole double-byte character
            TextEdited(t);
        }
        return;
    }
    // Other control characters are dropped.
    if (static_cast<uint8_t>(key) < 0x20) return;
    // The limit counts bytes, so a full edit takes no more keys.
    if (maxLength_ > 0 && static_cast<int>(t.size()) >= maxLength_) return;
    t.push_back(key);
    TextEdited(t);
}

TEdit::TEdit(TComponent* owner, TControl* parent) : TCustomEdit(owner, parent) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}
void TEdit::SetText(const AnsiString& t) {
    // The text is cut before the comparison, so an over-long text that cuts down to the current
    // one changes nothing.
    AnsiString v = Limit(t);
    if (v == Caption()) return;
    SetCaptionRaw(v);
    Changed(chText);
    // OnChange runs after the view update, and only for a real change.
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
    // Drops the last two bytes, which are the break after the last line.
    if (t.size() >= 2) t.resize(t.size() - 2);  // no break after the last line
    return t;
}
void TMemo::SetText(const AnsiString& t) {
    AnsiString v = Limit(t);
    // A single empty line also gives an empty Text(), so an empty value must go on to clear the
    // lines.
    if (v == Text() && !(v.empty() && lines_.Count() > 0)) return;
    // The lines' change callback from the constructor sends chText and OnChange.
    lines_.SetText(v);
}

TListBox::TListBox(TComponent* owner, TControl* parent) : TControl(owner, parent) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    items_.SetOnChange([this] { Changed(chItems); });
}
