#pragma once
// The component model: owned components (TComponent) and controls
// (TControl) with their properties, events and the view that shows them.
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/vcl_types.h"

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
    chHint = 1024,     // the hint text, which a tooltip shows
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
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    // Drops the event handlers of this component and of all it owns, at any
    // depth: they may reach into a form whose state is already gone.
    void DropEventHandlers();

protected:
    virtual void DropOwnEventHandlers() {}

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
    // Visible itself and every parent below its form, whether the form
    // shows or not.
    bool VisibleOnForm() const;
    // This control or one on it (at any depth).
    bool Contains(const TControl* c) const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    void SetParentColor(bool p);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    const AnsiString& Caption() const { return caption_; }
    virtual void SetCaption(const AnsiString& c);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& h) { Set(hint_, h, chHint); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s) { Set(showHint_, s, chHint); }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool d) { doubleBuffered_ = d; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // What the user does, delivered by the view; a direct call does the same,
    // view or not.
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
    void DropOwnEventHandlers() override;
    // A property takes a new value and tells the view; its own value tells
    // nothing, so that nothing is redrawn for it.
    template <class T, class V>
    void Set(T& property, const V& value, unsigned bits) {
        if (property == value) return;
        property = value;
        Changed(bits);
    }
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
    bool parentColor_ = false;
    TFont font_;
    AnsiString caption_, hint_;
    bool showHint_ = false, doubleBuffered_ = false;
    std::unique_ptr<IControlView> view_;
};
