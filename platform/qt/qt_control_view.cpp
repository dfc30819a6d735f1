/*
 * Carries control state over to Qt widgets and turns Qt mouse input back into control events. Each
 * ControlView is entered in a registry keyed by its widget's address, which is how widgets are
 * traced back to controls. Sync copies the changed parts of a control to its widget, and
 * LayoutAligned places the aligned children of a parent. Defer queues work for one later turn of
 * Qt's loop. Handler calls go through Guard so exceptions reach the application's exception box,
 * and once ShuttingDown is set, views stop touching the registry and their widgets.
 */
#include "platform/qt/qt_control_view.h"

#include <QtCore/QHash>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <vector>

#include "platform/qt/qt_render.h"

namespace qtvcl {

namespace {
// A function-local static is set up on first use, so it is ready whichever static code asks first;
// the shown code only ever sets it to true.
bool& ShutdownFlag() {
    static bool f = false;
    return f;
}
}  // namespace
bool ShuttingDown() { return ShutdownFlag(); }
void SetShuttingDown() { ShutdownFlag() = true; }

// No exception gets past here into Qt's event dispatch: a std::exception keeps its what() text,
// and anything else is shown with an empty message.
void Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::exception& e) {
        Application->ShowException(Exception(e.what()));
    } catch (...) {
        Application->ShowException(Exception(""));
    }
}

// ---------------------------------------------------------------- registry
namespace {
// Holds one view per widget address; inserting the same address again replaces the earlier view.
QHash<const QWidget*, ControlView*>& Registry() {
    static QHash<const QWidget*, ControlView*> r;
    return r;
}
}  // namespace

// widget_ is compared again because an entry can outlive its widget; such a stale entry gives
// nullptr, not the old view.
ControlView* ControlView::OfWidget(const QWidget* w) {
    auto it = Registry().constFind(w);
    if (it == Registry().constEnd()) return nullptr;
    // A widget Qt deleted may have left its address to a new one.
    return it.value()->Widget() == w ? it.value() : nullptr;
}
// Walks up the parents, so an inner widget of a control, such as a child it made, resolves to that
// control's view.
ControlView* ControlView::NearestOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (ControlView* v = OfWidget(w)) return v;
    return nullptr;
}
ControlView* ControlView::OfControl(const TControl& c) { return dynamic_cast<ControlView*>(c.View()); }
QWidget* WidgetOf(const TControl& c) {
    ControlView* v = ControlView::OfControl(c);
    return v ? v->Widget() : nullptr;
}

ControlView::ControlView(TControl& control, QWidget* widget, Kind kind)
    : control_(control), widget_(widget), kind_(kind) {
    Registry().insert(widget, this);
}

// Holders of Alive() see the view as gone from here on. The entry is erased only while it still
// points to this view, so a newer view registered at the same address keeps its own.
ControlView::~ControlView() {
    *alive_ = false;
    if (ShuttingDown()) return;
    auto it = Registry().find(widget_.data());
    if (it != Registry().end() && it.value() == this) Registry().erase(it);
    if (QWidget* w = widget_.data()) {
        // Later, not now: we may be inside one of this widget's own events.
        w->hide();
        w->deleteLater();
    }
}

// bits selects what is copied. Forms are left out of the visible and focus steps.
void ControlView::Sync(unsigned bits) {
    QWidget* w = widget_.data();
    if (!w || ShuttingDown()) return;
    if (bits & chGeometry) SyncGeometry();
    if ((bits & chVisible) && kind_ != Form) w->setVisible(control_.Visible());
    // WA_Disabled equal to Enabled() means the two disagree: for example, an enabled control over
    // a disabled widget gets setEnabled(true).
    if ((bits & chEnabled) && w->testAttribute(Qt::WA_Disabled) == control_.Enabled()) w->setEnabled(control_.Enabled());
    if (bits & chHint) SyncHint();
    if ((bits & chFocus) && kind_ != Form) {
        bool mine = w->window()->focusWidget() == w;
        // Only editors and native-focus widgets take the focus; any other kind that holds it gives
        // it up.
        if (control_.Focused() && (kind_ == TextEditor || kind_ == NativeFocus)) {
            if (!mine) w->setFocus(Qt::OtherFocusReason);
        } else if (mine) {
            w->clearFocus();
        }
    }
    SyncOwn(bits);
}

void ControlView::SyncGeometry() {
    // An aligned control gets its place from its parent's layout, so the parent is laid out again.
    // Otherwise the control's own bounds are used, with negative sizes clamped to 0. Its own
    // aligned children follow in either case.
    if (control_.Align() != alNone && control_.Parent()) LayoutAligned(*control_.Parent());
    else Place(QRect(control_.Left(), control_.Top(), std::max(0, control_.Width()), std::max(0, control_.Height())));
    LayoutAligned(control_);
}

