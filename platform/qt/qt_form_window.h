#pragma once
// The window of a form and the view that keeps it in step with the form:
// title, border, size and its limits, place, state, showing and closing.
#include <QtWidgets/QWidget>

#include "platform/vcl.h"

namespace qtvcl {

class FormWindow;

// The form's window and views.
FormWindow* RealizeForm(TForm& form);
FormWindow* WindowOf(const QWidget* w);  // the form window a widget lies in
TForm* FormOf(FormWindow* w);

}  // namespace qtvcl
