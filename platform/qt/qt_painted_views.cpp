// Panels, labels, images and group boxes, painted from the component's
// state with the class library's look.
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <array>

#include "platform/qt/qt_render.h"
#include "platform/qt/qt_views.h"

namespace qtvcl {

PaintedWidget::PaintedWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
void PaintedWidget::paintEvent(QPaintEvent*) {
    if (ControlView* v = ControlView::OfWidget(this)) {
        QPainter p(this);
        v->Paint(p);
    }
}
void PaintedWidget::mousePressEvent(QMouseEvent* e) { mouse_.Press(this, e, false); }
void PaintedWidget::mouseDoubleClickEvent(QMouseEvent* e) { mouse_.Press(this, e, true); }
void PaintedWidget::mouseReleaseEvent(QMouseEvent* e) { mouse_.Release(this, e); }

namespace {
// Windows 3D edges: light top and left, dark bottom and right, `width`
// rings inwards; the rectangle shrinks by what was drawn.
void Frame3D(QPainter& p, QRect& r, QColor top, QColor bottom, int width) {
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
        p.fillRect(QRect(l, t, rt - l, 1), top);
        p.fillRect(QRect(l, t, 1, b - t), top);
        p.fillRect(QRect(rt, t, 1, b - t + 1), bottom);
        p.fillRect(QRect(l, b, rt - l + 1, 1), bottom);
        r.adjust(1, 1, -1, -1);
    }
}
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0xA0, 0xA0, 0xA0);

Qt::Alignment HorizontalOf(TAlignment a) {
    switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// What the painted views keep of the component between paints: the
// caption, font and colours, and the state of its own kind each view draws
// (bevels, alignment, transparency, enabled).
// How a caption's "&" draws: as an accelerator mark, or as itself.
int AccelFlag(bool showAccelChar) { return showAccelChar ? Qt::TextShowMnemonic : 0; }

struct Look {
    QString caption;
    AnsiString captionBytes;
    QFont font;
    QColor color, textColor;
    using Shape = std::array<int, 6>;
    Shape shape{-1};
    // Whether anything drawn changed: a property set to the value it had
    // repaints nothing.
    bool From(const TControl& c, const Shape& newShape) {
        bool changed = false;
        if (c.Caption() != captionBytes || caption.isNull()) {
            captionBytes = c.Caption();
            AnsiString t = captionBytes;
            t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
            caption = Utf8(t);
            changed = true;
        }
        auto take = [&](auto& field, const auto& value) {
            if (field == value) return;
            field = value;
            changed = true;
        };
        take(font, FontFor(c.Font()));
        take(color, ToQColor(c.Color()));
        take(textColor, ToQColor(c.Font().Color()));
        take(shape, newShape);
        return changed;
    }
    // The caption in the component's font; greyed when it is disabled.
    void DrawCaption(QPainter& p, const QRect& r, int flags, bool enabled) const {
        p.setFont(font);
        p.setPen(enabled ? textColor : kShadow);
        p.drawText(r, flags, caption);
    }
};


class PanelView : public ControlView {
public:
    PanelView(TPanel& p, QWidget* parent) : ControlView(p, new PaintedWidget(parent), Painted), panel_(p) {
        Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Paint(QPainter& p) override {
        QRect r = Widget()->rect();
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvNone) return;
            bool lowered = cut == bvLowered;
            Frame3D(p, r, lowered ? kShadow : kHighlight, lowered ? kHighlight : kShadow, panel_.BevelWidth());
        };
        bevel(panel_.BevelOuter());
        bevel(panel_.BevelInner());
        p.fillRect(r, look_.color);
        if (look_.caption.isEmpty()) return;
        look_.DrawCaption(p, CaptionLine(r), Qt::AlignTop | HorizontalOf(panel_.Alignment()) | Qt::TextDontClip | LineFlags(),
                          panel_.Enabled());
    }

protected:
    void SyncOwn(unsigned bits) override {
        if ((bits & (chAppearance | chEnabled)) &&
            look_.From(panel_, {panel_.BevelOuter(), panel_.BevelInner(), panel_.BevelWidth(), panel_.Alignment(),
                               panel_.Enabled(), panel_.ShowAccelChar()}))
            Widget()->update();
    }

private:
    // The caption's line, centred in the inside as Qt centres it; where
    // its ink would reach past the inside (a panel scaled less in height
    // than its font), moved as far as there is room to keep it whole.
    QRect CaptionLine(const QRect& inside) {
        const QFontMetricsF exact(look_.font);
        const QFontMetrics fm(look_.font);
        int top = qRound(inside.top() + (inside.height() - exact.height()) / 2 + exact.ascent()) - fm.ascent();
        if (inkOf_ != look_.caption || inkFont_ != look_.font || inkFlags_ != LineFlags()) {
            inkOf_ = look_.caption;
            inkFont_ = look_.font;
            inkFlags_ = LineFlags();
            ink_ = LineInk(look_.font, {look_.caption}, inkFlags_);
        }
        const int above = inside.top() - (top + ink_.first), below = top + ink_.last - (inside.bottom() + 1);
        if (below > 0 && above < 0) top -= std::min(below, -above);
        else if (above > 0 && below < 0) top += std::min(above, -below);
        return QRect(inside.left(), top, inside.width(), fm.height());
    }
    int LineFlags() const {
        return Qt::TextSingleLine | Qt::TextExpandTabs | AccelFlag(panel_.ShowAccelChar());
    }
    QString inkOf_;
    QFont inkFont_;
    int inkFlags_ = 0;
    InkSpan ink_;
    TPanel& panel_;
    Look look_;
};

