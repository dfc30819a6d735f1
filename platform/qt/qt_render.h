#pragma once
// Text, colours, fonts and bitmaps of the component model in Qt's terms:
// the conversions every view uses and the renderer of a bitmap's display
// list.
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtCore/QString>

#include "platform/vcl.h"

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

}  // namespace qtvcl
