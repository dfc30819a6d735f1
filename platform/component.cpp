/*
 * Implements ownership and parenting for components and controls. An owner deletes what it owns,
 * while a parent only lists its children and never deletes them. A component joins its owner's
 * list when it is made and deletes its own components, newest first, when it is destroyed. A
 * control joins its parent's children, takes the parent's font and, while parentColor_ is set, its
 * colour, and reports each property change to its view through Changed with ChangeBits. Focus
 * belongs to the form found by walking up the parents.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/forms.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}
TComponent::~TComponent() {
    // Owned components go first, newest first; they must not reach back.
    std::vector<TComponent*> owned;
    // Walking a moved-out list leaves components_ empty while the owned components are destroyed,
    // and clearing each one's owner_ stops its destructor from erasing itself from the list being
    // walked.
    owned.swap(components_);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        (*it)->owner_ = nullptr;
        delete *it;
    }
    // A component that still has an owner removes itself, so the owner's destructor never deletes
    // it a second time.
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}
// Recurses through the whole ownership tree, depth first, after clearing this component's own
// handlers.
void TComponent::DropEventHandlers() {
    DropOwnEventHandlers();
    for (TComponent* c : components_) c->DropEventHandlers();
}

// The font calls FontChanged on each change, so a font edit reaches the view as chAppearance, or
// re-sizes an auto-sized label.
TControl::TControl(TComponent* owner, TControl* parent) : TComponent(owner), font_([this] { FontChanged(); }) {
    if (parent) SetParent(parent);
}
TControl::~TControl() {
    // Children are not owned: they stay alive with no parent and are never deleted here.
    for (TControl* c : children_) c->parent_ = nullptr;
    children_.clear();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The form must not keep pointing at a destroyed control as its active one; parent_ is still
    // set here, so ParentForm still finds it.
    if (TForm* f = ParentForm(); f && f->ActiveControl() == this) f->SetActiveControl(nullptr);
    view_.reset();
}
void TControl::DropOwnEventHandlers() {
    OnClick = OnDblClick = nullptr;
    OnMouseDown = OnMouseUp = nullptr;
    OnKeyDown = OnKeyUp = nullptr;
    OnKeyPress = nullptr;
}
void TControl::SetParent(TControl* p) {
    // Returning early keeps a control from being listed twice under the same parent.
    if (p == parent_) return;
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = p;
    if (parent_) {
        parent_->children_.push_back(this);
        font_.Assign(parent_->font_);  // a control takes the font of what it is put on
        if (parentColor_) color_ = parent_->color_;
        // The backend attaches a view only when the new parent already has one and a display
        // exists; otherwise the control stays without a view.
        if (parent_->view_ && Application && Application->HasDisplay()) Application->Backend().AttachControl(*this);
    }
}
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    // Yields nullptr when the topmost control is not a TForm; a form finds itself.
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}
void TControl::SetBounds(int l, int t, int w, int h) {
    // Unchanged bounds send no chGeometry, so an unchanged size is not laid out again.
    if (l == left_ && t == top_ && w == width_ && h == height_) return;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    Changed(chGeometry);
}
void TControl::SetAlign(TAlign a) { Set(align_, a, chGeometry); }
void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // A hidden control, or one on it, gives up the focus to its form before
    // its view goes, so that no key reaches it from then on.
    if (TForm* f = ParentForm(); !v && f && f != this && Contains(f->ActiveControl())) f->SetActiveControl(nullptr);
    Changed(chVisible);
}
bool TControl::Contains(const TControl* c) const {
    // Walks up from c, so a control contains itself, and nullptr is never contained.
    for (; c; c = c->parent_)
        if (c == this) return true;
    return false;
}
bool TControl::VisibleOnForm() const {
    // The form's own visible flag is never checked; a control with no form checks every parent up
    // to the top.
    for (const TControl* c = this; c && !dynamic_cast<const TForm*>(c); c = c->parent_)
        if (!c->visible_) return false;
    return true;
}
void TControl::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Changed(chEnabled);
}
void TControl::SetColor(TColor c) {
    // An explicit colour always ends inheritance, even when it equals the current colour.
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    Changed(chAppearance);
    // Children that inherit follow, and through ParentColorChanged so do their own inheriting
    // children.
    for (TControl* child : children_) child->ParentColorChanged();
}
void TControl::SetParentColor(bool p) {
    parentColor_ = p;
    ParentColorChanged();
}
void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_ || color_ == parent_->color_) return;
    color_ = parent_->color_;
    Changed(chAppearance);
    for (TControl* child : children_) child->ParentColorChanged();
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
// Without a view, a change is only stored, and a view added later must read the whole state
// itself.
void TControl::Changed(unsigned bits) {
    if (view_) view_->Sync(bits);
}
