#pragma once
// Inside the Qt backend: the views of the components and the helpers the
// backend and the views share. Only platform/qt includes this.
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include "platform/vcl.h"

class QPainter;

namespace qtvcl {

QString Utf8(const AnsiString& cp932);
AnsiString Cp932(const QString& s);
QColor ToQColor(TColor c);
// The Qt font of a component font (cached by name, height and style).
const QFont& FontFor(const TFont& f);
// Maps the Windows face names of the layouts to installed ones.
void SetFontSubstitutes();
// Text extent as the layer measures it (lines split at '\n').
TextExtent Measure(const TFont& f, const AnsiString& text);
// The bitmap's display list drawn at the bitmap's own size.
QImage RenderBitmap(const TBitmap& bmp);

// Runs component code from an event of Qt. An exception that escapes goes
// to the application's exception box and the loop goes on, as with the
// class library; Qt must never see it.
void Guard(const std::function<void()>& f);

// Set at process exit: views leave their widgets alone from then on, since
// Qt's own globals may already be gone.
bool ShuttingDown();
void SetShuttingDown();

class FormWindow;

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

// Lays out the children of a control that are aligned to its sides.
void LayoutAligned(TControl& parent);

// Builds the widgets of a control and its children under `parent`.
void RealizeTree(TControl& control, QWidget* parent);
// A control made (or moved) after its form was realized; its widget is made
// when the current event is over, or at MaterializePending.
void AttachControl(TControl& control);
void MaterializePending();
// Runs the view updates left for the end of the current event (memo texts,
// list resets) now.
void FlushDeferred();
// The form's window and views.
FormWindow* RealizeForm(TForm& form);
FormWindow* WindowOf(const QWidget* w);  // the form window a widget lies in
TForm* FormOf(FormWindow* w);
QWidget* WidgetOf(const TControl& c);


// A list box's model: rows read straight from the component's strings.
int ListModelRows(const TListBox& list);
QString ListModelText(const TListBox& list, int row);

}  // namespace qtvcl
