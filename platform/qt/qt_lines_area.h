#pragma once
// The lines of a read-only memo, drawn straight from the component's
// strings and only those in sight: a text of millions of lines shows at
// once, where Qt's editor would first lay out all of it.
#include <QtCore/QString>
#include <QtWidgets/QAbstractScrollArea>

#include "platform/vcl.h"

namespace qtvcl {

class LinesArea : public QAbstractScrollArea {
public:
    explicit LinesArea(QWidget* parent);
    void SetLines(const TStrings* lines) { lines_ = lines; }
    // The lines changed: back to the top; the widest line so far is the
    // longest one.
    void Reset();
    int FirstInSight() const;
    int CountInSight() const;
    // A line as drawn: a huge line only so far as anyone scrolls.
    static QString Drawn(const AnsiString& line);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int, int) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static constexpr int kMargin = 4;  // as Qt's editor leaves around its text
    static constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
    int LineHeight() const;
    int Advance(const QString& s) const;
    void UpdateRanges();
    const TStrings* lines_ = nullptr;
    int widest_ = 0;
};

}  // namespace qtvcl