// A label draws its glyphs whole: where they reach beyond its place (the
// fixed face's descenders below its descent), its widget reaches too, and
// is see-through there. That reach grows with the texts the label shows in
// one font and never shrinks, so a text that changes at every key does not
// move the widget each time.
class LabelView : public ControlView {
public:
    LabelView(TLabel& l, QWidget* parent) : ControlView(l, new PaintedWidget(parent), Painted), label_(l) {}
    void Paint(QPainter& p) override {
        QRect r = OwnRect();
        if (!label_.Transparent()) p.fillRect(r, look_.color);
        if (look_.caption.isEmpty()) return;
        look_.DrawCaption(p, r,
                          Qt::AlignTop | HorizontalOf(label_.Alignment()) | Qt::TextExpandTabs | Qt::TextDontClip |
                              AccelFlag(label_.ShowAccelChar()),
                          label_.Enabled());
    }
    QMargins Overhang() const override { return overhang_; }

protected:
    void SyncOwn(unsigned bits) override {
        if ((bits & (chAppearance | chEnabled)) &&
            look_.From(label_, {label_.Transparent(), label_.Alignment(), label_.Enabled(), label_.ShowAccelChar()})) {
            QMargins overhang = InkOverhang(label_.Font(), look_.caption);
            if (look_.font == reachFont_)
                overhang = QMargins(0, std::max(overhang.top(), overhang_.top()), 0,
                                    std::max(overhang.bottom(), overhang_.bottom()));
            reachFont_ = look_.font;
            if (overhang != overhang_) {
                overhang_ = overhang;
                SyncGeometry();
            }
            Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !label_.Transparent() && overhang_.isNull());
            Widget()->update();
        }
    }

private:
    TLabel& label_;
    Look look_;
    QMargins overhang_;
    QFont reachFont_;
};

class ImageView : public ControlView {
public:
    ImageView(TImage& i, QWidget* parent) : ControlView(i, new PaintedWidget(parent), Painted), image_(i) {}
    void Paint(QPainter& p) override {
        TBitmap* bmp = image_.Picture()->Bitmap();
        if (!bmp) return;
        if (dirty_ || bmp != cachedBitmap_ || bmp->Generation() != cachedGeneration_ || cache_.size() != QSize(bmp->Width(), bmp->Height())) {
            cache_ = RenderBitmap(*bmp);
            cachedBitmap_ = bmp;
            cachedGeneration_ = bmp->Generation();
            dirty_ = false;
        }
        if (cache_.isNull()) return;
        if (image_.Stretch()) p.drawImage(Widget()->rect(), cache_);
        else p.drawImage(0, 0, cache_);
    }

protected:
    void SyncOwn(unsigned bits) override {
        if (bits & chPicture) {
            // Drawing only marks the picture; it is rendered once, at the next paint.
            dirty_ = true;
            // A stretched picture covers the control: what lies below it
            // need not be drawn first.
            const TBitmap* bmp = image_.Picture()->Bitmap();
            Widget()->setAttribute(Qt::WA_OpaquePaintEvent,
                                   image_.Stretch() && bmp && bmp->Width() > 0 && bmp->Height() > 0);
            Widget()->update();
        }
    }

private:
    TImage& image_;
    QImage cache_;
    const TBitmap* cachedBitmap_ = nullptr;
    uint64_t cachedGeneration_ = 0;
    bool dirty_ = true;
};

class GroupBoxView : public ControlView {
public:
    GroupBoxView(TGroupBox& g, QWidget* parent) : ControlView(g, new PaintedWidget(parent), Painted), box_(g) {
        Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Paint(QPainter& p) override {
        QRect r = Widget()->rect();
        p.fillRect(r, look_.color);
        QFontMetrics fm(look_.font);
        int top = fm.height() / 2;
        QRect frame(0, top, r.width() - 1, r.height() - top - 1);
        p.setPen(kHighlight);
        p.drawRect(frame.adjusted(1, 1, 0, 0));
        p.setPen(kShadow);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        if (look_.caption.isEmpty()) return;
        QRect text(8, 0, fm.horizontalAdvance(look_.caption) + 2, fm.height());
        p.fillRect(text, look_.color);
        look_.DrawCaption(p, text, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, box_.Enabled());
    }

protected:
    void SyncOwn(unsigned bits) override {
        if ((bits & (chAppearance | chEnabled)) && look_.From(box_, {box_.Enabled()})) Widget()->update();
    }

private:
    TGroupBox& box_;
    Look look_;
};

// Any other control: a place that paints nothing but still takes clicks.
class PlainView : public ControlView {
public:
    PlainView(TControl& c, QWidget* parent) : ControlView(c, new PaintedWidget(parent), Painted) {}

protected:
    void SyncOwn(unsigned) override {}
};
}  // namespace

std::unique_ptr<ControlView> CreatePaintedView(TControl& c, QWidget* parent) {
    if (auto* p = dynamic_cast<TPanel*>(&c)) return std::make_unique<PanelView>(*p, parent);
    if (auto* l = dynamic_cast<TLabel*>(&c)) return std::make_unique<LabelView>(*l, parent);
    if (auto* i = dynamic_cast<TImage*>(&c)) return std::make_unique<ImageView>(*i, parent);
    if (auto* g = dynamic_cast<TGroupBox*>(&c)) return std::make_unique<GroupBoxView>(*g, parent);
    return std::make_unique<PlainView>(c, parent);
}

}  // namespace qtvcl
