#pragma once
// Text, colours, fonts and bitmaps of the component model in Qt's terms:
// the conversions every view uses and the renderer of a bitmap's display
// list.
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "platform/vcl.h"

namespace qtvcl {

QString Utf8(const AnsiString& cp932);
// How much of a text any view shows at most: its start, in whole
// characters, of up to 4000 bytes, so that no text, however long, holds the
// program up while Qt lays it out (a box, a list row, a memo line).
size_t ShownLength(const AnsiString& cp932);
QString ShownText(const AnsiString& cp932);
// A row of a list or a line of a memo as shown: one cut at that limit ends
// in "…", as Qt marks a row too narrow for its text.
QString ShownLine(const AnsiString& cp932);
AnsiString Cp932(const QString& s);
QColor ToQColor(TColor c);
// The Qt font of a component font (cached by name, height and style).
const QFont& FontFor(const TFont& f);
// The rows a line of text inks when drawn at the top of its box with those
// flags, counted from the box's top: from `first` up to `last`. Several
// lines are drawn over one another.
struct InkSpan {
    int first = 0, last = 0;
};
InkSpan LineInk(const QFont& font, const QStringList& lines, int flags);
// How far the glyphs of a text reach above and below the box of its lines
// (the font's ascent and descent): the Latin descenders of the Japanese
// fixed face go below its descent, some kana above its ascent. Taken from
// each glyph's own box in the font, kept per font and character.
QMargins InkOverhang(const TFont& f, const QString& text);
// Maps the Windows face names of the layouts to installed ones.
void SetFontSubstitutes();
// Text extent as the layer measures it (lines split at '\n'), as it shows
// with or without accelerator marks.
TextExtent Measure(const TFont& f, const AnsiString& caption, bool accelMarks);
// The bitmap's display list drawn at the bitmap's own size.
QImage RenderBitmap(const TBitmap& bmp);

}  // namespace qtvcl
