#pragma once
// Making the views of controls: a control's tree at once, or a control
// made after its form was realized once the event that made it is over.
#include <QtWidgets/QWidget>

#include "platform/vcl.h"

namespace qtvcl {

// Builds the widgets of a control and its children under `parent`; those of
// a hidden control with controls on it wait until it is first shown.
void RealizeTree(TControl& control, QWidget* parent);
// A control made (or moved) after its form was realized; its widget is made
// when the current event is over, or at MaterializePending (which also
// makes the widgets of hidden controls that were shown).
void AttachControl(TControl& control);
void MaterializePending();
// Makes the control's widgets anew under the same parent (its kind of
// widget changed). Never from inside the control's own view.
void RebuildView(TControl& control);

}  // namespace qtvcl
