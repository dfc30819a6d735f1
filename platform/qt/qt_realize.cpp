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


void RealizeTree(TControl& control, QWidget* parent) {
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
