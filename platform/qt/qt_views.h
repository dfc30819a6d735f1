#pragma once
// The views of the controls, by how they are drawn: painted from the
// component's state (panels, labels, images, group boxes, anything else),
// or Qt's own widgets kept in step (buttons, check boxes, edits, memos,
// lists).
#include <QtCore/QString>

#include <memory>

#include "platform/qt/qt_control_view.h"

namespace qtvcl {

// The view of a control shown by Qt's own widget; nullptr for a painted one.
std::unique_ptr<ControlView> CreateNativeView(TControl& c, QWidget* parent);
// The painted view of a control; a plain place that takes clicks when the
// control draws nothing of its own.
std::unique_ptr<ControlView> CreatePaintedView(TControl& c, QWidget* parent);

// Paints a widget through its view and relays its mouse events.
class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    MouseRelay mouse_;
};

}  // namespace qtvcl
