#pragma once
// The view of one component: the base every view derives from, the map
// from widgets to views, the layout of aligned children, work deferred to
// the end of the event, and the relay of mouse events to the component.
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include "platform/vcl.h"

class QMouseEvent;
class QPainter;

namespace qtvcl {

// Runs component code from an event of Qt. An exception that escapes goes
// to the application's exception box and the loop goes on, as with the
// class library; Qt must never see it.
void Guard(const std::function<void()>& f);

// Set at process exit: views leave their widgets alone from then on, since
// Qt's own globals may already be gone.
bool ShuttingDown();
void SetShuttingDown();

// One component shown by one widget. The component owns the view; the view
// holds its widget through a QPointer, so neither dangles whichever goes
// first.
class ControlView : public IControlView {
public:
    enum Kind { Painted, Form, TextEditor, NativeFocus, NativeNoFocus };
    ControlView(TControl& control, QWidget* widget, Kind kind);
    ~ControlView() override;
    void Sync(unsigned bits) override;
    // Everything from the component, once after the widget was made.
    void SyncAll() { Sync(~0u); }

    TControl& Control() const { return control_; }
    QWidget* Widget() const { return widget_.data(); }
    Kind GetKind() const { return kind_; }
    // A memo that keeps one line: Enter is not passed to the widget.
    virtual bool BlocksReturn() const { return false; }
    // Puts typed text into an editor as the user's edit (when the typed
    // character differs from what Qt would insert, e.g. with our kana lock).
    virtual void InsertTyped(const QString&) {}
    // Custom-painted widgets draw the component's state here.
    virtual void Paint(QPainter&) {}
    // How far the widget reaches beyond the control's place, for what it
    // draws there (a label's glyphs); that band takes no clicks.
    virtual QMargins Overhang() const { return {}; }
    // The control's place in the widget.
    QRect OwnRect() const;
    // Puts the widget at the control's place, with the overhang.
    void Place(const QRect& place);
    // Moves the widget under another parent widget (the component got a new parent).
    void Reparent(QWidget* parent);

    static ControlView* OfWidget(const QWidget* w);        // exactly this widget
    static ControlView* NearestOf(const QWidget* w);       // this or the nearest ancestor
    static ControlView* OfControl(const TControl& c);

    // Shared liveness token: a callback copies it before calling component
    // code, which may destroy the component and with it this view.
    std::shared_ptr<bool> Alive() const { return alive_; }

protected:
    virtual void SyncOwn(unsigned bits) = 0;
    virtual void SyncGeometry();
    bool syncing_ = false;

private:
    void SyncHint();
    TControl& control_;
    QPointer<QWidget> widget_;
    Kind kind_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QString hint_;
};

QWidget* WidgetOf(const TControl& c);

// Lays out the children of a control that are aligned to its sides.
void LayoutAligned(TControl& parent);

// Work for when the current event is over (or when someone needs the
// widgets up to date now: FlushDeferred).
void Defer(std::function<void()> f);
// Runs the view updates left for the end of the current event (memo texts,
// list resets) now.
void FlushDeferred();

// Press, double-click and release in the class library's order: a click
// is the release of a press inside the control; a double-click runs
// DblClick before its MouseDown and its release is no second click.
struct MouseRelay {
    bool pressed = false, doubled = false;
    bool nowhere = false;           // a press outside the window, and what follows it, go nowhere
    QPointer<QWidget> forwardedTo;  // a press beside the control's place went there
    void Press(QWidget* w, QMouseEvent* e, bool dbl);
    void Release(QWidget* w, QMouseEvent* e);
    void Forward(QWidget* from, QMouseEvent* e);
};

}  // namespace qtvcl