QRect ControlView::OwnRect() const {
    QWidget* w = widget_.data();
    // The widget is larger than the control by Overhang() on each side. For example, with 2 on
    // every side, a control at (10,10) of 50×20 gets a widget at (8,8) of 54×24, and OwnRect gives
    // back the 50×20 part.
    return w ? w->rect().marginsRemoved(Overhang()) : QRect();
}

void ControlView::Place(const QRect& place) {
    if (QWidget* w = widget_.data()) w->setGeometry(place.marginsAdded(Overhang()));
}

void ControlView::SyncHint() {
    const AnsiString& h = control_.Hint();
    // The part before '|' is the short hint that a tooltip shows.
    QString text = h.empty() ? QString() : Utf8(h.substr(0, h.find('|')));
    if (text != hint_) {
        hint_ = text;
        widget_->setToolTip(text);
    }
}

void ControlView::Reparent(QWidget* parent) {
    QWidget* w = widget_.data();
    if (!w || w->parentWidget() == parent) return;
    w->setParent(parent);
    // A widget moved to a new parent goes on top of its new siblings, and all its state is sent
    // again.
    w->raise();
    SyncAll();
}

namespace {
int BevelInset(const TControl& c) {
    const auto* p = dynamic_cast<const TPanel*>(&c);
    if (!p) return 0;
    // Each bevel that is not bvNone adds BevelWidth: outer and inner with width 2 give an inset of
    // 4.
    return (p->BevelOuter() != bvNone ? p->BevelWidth() : 0) + (p->BevelInner() != bvNone ? p->BevelWidth() : 0);
}
}  // namespace

void LayoutAligned(TControl& parent) {
    bool any = false;
    for (TControl* c : parent.Controls()) any = any || c->Align() != alNone;
    if (!any || !WidgetOf(parent)) return;
    int inset = BevelInset(parent);
    QRect r(inset, inset, std::max(0, parent.Width() - 2 * inset), std::max(0, parent.Height() - 2 * inset));
    // Each pass cuts strips from the space that is left: top, then bottom, left, right, and client
    // takes the rest. In a 100×80 parent, a top control of height 20 gets (0,0,100,20) and leaves
    // (0,20,100,60). Hidden controls and controls without a widget take no space.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : parent.Controls()) {
            ControlView* v = ControlView::OfControl(*c);
            if (c->Align() != pass || !c->Visible() || !v || !v->Widget()) continue;
            QRect g;
            switch (pass) {
            case alTop: g = QRect(r.left(), r.top(), r.width(), c->Height()); r.setTop(r.top() + c->Height()); break;
            // QRect's bottom() is top+height-1, hence the +1: with 80 rows left, a 10-high strip
            // starts at 70.
            case alBottom: g = QRect(r.left(), r.bottom() + 1 - c->Height(), r.width(), c->Height()); r.setBottom(r.bottom() - c->Height()); break;
            case alLeft: g = QRect(r.left(), r.top(), c->Width(), r.height()); r.setLeft(r.left() + c->Width()); break;
            case alRight: g = QRect(r.right() + 1 - c->Width(), r.top(), c->Width(), r.height()); r.setRight(r.right() - c->Width()); break;
            default: g = r; break;
            }
            // normalized() keeps the rectangle valid when the strips together exceed the space.
            v->Place(g.normalized());
        }
    }
}

// ---------------------------------------------------------------- deferred
namespace {
struct DeferredWork {
    std::vector<std::function<void()>> queue;
    bool scheduled = false;
};
DeferredWork& DW() {
    static DeferredWork d;
    return d;
}
}  // namespace

void Defer(std::function<void()> f) {
    DW().queue.push_back(std::move(f));
    if (DW().scheduled) return;
    DW().scheduled = true;
    QMetaObject::invokeMethod(qApp, [] { FlushDeferred(); }, Qt::QueuedConnection);
}

// The scheduled flag is cleared first, so work deferred during the flush queues a new call.
// Swapping the queue out lets a running function defer more without disturbing the loop.
void FlushDeferred() {
    DW().scheduled = false;
    while (!DW().queue.empty()) {
        std::vector<std::function<void()>> q;
        q.swap(DW().queue);
        for (auto& f : q) f();
    }
}

