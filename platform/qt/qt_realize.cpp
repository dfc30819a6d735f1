#include "platform/qt/qt_realize.h"

#include <algorithm>
#include <vector>

#include "platform/qt/qt_control_view.h"
#include "platform/qt/qt_views.h"

namespace qtvcl {

namespace {
std::unique_ptr<ControlView> CreateView(TControl& c, QWidget* parent) {
    if (auto native = CreateNativeView(c, parent)) return native;
    return CreatePaintedView(c, parent);
}
}  // namespace


namespace {
// A hidden control with controls on it, a screen for one: its widgets are
// made when it is first shown, once the event that showed it is over.
class DormantView : public IControlView {
public:
    DormantView(TControl& c, QWidget* parent) : control(c), parent_(parent) {}
    ~DormantView() override;
    void Sync(unsigned bits) override;
    QWidget* Parent() const { return parent_.data(); }
    TControl& control;

private:
    QPointer<QWidget> parent_;
    bool woken_ = false;
};
std::vector<DormantView*>& WokenList() {
    static std::vector<DormantView*> list;
    return list;
}
DormantView::~DormantView() {
    if (ShuttingDown() || !woken_) return;
    auto& l = WokenList();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
void DormantView::Sync(unsigned bits) {
    if (!(bits & chVisible) || !control.Visible() || woken_) return;
    woken_ = true;
    WokenList().push_back(this);
    Defer([] { MaterializePending(); });
}

// Made later than its siblings, the widget goes below those that come
// after it among the parent's controls, as if made in order.
void StackInOrder(TControl& control) {
    QWidget* w = WidgetOf(control);
    TControl* parent = control.Parent();
    if (!w || !parent) return;
    const auto& siblings = parent->Controls();
    auto it = std::find(siblings.begin(), siblings.end(), &control);
    for (++it; it < siblings.end(); ++it)
        if (QWidget* next = WidgetOf(**it); next && next->parentWidget() == w->parentWidget()) {
            w->stackUnder(next);
            return;
        }
}
}  // namespace

void RealizeTree(TControl& control, QWidget* parent) {
    if (!control.Visible() && !control.Controls().empty()) {
        control.SetView(std::make_unique<DormantView>(control, parent));
        return;
    }
    auto view = CreateView(control, parent);
    ControlView* v = view.get();
    control.SetView(std::move(view));
    v->SyncAll();
    for (TControl* child : control.Controls()) RealizeTree(*child, v->Widget());
    LayoutAligned(control);
}

namespace {
// A control made after its form was realized. AttachControl is called from
// inside the TControl constructor, before the control knows its own class,
// so the widget is made once the event is over.
class PendingView : public IControlView {
public:
    explicit PendingView(TControl& c);
    ~PendingView() override;
    void Sync(unsigned) override {}
    TControl& control;
};
std::vector<PendingView*>& PendingList() {
    static std::vector<PendingView*> list;
    return list;
}
PendingView::PendingView(TControl& c) : control(c) { PendingList().push_back(this); }
PendingView::~PendingView() {
    if (ShuttingDown()) return;
    auto& l = PendingList();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
bool IsPending(const TControl* c) { return c && dynamic_cast<PendingView*>(c->View()); }
}  // namespace

void AttachControl(TControl& control) {
    TControl* parent = control.Parent();
    if (!parent) return;
    ControlView* v = ControlView::OfControl(control);
    QWidget* pw = WidgetOf(*parent);
    if (v && pw) {
        v->Reparent(pw);
        return;
    }
    if (!IsPending(&control)) {
        control.SetView(std::make_unique<PendingView>(control));
        Defer([] { MaterializePending(); });
    }
}

void RebuildView(TControl& control) {
    QWidget* w = WidgetOf(control);
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent) return;
    control.SetView(nullptr);
    RealizeTree(control, parent);
}

void MaterializePending() {
    while (!WokenList().empty()) {
        TControl& c = WokenList().front()->control;
        QWidget* pw = WokenList().front()->Parent();
        c.SetView(nullptr);
        if (!pw) continue;  // its parent's widget went
        RealizeTree(c, pw);
        StackInOrder(c);
        if (c.Parent()) LayoutAligned(*c.Parent());
    }
    while (!PendingList().empty()) {
        TControl* top = &PendingList().front()->control;
        while (IsPending(top->Parent())) top = top->Parent();
        QWidget* pw = top->Parent() ? WidgetOf(*top->Parent()) : nullptr;
        if (!pw) {
            top->SetView(nullptr);  // its parent is not shown by us
            continue;
        }
        RealizeTree(*top, pw);
        if (top->Parent()) LayoutAligned(*top->Parent());
    }
}

}  // namespace qtvcl
