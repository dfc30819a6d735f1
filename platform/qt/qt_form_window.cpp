/*
 * Shows a form as a top-level window and keeps the two in step both ways. RealizeForm makes the
 * FormWindow and a FormView that the form owns; the window's events reach the view through
 * std::function hooks, which check the liveness token and pass user moves, resizes, state changes
 * and close requests to the form. Going the other way, SyncOwn sets title, colour, flags and
 * visibility, and SyncGeometry sets state, size and place, then lays out aligned children. Sizes
 * the view asked for are kept in requested_, so that their late echoes are not reported to the
 * form as user resizes.
 */
#include "platform/qt/qt_form_window.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <vector>

#include "platform/qt/qt_control_view.h"
#include "platform/qt/qt_realize.h"
#include "platform/qt/qt_render.h"
#include "platform/qt/x11_desktop.h"

namespace qtvcl {

class FormWindow : public QWidget {
public:
    // Paint fills the whole widget with the form's colour, so Qt need not clear the background
    // first.
    FormWindow() : QWidget(nullptr) { setAttribute(Qt::WA_OpaquePaintEvent); }
    std::function<void(QSize)> onResize;
    std::function<void(QPoint)> onMove;
    std::function<void()> onStateChange, onClose;

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn while no view is registered for this window, i.e. before SetView or
        // after the view is gone.
        if (ControlView* v = ControlView::OfWidget(this)) {
            QPainter p(this);
            v->Paint(p);
        }
    }
    void closeEvent(QCloseEvent* e) override {
        // The component decides: the main form's Close ends the program.
        e->ignore();
        if (onClose) onClose();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (onResize) onResize(e->size());
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (onMove) onMove(pos());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange && onStateChange) onStateChange();
    }
    void mousePressEvent(QMouseEvent* e) override { mouse_.Press(this, e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse_.Press(this, e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse_.Release(this, e); }

private:
    MouseRelay mouse_;
};

namespace {
// These styles get a fixed size equal to the client size instead of the form's min/max limits.
bool FixedBorder(TFormBorderStyle b) { return b == bsSingle || b == bsDialog || b == bsToolWindow; }

// A bare X server: no frames, and nobody maximises a window or gives it back
// its size but the program.
bool WindowManagerAbsent() {
    // Only the xcb platform can lack a window manager; offscreen and every other platform count as
    // managed. The check runs on each call.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && !x11desk::WindowManagerRunning(x11->display());
}

class FormView : public ControlView {
public:
    FormView(TForm& f, FormWindow* w) : ControlView(f, w, Form), form_(f) {
        // Each hook holds its own copy of the liveness token, so a hook that fires after the view
        // was destroyed does nothing. Moves count as the user's only once Place has set placed_.
        w->onResize = [this, alive = Alive()](QSize s) { if (*alive) UserResized(s); };
        w->onMove = [this, alive = Alive()](QPoint p) {
            if (*alive && placed_) form_.WindowMovedByUser(p.x(), p.y());
        };
        // The token is passed on so UserChangedState can check it again after the form's code has
        // run.
        w->onStateChange = [this, alive = Alive()] { if (*alive) UserChangedState(alive); };
        w->onClose = [this, alive = Alive()] { if (*alive) Guard([&] { form_.Close(); }); };
    }
    TForm& GetForm() const { return form_; }
    void Paint(QPainter& p) override { p.fillRect(Widget()->rect(), color_); }

    // Subtracting the frame turns outer limits into client limits. For example, outer 496x339 and
    // client 480x300 give dx 16 and dy 39, so MinTrackWidth 480 becomes a minimum of 464. A
    // maximum of 0 or less means no limit; any other maximum is kept at least 1.
    void ApplyLimits() {
        QWidget* w = Widget();
        if (!w) return;
        if (FixedBorder(form_.BorderStyle())) {
            w->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
            return;
        }
        MinMaxInfo info;
        // Guard catches an exception from the form, and the limits are then set from info's
        // default-constructed values.
        Guard([&] { info = form_.QueryMinMaxInfo(); });
        // The limits are the outer size of the window; Qt wants the client.
        int dx = form_.OuterWidth() - form_.ClientWidth(), dy = form_.OuterHeight() - form_.ClientHeight();
        // A bare X server draws no frame, so the outer size equals the client size.
        if (WindowManagerAbsent()) dx = dy = 0;
        w->setMinimumSize(std::max(0, info.MinTrackWidth - dx), std::max(0, info.MinTrackHeight - dy));
        w->setMaximumSize(info.MaxTrackWidth > 0 ? std::max(1, info.MaxTrackWidth - dx) : QWIDGETSIZE_MAX,
                          info.MaxTrackHeight > 0 ? std::max(1, info.MaxTrackHeight - dy) : QWIDGETSIZE_MAX);
    }

protected:
    void SyncGeometry() override {
        QWidget* w = Widget();
        // Set while the form handles a state change the window system reported. The window already
        // has that state and size, so only the children are laid out and nothing is pushed back.
        if (inStateChange_) {
            LayoutAligned(form_);
            return;
        }
        Qt::WindowStates st = w->windowState();
        bool wantMax = form_.WindowState() == wsMaximized, wantMin = form_.WindowState() == wsMinimized;
        bool wasMax = st & Qt::WindowMaximized;
        // Maximising is involved and no window manager will do it, so MaximiseUnmanaged sizes the
        // window itself.
        bool unmanaged = (wantMax || wasMax) && WindowManagerAbsent();
        bool leavingMax = wasMax && !wantMax && !unmanaged;
        // The state is set only when it differs; the other state bits, such as full screen, are
        // kept.
        if (wantMax != wasMax || wantMin != bool(st & Qt::WindowMinimized)) {
            Qt::WindowStates next = st & ~(Qt::WindowMaximized | Qt::WindowMinimized);
            if (wantMax) next |= Qt::WindowMaximized;
            if (wantMin) next |= Qt::WindowMinimized;
            w->setWindowState(next);
        }
        if (wantMax && unmanaged) MaximiseUnmanaged();
        // The window system restores the normal size itself; a maximised or
        // minimised window keeps its size.
        if (!wantMax && !wantMin && !leavingMax) {
            QSize want(std::max(1, form_.ClientWidth()), std::max(1, form_.ClientHeight()));
            if (FixedBorder(form_.BorderStyle())) {
                if (w->size() != want) w->setFixedSize(want);
            } else if (w->size() != want) {
                // Records each size asked for; past 16 the oldest is dropped, so echoes that never
                // come cannot grow the list without bound.
                requested_.push_back(want);
                if (requested_.size() > 16) requested_.erase(requested_.begin());
                w->resize(want);
            }
            QPoint pos(form_.WindowLeft(), form_.WindowTop());
            // Before the first showing, Place decides the position instead.
            if (placed_ && w->pos() != pos) w->move(pos);
        }
        LayoutAligned(form_);
    }
    void SyncOwn(unsigned bits) override {
        QWidget* w = Widget();
        // The title is set only when it changed; ApplyFlags may hide and show the window again.
        if (bits & chAppearance) {
            QString title = Utf8(form_.Caption());
            if (w->windowTitle() != title) w->setWindowTitle(title);
            color_ = ToQColor(form_.Color());
            ApplyFlags();
            w->update();
        }
        if (bits & chVisible) SyncShown();
    }

private:
    // The maximised size the form asks for, at the screen's corner; the
    // resize comes back as the window system's, as a maximise would.
    void MaximiseUnmanaged() {
        QWidget* w = Widget();
        MinMaxInfo info;
        Guard([&] { info = form_.QueryMinMaxInfo(); });
        QSize full(std::max(1, info.MaxSizeWidth), std::max(1, info.MaxSizeHeight));
        if (w->pos() != QPoint(0, 0)) w->move(0, 0);
        if (w->size() != full) w->resize(full);
    }
    void ApplyFlags() {
        QWidget* w = Widget();
        // Dialog and tool styles replace the base window type. Zero BorderIcons give a title bar
        // without buttons; fixed styles get a close button, and bsSingle also a minimise button;
        // sizable styles with icons keep Qt's default decorations.
        Qt::WindowFlags f = Qt::Window;
        switch (form_.BorderStyle()) {
        case bsNone: f |= Qt::FramelessWindowHint; break;
        case bsDialog: f = Qt::Dialog; break;
        case bsToolWindow: case bsSizeToolWin: f = Qt::Tool; break;
        default: break;
        }
        if (!form_.BorderIcons()) {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        } else if (FixedBorder(form_.BorderStyle())) {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            if (form_.BorderStyle() == bsSingle) f |= Qt::WindowMinimizeButtonHint;
        }
        // Changing flags hides the window, so it is done only when they differ, followed by
        // setting the fixed size again and showing the window if it was shown.
        if (f == w->windowFlags()) return;
        bool shown = w->isVisible();
        w->setWindowFlags(f);  // hides the window
        if (FixedBorder(form_.BorderStyle())) w->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
        if (shown) w->show();
    }
    void SyncShown() {
        QWidget* w = Widget();
        if (!form_.Visible()) {
            if (w->isVisible()) w->hide();
            return;
        }
        if (w->isVisible()) return;
        // Modality is set before show, while the window is still hidden.
        Qt::WindowModality m = form_.InModal() ? Qt::ApplicationModal : Qt::NonModal;
        if (w->windowModality() != m) w->setWindowModality(m);
        if (!placed_) Place();
        w->show();
        w->activateWindow();
    }
    // The first place of the window: centred, or where the form says.
    void Place() {
        QWidget* w = Widget();
        QPoint pos(form_.WindowLeft(), form_.WindowTop());
        // For example, an available area of 1920x1040 at 0,0 and an outer size of 496x339 give
        // 712,350. The result goes to the form as a user move so that its WindowLeft and WindowTop
        // match. Without a primary screen, a 1920x1080 area is assumed.
        if (form_.Position() == poScreenCenter && !form_.PlaceGiven()) {
            QScreen* s = QGuiApplication::primaryScreen();
            QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
            pos = QPoint(avail.left() + (avail.width() - form_.OuterWidth()) / 2,
                         avail.top() + (avail.height() - form_.OuterHeight()) / 2);
            form_.WindowMovedByUser(pos.x(), pos.y());
        }
        w->move(pos);
        placed_ = true;
    }
    // A size equal to the form's client size, or one the view asked for, is not reported. Any
    // other size clears the record; it is ignored while the window is hidden, and it is clamped to
    // the limits before it reaches the form.
    void UserResized(QSize s) {
        QSize cur(form_.ClientWidth(), form_.ClientHeight());
        if (s == cur) {
            requested_.clear();
            return;
        }
        // A late answer of the window system to a size we asked for.
        auto it = std::find(requested_.begin(), requested_.end(), s);
        if (it != requested_.end()) {
            // Requests older than the echoed one are dropped with it, since the window went past
            // them.
            requested_.erase(requested_.begin(), it + 1);
            return;
        }
        requested_.clear();
        QWidget* w = Widget();
        if (!w->isVisible()) return;
        // Only a window manager holds a window to its limits: without one X
        // gives it any size asked for. The form gets the size held to them.
        QSize held = s.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
        if (held != s) {
            // No report here: the form hears of the clamped size when that resize comes back.
            w->resize(held);  // its resize comes back here
            return;
        }
        Guard([&] { form_.ClientResizedByUser(s.width(), s.height()); });
    }
    void UserChangedState(const std::shared_ptr<bool>& alive) {
        Qt::WindowStates st = Widget()->windowState();
        // When both bits are set, minimised wins.
        TWindowState ws = st & Qt::WindowMinimized ? wsMinimized : st & Qt::WindowMaximized ? wsMaximized : wsNormal;
        if (ws != form_.WindowState()) {
            inStateChange_ = true;
            Guard([&] { form_.SetWindowState(ws); });
            // The form's code may have destroyed the form and this view; members must not be
            // touched then.
            if (!*alive) return;
            inStateChange_ = false;
        }
        // The limits are set again after every state report, even when the form's state already
        // matched.
        ApplyLimits();
    }
    TForm& form_;
    QColor color_;
    std::vector<QSize> requested_;
    bool placed_ = false, inStateChange_ = false;
};
}  // namespace

// The form owns the view before anything is synced. Appearance comes before ApplyLimits, since
// ApplyFlags can set a fixed size, and SyncAll runs only after the children's widgets exist. The
// client size is kept at least 1x1.
FormWindow* RealizeForm(TForm& form) {
    auto* win = new FormWindow();
    auto view = std::make_unique<FormView>(form, win);
    FormView* fv = view.get();
    form.SetView(std::move(view));
    win->resize(std::max(1, form.ClientWidth()), std::max(1, form.ClientHeight()));
    fv->Sync(chAppearance);
    fv->ApplyLimits();
    for (TControl* child : form.Controls()) RealizeTree(*child, win);
    fv->SyncAll();
    return win;
}

FormWindow* WindowOf(const QWidget* w) {
    // window() gives the top-level widget; the result is null when that widget is not a
    // FormWindow.
    return w ? dynamic_cast<FormWindow*>(w->window()) : nullptr;
}
TForm* FormOf(FormWindow* w) {
    // Null when the widget has no view or its view is not a FormView.
    auto* v = dynamic_cast<FormView*>(ControlView::OfWidget(w));
    return v ? &v->GetForm() : nullptr;
}

}  // namespace qtvcl