// ---------------------------------------------------------------- mouse
namespace {
TShiftState MouseShift(const QMouseEvent* e) {
    TShiftState s = 0;
    Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    // On a release, buttons() no longer holds the released button, so button() is added in.
    Qt::MouseButtons b = e->buttons() | e->button();
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
// What lies under a point of w, leaving aside w and every widget that
// reaches there only with its glyphs.
QWidget* Beneath(QWidget* w, QPoint pos) {
    QWidget* window = w->window();
    const QPoint at = w->mapTo(window, pos);
    std::vector<QWidget*> aside;
    QWidget* below = w;
    // Each widget found is made transparent in turn, so childAt looks past it. The search stops at
    // the first widget that is not a view, or at a view whose own rect contains the point; the
    // attributes are restored afterwards.
    while (below) {
        below->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        aside.push_back(below);
        below = window->childAt(at);
        const ControlView* v = below ? ControlView::OfWidget(below) : nullptr;
        if (!v || v->OwnRect().contains(below->mapFrom(window, at))) break;
    }
    for (QWidget* a : aside) a->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return below ? below : window;
}
bool ButtonOf(const QMouseEvent* e, TMouseButton& b) {
    switch (e->button()) {
    case Qt::LeftButton: b = mbLeft; return true;
    case Qt::RightButton: b = mbRight; return true;
    case Qt::MiddleButton: b = mbMiddle; return true;
    default: return false;
    }
}
}  // namespace

void MouseRelay::Press(QWidget* w, QMouseEvent* e, bool dbl) {
    ControlView* v = ControlView::OfWidget(w);
    TMouseButton b;
    if (!v || !ButtonOf(e, b)) return;
    // Beside the control's place (where a label's glyphs reach) the press,
    // and what follows it, belong to what lies there.
    const QPoint at = e->position().toPoint();
    const QRect own = v->OwnRect();
    // Only the first button of a gesture decides where the gesture goes; later presses, made while
    // it is held, follow that choice.
    if (e->buttons() == e->button()) {
        forwardedTo = own.contains(at) ? nullptr : Beneath(w, at);
        // Outside the window (a press that the display took before the
        // window shrank) nothing lies there but the window itself.
        nowhere = forwardedTo == w;
        if (nowhere) forwardedTo = nullptr;
    }
    if (nowhere) return;
    if (forwardedTo) return Forward(w, e);
    // The second press of a double-click: the double-click event stands for it.
    if (!dbl && (e->flags() & Qt::MouseEventCreatedDoubleClick)) return;
    auto alive = v->Alive();
    TControl& c = v->Control();
    TShiftState s = MouseShift(e);
    // Coordinates count from the control's own rect, so the overhang does not shift them.
    QPoint pos = at - own.topLeft();
    if (b == mbLeft) {
        pressed = true;
        doubled = dbl;
        if (dbl) {
            Guard([&] { c.DblClick(); });
            // DblClick may destroy the control, which is why alive is checked before MouseDown.
            if (!*alive) return;
            s |= ssDouble;
        }
    }
    Guard([&] { c.MouseDown(b, s, pos.x(), pos.y()); });
}
void MouseRelay::Forward(QWidget* from, QMouseEvent* e) {
    QWidget* to = forwardedTo.data();
    if (!to) return;
    // The position goes through window coordinates because the two widgets need not be related.
    const QPointF inWindow = from->mapTo(from->window(), e->position());
    QMouseEvent copy(e->type(), to->mapFrom(to->window(), inWindow), e->scenePosition(), e->globalPosition(),
                     e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
    QCoreApplication::sendEvent(to, &copy);
}
void MouseRelay::Release(QWidget* w, QMouseEvent* e) {
    ControlView* v = ControlView::OfWidget(w);
    TMouseButton b;
    if (!v || !ButtonOf(e, b)) return;
    if (nowhere) {
        // Presses that went nowhere stay ignored until every button is up.
        if (!e->buttons()) nowhere = false;
        return;
    }
    if (forwardedTo) {
        Forward(w, e);
        if (!e->buttons()) forwardedTo = nullptr;
        return;
    }
    const QRect own = v->OwnRect();
    auto alive = v->Alive();
    TControl& c = v->Control();
    QPoint pos = e->position().toPoint() - own.topLeft();
    if (b == mbLeft) {
        // A click needs a single left press and a release inside the control's own rect.
        bool click = pressed && !doubled && own.contains(e->position().toPoint());
        pressed = doubled = false;
        if (click) {
            Guard([&] { c.Click(); });
            if (!*alive) return;
        }
    }
    Guard([&] { c.MouseUp(b, MouseShift(e), pos.x(), pos.y()); });
}

}  // namespace qtvcl
