/*
 * Draws a list of strings as text rows straight onto a scroll area's viewport, without child
 * widgets. The vertical bar counts lines and the horizontal bar pixels. widest_ starts in Reset
 * from the line with the most bytes and grows in paintEvent as wider lines are drawn; UpdateRanges
 * turns it and the viewport's size into the bar ranges. Reset has to run after the strings change
 * or the font changes.
 */
#include "platform/qt/qt_lines_area.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <climits>

#include "platform/qt/qt_render.h"

namespace qtvcl {

LinesArea::LinesArea(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
}
// The longest line is picked by byte count, not drawn width, so widest_ is only a first guess that
// painting corrects upwards. No lines, or an empty list, leave it 0.
void LinesArea::Reset() {
    widest_ = 0;
    size_t longest = 0;
    const TStrings* lines = lines_;
    for (int i = 0; lines && i < lines->Count(); ++i)
        if (lines->Strings(i).size() > lines->Strings(longest).size()) longest = static_cast<size_t>(i);
    if (lines && lines->Count() > 0) widest_ = Advance(Drawn(lines->Strings(static_cast<int>(longest))));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateRanges();
    viewport()->update();
}
int LinesArea::FirstInSight() const { return verticalScrollBar()->value(); }
int LinesArea::CountInSight() const {
    // The row count rounds up so a partly shown last row is drawn: if the height minus the margin
    // is 96 and lines are 16 high, (96 + 15) / 16 gives 6 rows, and a height one pixel larger
    // gives 7.
    const int n = lines_ ? lines_->Count() - FirstInSight() : 0;
    const int rows = (viewport()->height() - kMargin + LineHeight() - 1) / LineHeight();
    return std::max(0, std::min(n, rows));
}
QString LinesArea::Drawn(const AnsiString& line) { return ShownLine(line); }

void LinesArea::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    p.setFont(font());
    const QFontMetrics fm(font());
    const int first = FirstInSight(), x = kMargin - horizontalScrollBar()->value();
    int widest = widest_;
    for (int i = 0; i < CountInSight(); ++i) {
        const QString s = Drawn(lines_->Strings(first + i));
        // The very wide row keeps text from being clipped or wrapped, and halving INT_MAX keeps x
        // plus the width from overflowing.
        const QRect row(x, kMargin + i * LineHeight(), INT_MAX / 2, LineHeight());
        p.drawText(row, kTextFlags, s);
        widest = std::max(widest, Advance(s));
    }
    // widest_ only ever grows, and the ranges are recomputed only when it does.
    if (widest > widest_) {
        widest_ = widest;
        UpdateRanges();
    }
}
void LinesArea::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateRanges();
}
void LinesArea::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) Reset();
}
// paintEvent reads the bar values itself, so scrolling just repaints the whole viewport.
void LinesArea::scrollContentsBy(int, int) { viewport()->update(); }
void LinesArea::keyPressEvent(QKeyEvent* e) {
    // Home and End go to the line's ends, with Ctrl to the text's.
    QScrollBar* bar = e->modifiers() & Qt::ControlModifier ? verticalScrollBar() : horizontalScrollBar();
    if (e->key() == Qt::Key_Home) bar->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (e->key() == Qt::Key_End) bar->triggerAction(QAbstractSlider::SliderToMaximum);
    else return QAbstractScrollArea::keyPressEvent(e);
    e->accept();
}
int LinesArea::LineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }
// The same flags as drawText are used, so the measured width matches what is drawn.
int LinesArea::Advance(const QString& s) const { return QFontMetrics(font()).boundingRect(QRect(), kTextFlags, s).width(); }
void LinesArea::UpdateRanges() {
    // Only whole rows count here, at least 1, so the last line can be scrolled fully into sight.
    // The horizontal range is the widest line plus both margins minus the viewport's width.
    const int rows = std::max(1, (viewport()->height() - kMargin) / LineHeight());
    const int count = lines_ ? lines_->Count() : 0;
    verticalScrollBar()->setRange(0, std::max(0, count - rows));
    verticalScrollBar()->setPageStep(rows);
    horizontalScrollBar()->setRange(0, std::max(0, widest_ + 2 * kMargin - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

}  // namespace qtvcl
