// The widgets that show the components. Panels, labels, images and group
// boxes are painted from the component's state; edits, memos, lists and
// buttons are Qt's own widgets kept in step with their component.
#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QBitmap>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/picture_codec.h"
#include "platform/qt/qt_internal.h"
#include "platform/text.h"

namespace qtvcl {

// ---------------------------------------------------------------- helpers
QString Utf8(const AnsiString& cp932) {
    // Pure ASCII reads the same in CP932 and Latin-1, so such text skips the conversion. For
    // example, "OK" has two bytes below 0x80 and goes straight to fromLatin1.
    bool ascii = std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    // Any byte at or above 0x80 sends the whole text through the CP932-to-UTF-8 conversion before
    // Qt decodes it as UTF-8.
    std::string u = Utf8FromCp932(cp932);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}
// The inverse of Utf8: the Qt string becomes UTF-8 bytes, which are then turned into CP932 bytes
// for the component.
AnsiString Cp932(const QString& s) {
    QByteArray u = s.toUtf8();
    return Cp932FromUtf8(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}
QColor ToQColor(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

namespace {
// A function-local static is built on first use, so the flag exists whatever order other statics
// are created or destroyed in. Once set, it is never cleared.
bool& ShutdownFlag() {
    static bool f = false;
    return f;
}
}  // namespace
// View destructors and Sync read this flag to leave the registry and the widgets untouched once
// shutdown has begun.
bool ShuttingDown() { return ShutdownFlag(); }
void SetShuttingDown() { ShutdownFlag() = true; }

// Runs a call into component code and turns every exception into the application's exception
// dialog, so it ends there instead of unwinding through Qt's event dispatch. A library Exception
// is shown as it is, a std::exception with its what() text, and anything else as an Exception with
// an empty message.
void Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::exception& e) {
        Application->ShowException(Exception(e.what()));
    } catch (...) {
        Application->ShowException(Exception(""));
    }
}

// ---------------------------------------------------------------- fonts
namespace {
// The metrics are optional because QFontMetrics has no default constructor; EntryFor fills them as
// soon as the font is complete.
struct FontEntry {
    QFont font;
    std::optional<QFontMetrics> metrics;
};
using FontKey = std::tuple<AnsiString, int, unsigned>;
// Entries are never erased, and std::map nodes stay put when others are inserted. So the
// references EntryFor and FontFor hand out stay valid for the life of the program.
std::map<FontKey, FontEntry>& FontCache() {
    static std::map<FontKey, FontEntry> cache;
    return cache;
}
const char* const kJapaneseFace = "VL Gothic";
const char* const kSansFace = "DejaVu Sans";

// Picks a Qt family for a component face name. The layer's Japanese fixed name, or any name
// containing the J() text, gets the Japanese face. Three Windows UI names get the sans face. Any
// other name is passed through, converted to a QString.
QString FamilyFor(const AnsiString& name) {
    if (name == JapaneseFixedFontName() || name.find(J("ゴシック")) != AnsiString::npos) return kJapaneseFace;
    if (name == "Tahoma" || name == "MS Sans Serif" || name == "MS UI Gothic") return kSansFace;
    return Utf8(name);
}

// On a miss, builds the QFont from the component font. A negative height is a pixel size: Height
// -12 becomes setPixelSize(12). A positive height is in points: Height 9 becomes 9 pt. Zero keeps
// Qt's default size.
FontEntry& EntryFor(const TFont& f) {
    FontKey key{f.Name(), f.Height(), f.Style()};
    auto& cache = FontCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont q(FamilyFor(f.Name()));
    if (f.Height() < 0) q.setPixelSize(-f.Height());
    else if (f.Height() > 0) q.setPointSize(f.Height());
    q.setBold(f.Style() & fsBold);
    q.setItalic(f.Style() & fsItalic);
    q.setUnderline(f.Style() & fsUnderline);
    q.setStrikeOut(f.Style() & fsStrikeOut);
    // Half-width characters must stay exactly half as wide as full-width ones.
    q.setKerning(false);
    // Inserts a default entry, then fills it. The metrics are made from the finished font, so
    // kerning and style are already part of them.
    FontEntry& e = cache[key];
    e.font = q;
    e.metrics.emplace(q);
    return e;
}

// Rebuilds the line text[from, to) as shown. Each CR is dropped, so a "\r\n" line measures like a
// "\n" one, and "&&" collapses to one '&'. For example, "A&&B\r" becomes "A&B". A single '&' is
// kept and is counted in the width.
QString LineOf(const AnsiString& text, size_t from, size_t to) {
    AnsiString part;
    part.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        if (text[i] == '\r') continue;
        if (text[i] == '&' && i + 1 < to && text[i + 1] == '&') ++i;
        part.push_back(text[i]);
    }
    return Utf8(part);
}
}  // namespace

// Returns a reference into the font cache that lasts for the program's life; callers may hold it.
const QFont& FontFor(const TFont& f) { return EntryFor(f).font; }

// Registers Qt font substitutions so that Qt widgets asking for these Windows names, including
// both spellings of each Japanese name in the list, resolve to installed faces. FamilyFor covers
// the fonts built in this file; these substitutions cover names Qt resolves on its own.
void SetFontSubstitutes() {
    const char* japanese[] = {"ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐゴシック", "MS PGothic", "ＭＳ 明朝", "MS Mincho"};
    for (const char* n : japanese) QFont::insertSubstitution(QString::fromUtf8(n), kJapaneseFace);
    QFont::insertSubstitution("Tahoma", kSansFace);
    QFont::insertSubstitution("MS Sans Serif", kSansFace);
}

// A text with n newlines counts as n+1 lines, so empty text is one line of width 0. The height is
// one line's height plus lineSpacing for each further line. For example, "ab\ncd" with height 16
// and spacing 17 gives 16 + 17 = 33.
TextExtent Measure(const TFont& f, const AnsiString& text) {
    const QFontMetrics& fm = *EntryFor(f).metrics;
    int lines = 0, widest = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        size_t end = nl == AnsiString::npos ? text.size() : nl;
        ++lines;
        // An empty line adds no width but still counts in the height.
        if (end > start) widest = std::max(widest, fm.horizontalAdvance(LineOf(text, start, end)));
        if (nl == AnsiString::npos) break;
        start = nl + 1;
    }
    return TextExtent{widest, fm.height() + (lines - 1) * fm.lineSpacing()};
}

// ---------------------------------------------------------------- bitmaps
QImage RenderBitmap(const TBitmap& bmp) {
    // A bitmap of zero or negative size yields a null QImage; ImageView checks isNull before
    // drawing.
    if (bmp.Width() <= 0 || bmp.Height() <= 0) return QImage();
    QImage img(bmp.Width(), bmp.Height(), QImage::Format_RGB32);
    img.fill(Qt::white);  // a new bitmap is white, as in the class library
    QPainter p(&img);
    // Ops are drawn in the order they were recorded, so a later op covers an earlier one.
    for (const DrawOp& op : bmp.Ops()) {
        const TRect& r = op.rect;
        // The width is Right-Left, so Right and Bottom lie just outside the box. For example, Left
        // 2 and Right 10 give width 8, covering columns 2 to 9.
        QRect box(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        switch (op.kind) {
        case DrawOp::Fill:
            // isValid is false for zero or negative width or height, so an empty or inverted rect
            // draws nothing.
            if (box.isValid()) p.fillRect(box, ToQColor(op.color));
            break;
        case DrawOp::Text: {
            const FontEntry& fe = EntryFor(op.font);
            QString s = Utf8(op.text);
            // The text background covers the text's advance and one line's height from r's
            // top-left, not the op's rect. clNone leaves the background as it is.
            if (op.background != clNone)
                p.fillRect(QRect(r.Left, r.Top, fe.metrics->horizontalAdvance(s), fe.metrics->height()),
                           ToQColor(op.background));
            p.setFont(fe.font);
            p.setPen(ToQColor(op.color));
            // drawText takes a baseline; adding the ascent puts the top of the line at r.Top.
            p.drawText(r.Left, r.Top + fe.metrics->ascent(), s);
            break;
        }
        // A frame is four filled bands w pixels thick inside the box, not a pen stroke, so it
        // grows inwards and stays within the rect. For example, a 10x10 box at 0,0 with w 2 fills
        // rows 0-1 and 8-9 (bottom() is 9, and 9-2+1 = 8) and columns 0-1 and 8-9.
        case DrawOp::Frame: {
            if (!box.isValid()) break;
            int w = std::max(1, op.penWidth);
            QColor c = ToQColor(op.color);
            p.fillRect(QRect(box.left(), box.top(), box.width(), w), c);
            p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), c);
            p.fillRect(QRect(box.left(), box.top(), w, box.height()), c);
            p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), c);
            break;
        }
        case DrawOp::Line:
            // The pen is at least one pixel wide, and the line runs to Right, Bottom as given,
            // with no one-pixel shrink.
            p.setPen(QPen(ToQColor(op.color), std::max(1, op.penWidth)));
            p.drawLine(r.Left, r.Top, r.Right, r.Bottom);
            break;
        case DrawOp::Ellipse:
            if (!box.isValid()) break;
            p.setPen(QPen(ToQColor(op.color), std::max(1, op.penWidth)));
            p.setBrush(Qt::NoBrush);
            // The rect is one pixel smaller on the right and bottom because the painter's outline
            // reaches one pixel past a QRect's right and bottom edges. This keeps the ellipse
            // inside the box's pixels.
            p.drawEllipse(box.adjusted(0, 0, -1, -1));
            break;
        case DrawOp::FillEllipse:
            if (!box.isValid()) break;
            p.setPen(Qt::NoPen);
            p.setBrush(ToQColor(op.color));
            p.drawEllipse(box.adjusted(0, 0, -1, -1));
            // Leaves the painter with no brush, the state Ellipse also sets before drawing an
            // outline.
            p.setBrush(Qt::NoBrush);
            break;
        case DrawOp::Image:
            // An image is drawn only if it has a positive size, a valid box, and at least
            // Width*Height pixels. The product is taken in size_t so large sizes don't overflow
            // int. For example, 4x3 needs 12 entries.
            if (op.image && op.image->Width > 0 && op.image->Height > 0 && box.isValid() &&
                op.image->Pixels.size() >= static_cast<size_t>(op.image->Width) * static_cast<size_t>(op.image->Height)) {
                // This QImage constructor wraps the pixel buffer without copying it; each row is
                // Width*4 bytes. It lives only for the drawImage call, which scales it to the box.
                QImage src(reinterpret_cast<const uchar*>(op.image->Pixels.data()), op.image->Width, op.image->Height,
                           op.image->Width * 4, QImage::Format_RGB32);
                p.drawImage(box, src);
            }
            break;
        }
    }
    return img;
}

// ---------------------------------------------------------------- registry
namespace {
// Maps a widget's address to the view that made it, so Qt event handlers can find their component
// from `this`.
QHash<const QWidget*, ControlView*>& Registry() {
    static QHash<const QWidget*, ControlView*> r;
    return r;
}
}  // namespace

// Looks up the view registered for this widget address. An entry whose view now holds a different
// widget yields null, not a stale view.
ControlView* ControlView::OfWidget(const QWidget* w) {
    auto it = Registry().constFind(w);
    if (it == Registry().constEnd()) return nullptr;
    // A widget Qt deleted may have left its address to a new one.
    return it.value()->Widget() == w ? it.value() : nullptr;
}
// A widget with no view of its own, such as an inner part of a Qt widget, resolves to the nearest
// ancestor that has one.
ControlView* ControlView::NearestOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (ControlView* v = OfWidget(w)) return v;
    return nullptr;
}
// A control's view is stored as an IControlView. The cast yields null for a PendingView or a
// control with no view.
ControlView* ControlView::OfControl(const TControl& c) { return dynamic_cast<ControlView*>(c.View()); }
QWidget* WidgetOf(const TControl& c) {
    ControlView* v = ControlView::OfControl(c);
    return v ? v->Widget() : nullptr;
}

// Registers the widget. QHash::insert replaces an older entry for the same address.
ControlView::ControlView(TControl& control, QWidget* widget, Kind kind)
    : control_(control), widget_(widget), kind_(kind) {
    Registry().insert(widget, this);
}

// Clears the shared alive flag first, so every lambda holding it becomes a no-op. The registry
// entry is erased only if it still points to this view, since a newer view may have taken the
// address.
ControlView::~ControlView() {
    *alive_ = false;
    if (ShuttingDown()) return;
    auto it = Registry().find(widget_.data());
    if (it != Registry().end() && it.value() == this) Registry().erase(it);
    if (QWidget* w = widget_.data()) {
        // Later, not now: we may be inside one of this widget's own events.
        w->hide();
        w->deleteLater();
    }
}

// The bits choose which component state is copied to the widget. The shared parts are handled here
// and the rest by each kind's SyncOwn. A form's visibility is left to FormView's own SyncShown,
// and forms skip focus.
void ControlView::Sync(unsigned bits) {
    QWidget* w = widget_.data();
    if (!w || ShuttingDown()) return;
    if (bits & chGeometry) SyncGeometry();
    if ((bits & chVisible) && kind_ != Form) w->setVisible(control_.Visible());
    // WA_Disabled is true while the widget is disabled, so it equals Enabled() only when the two
    // disagree. Only then is setEnabled called. For example, an enabled control with a disabled
    // widget (both true) gets enabled.
    if ((bits & chEnabled) && w->testAttribute(Qt::WA_Disabled) == control_.Enabled()) w->setEnabled(control_.Enabled());
    if (bits & chAppearance) SyncHint();
    // Only text editors and NativeFocus widgets take focus from the component. Otherwise, or when
    // the control isn't focused, a widget holding its window's focus gives it up.
    if ((bits & chFocus) && kind_ != Form) {
        bool mine = w->window()->focusWidget() == w;
        if (control_.Focused() && (kind_ == TextEditor || kind_ == NativeFocus)) {
            if (!mine) w->setFocus(Qt::OtherFocusReason);
        } else if (mine) {
            w->clearFocus();
        }
    }
    SyncOwn(bits);
}

// An aligned control makes its parent lay out all aligned siblings, since one size moves the
// others. Any other control takes its own rect, with negative sizes as 0. Then the control's own
// aligned children are laid out.
void ControlView::SyncGeometry() {
    QWidget* w = widget_.data();
    if (control_.Align() != alNone && control_.Parent()) LayoutAligned(*control_.Parent());
    else w->setGeometry(control_.Left(), control_.Top(), std::max(0, control_.Width()), std::max(0, control_.Height()));
    LayoutAligned(control_);
}

// When the hint has no '|', find returns npos and substr keeps the whole hint. For example,
// "Save|Saves the file" gives "Save". The tooltip is set only when the text changed.
void ControlView::SyncHint() {
    const AnsiString& h = control_.Hint();
    // The part before '|' is the short hint that a tooltip shows.
    QString text = h.empty() ? QString() : Utf8(h.substr(0, h.find('|')));
    if (text != hint_) {
        hint_ = text;
        widget_->setToolTip(text);
    }
}

// Moves the widget under a new parent and raises it above its siblings. It then resyncs
// everything, since geometry is relative to the parent.
void ControlView::Reparent(QWidget* parent) {
    QWidget* w = widget_.data();
    if (!w || w->parentWidget() == parent) return;
    w->setParent(parent);
    w->raise();
    SyncAll();
}

namespace {
// Only panels have an inset. The outer and inner bevels each add BevelWidth when present; for
// example, both present with width 2 gives 4.
int BevelInset(const TControl& c) {
    const auto* p = dynamic_cast<const TPanel*>(&c);
    if (!p) return 0;
    return (p->BevelOuter() != bvNone ? p->BevelWidth() : 0) + (p->BevelInner() != bvNone ? p->BevelWidth() : 0);
}
}  // namespace

// Returns early if no child is aligned or the parent has no widget. The rest of the parent's area
// is handed out in the fixed order top, bottom, left, right, client. Each pass takes strips in
// Controls() order and shrinks what remains. Hidden or unrealized children take no space.
void LayoutAligned(TControl& parent) {
    bool any = false;
    for (TControl* c : parent.Controls()) any = any || c->Align() != alNone;
    if (!any || !WidgetOf(parent)) return;
    int inset = BevelInset(parent);
    // Uses the parent widget's own coordinates, inset by the bevel. For example, a 100x50 panel
    // with inset 2 gives (2, 2, 96, 46).
    QRect r(inset, inset, std::max(0, parent.Width() - 2 * inset), std::max(0, parent.Height() - 2 * inset));
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : parent.Controls()) {
            QWidget* w = WidgetOf(*c);
            if (c->Align() != pass || !c->Visible() || !w) continue;
            QRect g;
            switch (pass) {
            // A top strip is the child's height tall. With top 2 and height 20, the child covers
            // rows 2-21 and the rest starts at 22.
            case alTop: g = QRect(r.left(), r.top(), r.width(), c->Height()); r.setTop(r.top() + c->Height()); break;
            // QRect's bottom() is top+height-1, hence the +1. With (2, 2, 96, 46), bottom() is 47,
            // so a child of height 10 goes at y 38 (rows 38-47) and the rest ends at 37.
            case alBottom: g = QRect(r.left(), r.bottom() + 1 - c->Height(), r.width(), c->Height()); r.setBottom(r.bottom() - c->Height()); break;
            case alLeft: g = QRect(r.left(), r.top(), c->Width(), r.height()); r.setLeft(r.left() + c->Width()); break;
            case alRight: g = QRect(r.right() + 1 - c->Width(), r.top(), c->Width(), r.height()); r.setRight(r.right() - c->Width()); break;
            // alClient gets whatever is left; several client children each get the same rect.
            default: g = r; break;
            }
            // Once earlier strips have used up the space, the rest can be inverted. normalized
            // keeps the width and height non-negative.
            w->setGeometry(g.normalized());
        }
    }
}

// ---------------------------------------------------------------- deferred
namespace {
// scheduled is true while a flush is posted, so at most one posted flush is pending at a time.
struct DeferredWork {
    std::vector<std::function<void()>> queue;
    bool scheduled = false;
};
DeferredWork& DW() {
    static DeferredWork d;
    return d;
}
// Work for when the current event is over (or when someone needs the
// widgets up to date now: FlushDeferred).
void Defer(std::function<void()> f) {
    DW().queue.push_back(std::move(f));
    if (DW().scheduled) return;
    DW().scheduled = true;
    // A queued invocation on the application object runs from the event loop after the current
    // event returns.
    QMetaObject::invokeMethod(qApp, [] { FlushDeferred(); }, Qt::QueuedConnection);
}
}  // namespace

// scheduled is cleared first, so work deferred during the flush posts a new flush, although the
// while loop already runs it here. Swapping the queue out lets callbacks add work without
// disturbing the loop over q.
void FlushDeferred() {
    DW().scheduled = false;
    while (!DW().queue.empty()) {
        std::vector<std::function<void()>> q;
        q.swap(DW().queue);
        for (auto& f : q) f();
    }
}

// ---------------------------------------------------------------- mouse
namespace {
// On a release, Qt's buttons() no longer includes the released button. Adding e->button() reports
// it, so MouseUp still carries, say, ssLeft.
TShiftState MouseShift(const QMouseEvent* e) {
    TShiftState s = 0;
    Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    Qt::MouseButtons b = e->buttons() | e->button();
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
// Buttons other than left, right and middle return false, and their events are ignored.
bool ButtonOf(const QMouseEvent* e, TMouseButton& b) {
    switch (e->button()) {
    case Qt::LeftButton: b = mbLeft; return true;
    case Qt::RightButton: b = mbRight; return true;
    case Qt::MiddleButton: b = mbMiddle; return true;
    default: return false;
    }
}

// Press, double-click and release in the class library's order: a click
// is the release of a press inside the control; a double-click runs
// DblClick before its MouseDown and its release is no second click.
struct MouseRelay {
    // pressed means a left press was seen here since the last release. doubled means that press
    // was a double-click.
    bool pressed = false, doubled = false;

    void Press(QWidget* w, QMouseEvent* e, bool dbl) {
        ControlView* v = ControlView::OfWidget(w);
        TMouseButton b;
        if (!v || !ButtonOf(e, b)) return;
        // The second press of a double-click: the double-click event stands for it.
        if (!dbl && (e->flags() & Qt::MouseEventCreatedDoubleClick)) return;
        // The flag is taken before calling the component, because DblClick may destroy the control
        // and this view; the code then stops before MouseDown.
        auto alive = v->Alive();
        TControl& c = v->Control();
        TShiftState s = MouseShift(e);
        QPoint pos = e->position().toPoint();
        if (b == mbLeft) {
            pressed = true;
            doubled = dbl;
            if (dbl) {
                Guard([&] { c.DblClick(); });
                if (!*alive) return;
                s |= ssDouble;
            }
        }
        Guard([&] { c.MouseDown(b, s, pos.x(), pos.y()); });
    }
    void Release(QWidget* w, QMouseEvent* e) {
        ControlView* v = ControlView::OfWidget(w);
        TMouseButton b;
        if (!v || !ButtonOf(e, b)) return;
        auto alive = v->Alive();
        TControl& c = v->Control();
        QPoint pos = e->position().toPoint();
        if (b == mbLeft) {
            // A Click needs a left press on this widget that was not a double-click, released
            // inside the widget. Pressing, dragging out and releasing outside gives no Click, but
            // MouseUp is still sent.
            bool click = pressed && !doubled && w->rect().contains(pos);
            pressed = doubled = false;
            if (click) {
                Guard([&] { c.Click(); });
                if (!*alive) return;
            }
        }
        // MouseUp goes out for every mapped button; its coordinates may lie outside the widget.
        Guard([&] { c.MouseUp(b, MouseShift(e), pos.x(), pos.y()); });
    }
};

class PaintedWidget : public QWidget {
public:
    // No focus, so clicks on painted views don't take keyboard focus from editors.
    explicit PaintedWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

protected:
    // A widget with no registered view paints nothing.
    void paintEvent(QPaintEvent*) override {
        if (ControlView* v = ControlView::OfWidget(this)) {
            QPainter p(this);
            v->Paint(p);
        }
    }
    void mousePressEvent(QMouseEvent* e) override { mouse_.Press(this, e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse_.Press(this, e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse_.Release(this, e); }

private:
    MouseRelay mouse_;
};

// Windows 3D edges: light top and left, dark bottom and right, `width`
// rings inwards; the rectangle shrinks by what was drawn.
void Frame3D(QPainter& p, QRect& r, QColor top, QColor bottom, int width) {
    // The loop stops early once the rect collapses. The top row stops one short of the right
    // column and the left column one short of the bottom row, so the bottom colour takes those
    // corners. For example, for x 0-9, the top row covers columns 0-8 and the right column all
    // rows.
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

// Any alignment other than right or centre is drawn left-aligned.
Qt::Alignment HorizontalOf(TAlignment a) {
    switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// What the painted views keep of the component between paints.
struct Look {
    QString caption;
    AnsiString captionBytes;
    QFont font;
    QColor color, textColor;
    // The caption is converted again only when its bytes change, or on the first call while
    // caption is still null. Dropping CRs makes "\r\n" break once. The font and colours are
    // re-read on every call.
    void From(const TControl& c) {
        if (c.Caption() != captionBytes || caption.isNull()) {
            captionBytes = c.Caption();
            AnsiString t = captionBytes;
            t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
            caption = Utf8(t);
        }
        font = FontFor(c.Font());
        color = ToQColor(c.Color());
        textColor = ToQColor(c.Font().Color());
    }
};

// ---------------------------------------------------------------- painted views
class PanelView : public ControlView {
public:
    // Opaque painting is declared because Paint covers the whole rect on every call.
    PanelView(TPanel& p, QWidget* parent) : ControlView(p, new PaintedWidget(parent), Painted), panel_(p) {
        Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Paint(QPainter& p) override {
        QRect r = Widget()->rect();
        // Raised uses light top-left and dark bottom-right; lowered swaps them. Outer rings are
        // drawn first and inner ones inside them, each shrinking r, so the fill covers only the
        // inside.
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvNone) return;
            bool lowered = cut == bvLowered;
            Frame3D(p, r, lowered ? kShadow : kHighlight, lowered ? kHighlight : kShadow, panel_.BevelWidth());
        };
        bevel(panel_.BevelOuter());
        bevel(panel_.BevelInner());
        p.fillRect(r, look_.color);
        if (look_.caption.isEmpty()) return;
        p.setFont(look_.font);
        // Disabled text is drawn in the shadow grey.
        p.setPen(panel_.Enabled() ? look_.textColor : kShadow);
        // With TextShowMnemonic, a single '&' underlines the next character rather than showing.
        // TextDontClip lets text run past the bevel.
        p.drawText(r, Qt::AlignVCenter | HorizontalOf(panel_.Alignment()) | Qt::TextShowMnemonic | Qt::TextSingleLine |
                          Qt::TextDontClip | Qt::TextExpandTabs,
                   look_.caption);
    }

protected:
    // Paint reads only look_, so a change shows once SyncOwn has copied it and asked for a
    // repaint.
    void SyncOwn(unsigned bits) override {
        if (bits & (chAppearance | chEnabled)) {
            look_.From(panel_);
            Widget()->update();
        }
    }

private:
    TPanel& panel_;
    Look look_;
};

class LabelView : public ControlView {
public:
    LabelView(TLabel& l, QWidget* parent) : ControlView(l, new PaintedWidget(parent), Painted), label_(l) {}
    void Paint(QPainter& p) override {
        QRect r = Widget()->rect();
        // A transparent label leaves its background unpainted; SyncOwn clears the opaque flag so
        // Qt draws the parent behind it.
        if (!label_.Transparent()) p.fillRect(r, look_.color);
        if (look_.caption.isEmpty()) return;
        p.setFont(look_.font);
        p.setPen(label_.Enabled() ? look_.textColor : kShadow);
        // Without TextSingleLine, newlines start new lines from the top.
        p.drawText(r, Qt::AlignTop | HorizontalOf(label_.Alignment()) | Qt::TextShowMnemonic | Qt::TextExpandTabs |
                          Qt::TextDontClip,
                   look_.caption);
    }

protected:
    void SyncOwn(unsigned bits) override {
        if (bits & (chAppearance | chEnabled)) {
            look_.From(label_);
            Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !label_.Transparent());
            Widget()->update();
        }
    }

private:
    TLabel& label_;
    Look look_;
};

class ImageView : public ControlView {
public:
    ImageView(TImage& i, QWidget* parent) : ControlView(i, new PaintedWidget(parent), Painted), image_(i) {}
    // The bitmap is rendered again when marked dirty, when it is another object, when its
    // generation changed, or when the cache size differs. For example, a bitmap grown from 10x10
    // to 20x10 is rendered again. With no bitmap, nothing is drawn.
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
        // Stretch scales to the widget; otherwise the image is drawn at its own size from the
        // top-left and clipped.
        if (image_.Stretch()) p.drawImage(Widget()->rect(), cache_);
        else p.drawImage(0, 0, cache_);
    }

protected:
    void SyncOwn(unsigned bits) override {
        if (bits & chPicture) {
            // Drawing only marks the picture; it is rendered once, at the next paint.
            dirty_ = true;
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
    // The frame starts half a font height down, so the caption sits on its top line; for example,
    // height 16 gives top 8. A highlight rect offset one pixel right and down under a shadow rect
    // gives an etched line.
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
        // The caption box starts at x 8, two pixels wider than the text. It is filled with the
        // background colour so the frame line doesn't cross the text.
        QRect text(8, 0, fm.horizontalAdvance(look_.caption) + 2, fm.height());
        p.fillRect(text, look_.color);
        p.setFont(look_.font);
        p.setPen(box_.Enabled() ? look_.textColor : kShadow);
        p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, look_.caption);
    }

protected:
    void SyncOwn(unsigned bits) override {
        if (bits & (chAppearance | chEnabled)) {
            look_.From(box_);
            Widget()->update();
        }
    }

private:
    TGroupBox& box_;
    Look look_;
};

// Any other control: a place that paints nothing but still takes clicks.
class PlainView : public ControlView {
public:
    // SyncOwn has nothing to copy, since the widget paints nothing.
    PlainView(TControl& c, QWidget* parent) : ControlView(c, new PaintedWidget(parent), Painted) {}

protected:
    void SyncOwn(unsigned) override {}
};

// ---------------------------------------------------------------- native views
void ApplyFont(QWidget* w, const TControl& c) {
    // Set only on a change, so an unchanged font causes no relayout.
    const QFont& f = FontFor(c.Font());
    if (w->font() != f) w->setFont(f);
}
// The palette is set only if either colour differs from the widget's current one.
void ApplyColors(QWidget* w, const TControl& c, QPalette::ColorRole bg, QPalette::ColorRole fg) {
    QColor b = ToQColor(c.Color()), t = ToQColor(c.Font().Color());
    QPalette pal = w->palette();
    if (pal.color(bg) == b && pal.color(fg) == t) return;
    pal.setColor(bg, b);
    pal.setColor(fg, t);
    w->setPalette(pal);
}

class ButtonView : public ControlView {
public:
    // autoDefault off, so Qt doesn't make the button the dialog default while it has focus.
    ButtonView(TControl& c, QWidget* parent) : ControlView(c, new QPushButton(parent), NativeFocus) {
        auto* b = static_cast<QPushButton*>(Widget());
        b->setAutoDefault(false);
        // The connection's context is the button, so it ends with the widget. The alive flag makes
        // a click after the view is gone do nothing.
        QObject::connect(b, &QPushButton::clicked, b, [this, alive = Alive()] {
            if (*alive) Guard([&] { Control().Click(); });
        });
    }

protected:
    void SyncOwn(unsigned bits) override {
        if (bits & chAppearance) {
            auto* b = static_cast<QPushButton*>(Widget());
            QString t = Utf8(Control().Caption());
            if (b->text() != t) b->setText(t);
            ApplyFont(b, Control());
        }
    }
};

class SpeedButtonView : public ControlView {
public:
    SpeedButtonView(TSpeedButton& s, QWidget* parent)
        : ControlView(s, new QToolButton(parent), NativeNoFocus), button_(s) {
        auto* b = static_cast<QToolButton*>(Widget());
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, b, [this, alive = Alive()] {
            if (*alive) Guard([&] { Control().Click(); });
        });
    }

protected:
    void SyncOwn(unsigned bits) override {
        auto* b = static_cast<QToolButton*>(Widget());
        if (bits & chAppearance) {
            QString t = Utf8(button_.Caption());
            if (b->text() != t) b->setText(t);
            b->setAutoRaise(button_.Flat());
            ApplyFont(b, button_);
        }
        if (bits & (chPicture | chAppearance)) {
            TBitmap* g = button_.Glyph();
            // A glyph counts only with a positive size and at least one recorded op. It is
            // rendered again only when its generation differs from the last one rendered; all-ones
            // means none was rendered.
            bool hasGlyph = g->Width() > 0 && g->Height() > 0 && !g->Ops().empty();
            if (hasGlyph && g->Generation() != glyphGeneration_) {
                glyphGeneration_ = g->Generation();
                QImage img = RenderBitmap(*g);
                QPixmap pm = QPixmap::fromImage(img);
                // The bottom-left pixel marks the glyph's transparent colour.
                pm.setMask(pm.createMaskFromColor(img.pixelColor(0, img.height() - 1)));
                b->setIcon(QIcon(pm));
                b->setIconSize(img.size());
            } else if (!hasGlyph && !b->icon().isNull()) {
                b->setIcon(QIcon());
                glyphGeneration_ = ~uint64_t{0};
            }
            bool hasText = !button_.Caption().empty();
            // Glyph and caption show text beside the icon, a glyph alone shows only the icon, and
            // otherwise only text shows.
            b->setToolButtonStyle(hasGlyph && hasText ? Qt::ToolButtonTextBesideIcon
                                  : hasGlyph          ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextOnly);
        }
    }

private:
    TSpeedButton& button_;
    uint64_t glyphGeneration_ = ~uint64_t{0};
};

template <class Box, class Component>
class CheckView : public ControlView {
public:
    // Box is the Qt widget, Component the component class. Auto-fill paints the Window colour that
    // ApplyColors sets.
    CheckView(Component& c, QWidget* parent) : ControlView(c, new Box(parent), NativeFocus), check_(c) {
        auto* b = static_cast<Box*>(Widget());
        b->setAutoFillBackground(true);
        if constexpr (std::is_same_v<Box, QRadioButton>) b->setAutoExclusive(false);  // the component groups them
        QObject::connect(b, &QAbstractButton::clicked, b, [this, alive = Alive()] {
            if (!*alive) return;
            // The component toggles itself; the box then shows what it decided.
            Guard([&] { check_.Click(); });
            // Qt already flipped the box on its own; SyncChecked makes it match the component's
            // decision.
            if (*alive) SyncChecked();
        });
    }

protected:
    void SyncOwn(unsigned bits) override {
        auto* b = static_cast<Box*>(Widget());
        if (bits & chAppearance) {
            QString t = Utf8(check_.Caption());
            if (b->text() != t) b->setText(t);
            ApplyFont(b, check_);
            ApplyColors(b, check_, QPalette::Window, QPalette::WindowText);
        }
        if (bits & chChecked) SyncChecked();
    }
    void SyncChecked() {
        auto* b = static_cast<Box*>(Widget());
        if (b && b->isChecked() != check_.Checked()) {
            // Blocking signals keeps setChecked from emitting toggled while it mirrors the
            // component.
            QSignalBlocker block(b);
            b->setChecked(check_.Checked());
        }
    }

private:
    Component& check_;
};

class EditView : public ControlView {
public:
    // textEdited fires only for user edits, not for setText, so programmatic text never reaches
    // UserEdited.
    EditView(TEdit& e, QWidget* parent) : ControlView(e, new QLineEdit(parent), TextEditor), edit_(e) {
        auto* le = static_cast<QLineEdit*>(Widget());
        QObject::connect(le, &QLineEdit::textEdited, le, [this, alive = Alive()](const QString& s) {
            if (*alive) UserEdited(s, alive);
        });
    }
    // edits_ counts calls to UserEdited. If inserting didn't already pass through it, the new text
    // is handed to the component here.
    void InsertTyped(const QString& s) override {
        auto* le = static_cast<QLineEdit*>(Widget());
        if (!le || edit_.ReadOnly()) return;
        unsigned before = edits_;
        auto alive = Alive();
        le->insert(s);
        if (*alive && edits_ == before) UserEdited(le->text(), alive);
    }

protected:
    void SyncOwn(unsigned bits) override {
        auto* le = static_cast<QLineEdit*>(Widget());
        if (bits & chText) {
            le->setReadOnly(edit_.ReadOnly());
            SyncText();
        }
        if (bits & chAppearance) {
            le->setFrame(!edit_.BorderNone());
            ApplyFont(le, edit_);
            ApplyColors(le, edit_, QPalette::Base, QPalette::Text);
        }
    }

private:
    void UserEdited(const QString& s, const std::shared_ptr<bool>& alive) {
        if (syncing_) return;
        ++edits_;
        // The component may refuse part of it (MaxLength counts CP932 bytes).
        Guard([&] { edit_.TextEdited(Cp932(s)); });
        // The widget is then brought to the text the component kept. If that differs from what was
        // typed, SyncText replaces it.
        if (*alive) SyncText();
    }
    void SyncText() {
        auto* le = static_cast<QLineEdit*>(Widget());
        QString want = Utf8(edit_.Text());
        if (le->text() == want) return;
        syncing_ = true;
        le->setText(want);
        le->setCursorPosition(static_cast<int>(want.size()));
        syncing_ = false;
    }
    TEdit& edit_;
    unsigned edits_ = 0;
};

class MemoView : public ControlView {
public:
    // textChanged also fires for setPlainText, hence the syncing_ check. Tab moves focus instead
    // of inserting a tab.
    MemoView(TMemo& m, QWidget* parent) : ControlView(m, new QPlainTextEdit(parent), TextEditor), memo_(m) {
        auto* pe = static_cast<QPlainTextEdit*>(Widget());
        pe->setTabChangesFocus(true);
        QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [this, alive = Alive()] {
            if (*alive && !syncing_) UserEdited(alive);
        });
    }
    // Returns true when the memo doesn't want Return keys.
    bool BlocksReturn() const override { return !memo_.WantReturns(); }
    void InsertTyped(const QString& s) override {
        if (memo_.ReadOnly()) return;
        static_cast<QPlainTextEdit*>(Widget())->insertPlainText(s);
    }

protected:
    void SyncOwn(unsigned bits) override {
        auto* pe = static_cast<QPlainTextEdit*>(Widget());
        if (bits & chText) {
            pe->setReadOnly(memo_.ReadOnly());
            ScheduleText();
        }
        if (bits & chAppearance) {
            pe->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            TScrollStyle s = memo_.ScrollBars();
            pe->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            pe->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            pe->setFrameShape(memo_.BorderNone() ? QFrame::NoFrame : QFrame::StyledPanel);
            ApplyFont(pe, memo_);
            ApplyColors(pe, memo_, QPalette::Base, QPalette::Text);
        }
    }

private:
    // The component holds CRLF lines and the widget LF ones; for example, "a\r\nb" becomes "a\nb".
    // UserEdited converts back.
    static QString WidgetForm(const AnsiString& crlf) { return Utf8(crlf).replace(QLatin1String("\r\n"), QLatin1String("\n")); }
    void UserEdited(const std::shared_ptr<bool>& alive) {
        QString t = static_cast<QPlainTextEdit*>(Widget())->toPlainText();
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        Guard([&] { memo_.TextEdited(Cp932(t)); });
        if (*alive) {
            // After a user edit, ApplyText puts the cursor at the end; text set by the program
            // puts it at the start.
            fromUser_ = true;
            ScheduleText();
        }
    }
    // Lines may be added one by one: the widget takes the text once, when
    // the event that changed it is over.
    void ScheduleText() {
        // pending_ keeps at most one deferred ApplyText, so many lines added in one event cost a
        // single setPlainText.
        if (pending_) return;
        pending_ = true;
        Defer([this, alive = Alive()] {
            if (!*alive) return;
            pending_ = false;
            ApplyText();
        });
    }
    void ApplyText() {
        auto* pe = static_cast<QPlainTextEdit*>(Widget());
        bool user = fromUser_;
        fromUser_ = false;
        QString want = WidgetForm(memo_.Text());
        // Text the component accepted unchanged leaves the widget and its cursor alone.
        if (pe->toPlainText() == want) return;
        syncing_ = true;
        pe->setPlainText(want);
        pe->moveCursor(user ? QTextCursor::End : QTextCursor::Start);
        syncing_ = false;
    }
    TMemo& memo_;
    bool pending_ = false, fromUser_ = false;
};

class ListModel : public QAbstractListModel {
public:
    // rows_ is a snapshot updated only by Reset, while data reads the strings live from the list.
    ListModel(const TListBox* list, QObject* parent) : QAbstractListModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        // The strings may have changed since the last reset: check the row.
        if (role != Qt::DisplayRole || !list_ || !index.isValid() || index.row() >= list_->Items()->Count()) return {};
        return Utf8(list_->Items()->Strings(index.row()));
    }
    // A full reset: views drop their rows and read rowCount afresh.
    void Reset() {
        beginResetModel();
        rows_ = list_ ? list_->Items()->Count() : 0;
        endResetModel();
    }
    // After the view is destroyed, the model, which is owned by the widget, stops reading the
    // list.
    void Detach() { list_ = nullptr; }

private:
    const TListBox* list_;
    int rows_ = 0;
};

class ListBoxView : public ControlView {
public:
    ListBoxView(TListBox& l, QWidget* parent) : ControlView(l, new QListView(parent), NativeFocus), list_(l) {
        auto* lv = static_cast<QListView*>(Widget());
        // The model is a child of the list view, so Qt deletes it with the widget; model_ then
        // reads null.
        model_ = new ListModel(&l, lv);
        lv->setUniformItemSizes(true);
        lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lv->setSelectionMode(QAbstractItemView::SingleSelection);
        lv->setModel(model_);
        // A current row set by the user becomes the component's ItemIndex, then a Click. An
        // invalid index gives -1. syncing_ keeps changes made from code from coming back here.
        QObject::connect(lv->selectionModel(), &QItemSelectionModel::currentChanged, lv,
                         [this, alive = Alive()](const QModelIndex& cur) {
                             if (!*alive || syncing_) return;
                             Guard([&] { list_.SetItemIndex(cur.isValid() ? cur.row() : -1); });
                             if (*alive) Guard([&] { list_.Click(); });
                         });
    }
    // Detaches the model, which may outlive this view until Qt deletes the widget.
    ~ListBoxView() override {
        if (!ShuttingDown() && model_) model_->Detach();
    }
    // Applies any pending reset first, so callers see the current row count.
    ListModel* Model() {
        FlushItems();
        return model_;
    }

protected:
    void SyncOwn(unsigned bits) override {
        auto* lv = static_cast<QListView*>(Widget());
        if (bits & chItems) ScheduleItems();
        if (bits & chItemIndex) SyncIndex();
        if (bits & chAppearance) {
            ApplyFont(lv, list_);
            ApplyColors(lv, list_, QPalette::Base, QPalette::Text);
        }
    }

private:
    // A list filled line by line is reset once, after the event.
    void ScheduleItems() {
        // A pending reset also makes SyncIndex apply it before selecting.
        if (pending_) return;
        pending_ = true;
        Defer([this, alive = Alive()] {
            if (*alive) FlushItems();
        });
    }
    void FlushItems() {
        if (!pending_ || !model_) return;
        pending_ = false;
        // A reset clears the current row, and syncing_ keeps that from becoming SetItemIndex(-1).
        // The component's index is then selected again.
        syncing_ = true;
        model_->Reset();
        syncing_ = false;
        SyncIndex();
    }
    void SyncIndex() {
        auto* lv = static_cast<QListView*>(Widget());
        if (!lv || !model_) return;
        // FlushItems calls SyncIndex again once pending_ is clear.
        if (pending_) {
            FlushItems();
            return;
        }
        int i = list_.ItemIndex();
        syncing_ = true;
        // An index that is -1 or past the last row clears the selection. For example, with 5 rows,
        // index 5 clears it.
        if (i >= 0 && i < model_->rowCount()) {
            QModelIndex idx = model_->index(i);
            lv->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
            lv->scrollTo(idx);
        } else {
            lv->selectionModel()->clear();
        }
        syncing_ = false;
    }
    TListBox& list_;
    QPointer<ListModel> model_;
    bool pending_ = false;
};

// ---------------------------------------------------------------- forms
}  // namespace

class FormWindow : public QWidget {
public:
    // A top-level window with no parent. Paint fills it all, hence opaque.
    FormWindow() : QWidget(nullptr) { setAttribute(Qt::WA_OpaquePaintEvent); }
    // Set by FormView; each callback is checked before use, so a bare window ignores these events.
    std::function<void(QSize)> onResize;
    std::function<void(QPoint)> onMove;
    std::function<void()> onStateChange, onClose;

protected:
    void paintEvent(QPaintEvent*) override {
        if (ControlView* v = ControlView::OfWidget(this)) {
            QPainter p(this);
            v->Paint(p);
        }
    }
    void closeEvent(QCloseEvent* e) override {
        // The component decides: the main form's Close ends the program.
        e->ignore();
        if (onClose) onClose();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // The base handler runs first, then the new client size is passed on.
        if (onResize) onResize(e->size());
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (onMove) onMove(pos());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange && onStateChange) onStateChange();
    }
    void mousePressEvent(QMouseEvent* e) override { mouse_.Press(this, e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse_.Press(this, e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse_.Release(this, e); }

private:
    MouseRelay mouse_;
};

namespace {
// These styles have a size that the user can't change.
bool FixedBorder(TFormBorderStyle b) { return b == bsSingle || b == bsDialog || b == bsToolWindow; }

class FormView : public ControlView {
public:
    FormView(TForm& f, FormWindow* w) : ControlView(f, w, Form), form_(f) {
        w->onResize = [this, alive = Alive()](QSize s) { if (*alive) UserResized(s); };
        w->onMove = [this, alive = Alive()](QPoint p) {
            // Moves reported before the first Place are ignored.
            if (*alive && placed_) form_.WindowMovedByUser(p.x(), p.y());
        };
        w->onStateChange = [this, alive = Alive()] { if (*alive) UserChangedState(alive); };
        w->onClose = [this, alive = Alive()] { if (*alive) Guard([&] { form_.Close(); }); };
    }
    TForm& GetForm() const { return form_; }
    void Paint(QPainter& p) override { p.fillRect(Widget()->rect(), color_); }

    // A fixed border locks the size to the client size. Otherwise the form's outer limits become
    // client limits by subtracting the frame. For example, outer 400 and client 384 give dx 16, so
    // MinTrackWidth 200 becomes 184. A max of 0 means no limit.
    void ApplyLimits() {
        QWidget* w = Widget();
        if (!w) return;
        if (FixedBorder(form_.BorderStyle())) {
            w->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
            return;
        }
        MinMaxInfo info;
        Guard([&] { info = form_.QueryMinMaxInfo(); });
        // The limits are the outer size of the window; Qt wants the client.
        int dx = form_.OuterWidth() - form_.ClientWidth(), dy = form_.OuterHeight() - form_.ClientHeight();
        w->setMinimumSize(std::max(0, info.MinTrackWidth - dx), std::max(0, info.MinTrackHeight - dy));
        w->setMaximumSize(info.MaxTrackWidth > 0 ? std::max(1, info.MaxTrackWidth - dx) : QWIDGETSIZE_MAX,
                          info.MaxTrackHeight > 0 ? std::max(1, info.MaxTrackHeight - dy) : QWIDGETSIZE_MAX);
    }

protected:
    void SyncGeometry() override {
        QWidget* w = Widget();
        // While the form handles a state change the user made, only the children are laid out;
        // nothing is pushed back to the window.
        if (inStateChange_) {
            LayoutAligned(form_);
            return;
        }
        Qt::WindowStates st = w->windowState();
        bool wantMax = form_.WindowState() == wsMaximized, wantMin = form_.WindowState() == wsMinimized;
        bool leavingMax = (st & Qt::WindowMaximized) && !wantMax;
        // Only the maximised and minimised bits change; other state bits are kept.
        if (wantMax != bool(st & Qt::WindowMaximized) || wantMin != bool(st & Qt::WindowMinimized)) {
            Qt::WindowStates next = st & ~(Qt::WindowMaximized | Qt::WindowMinimized);
            if (wantMax) next |= Qt::WindowMaximized;
            if (wantMin) next |= Qt::WindowMinimized;
            w->setWindowState(next);
        }
        // The window system restores the normal size itself; a maximised or
        // minimised window keeps its size.
        if (!wantMax && !wantMin && !leavingMax) {
            QSize want(std::max(1, form_.ClientWidth()), std::max(1, form_.ClientHeight()));
            if (FixedBorder(form_.BorderStyle())) {
                if (w->size() != want) w->setFixedSize(want);
            } else if (w->size() != want) {
                // Remembers each size asked for, so UserResized can tell late echoes from user
                // resizing; past 16 entries, the oldest is dropped.
                requested_.push_back(want);
                if (requested_.size() > 16) requested_.erase(requested_.begin());
                w->resize(want);
            }
            QPoint pos(form_.WindowLeft(), form_.WindowTop());
            // The position is pushed only after the first Place.
            if (placed_ && w->pos() != pos) w->move(pos);
        }
        LayoutAligned(form_);
    }
    void SyncOwn(unsigned bits) override {
        QWidget* w = Widget();
        if (bits & chAppearance) {
            QString title = Utf8(form_.Caption());
            if (w->windowTitle() != title) w->setWindowTitle(title);
            color_ = ToQColor(form_.Color());
            ApplyFlags();
            w->update();
        }
        if (bits & chVisible) SyncShown();
    }

private:
    // Turns the border style into a window type. With no border icons, only a title is shown; a
    // fixed border gets a close button, and bsSingle also minimise. Flags are compared first
    // because setting them hides the window, so it is re-fixed and shown again.
    void ApplyFlags() {
        QWidget* w = Widget();
        Qt::WindowFlags f = Qt::Window;
        switch (form_.BorderStyle()) {
        case bsNone: f |= Qt::FramelessWindowHint; break;
        case bsDialog: f = Qt::Dialog; break;
        case bsToolWindow: case bsSizeToolWin: f = Qt::Tool; break;
        default: break;
        }
        if (!form_.BorderIcons()) {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        } else if (FixedBorder(form_.BorderStyle())) {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            if (form_.BorderStyle() == bsSingle) f |= Qt::WindowMinimizeButtonHint;
        }
        if (f == w->windowFlags()) return;
        bool shown = w->isVisible();
        w->setWindowFlags(f);  // hides the window
        if (FixedBorder(form_.BorderStyle())) w->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
        if (shown) w->show();
    }
    void SyncShown() {
        QWidget* w = Widget();
        if (!form_.Visible()) {
            if (w->isVisible()) w->hide();
            return;
        }
        if (w->isVisible()) return;
        // Modality is set before show, since Qt applies it when a window is shown.
        Qt::WindowModality m = form_.InModal() ? Qt::ApplicationModal : Qt::NonModal;
        if (w->windowModality() != m) w->setWindowModality(m);
        if (!placed_) Place();
        w->show();
        w->activateWindow();
    }
    // The first place of the window: centred, or where the form says.
    void Place() {
        // Centring uses avail plus half the spare room; for example, width 1920 from 0 with outer
        // 400 gives x 760. The centred place is reported to the form.
        QWidget* w = Widget();
        QPoint pos(form_.WindowLeft(), form_.WindowTop());
        if (form_.Position() == poScreenCenter) {
            QScreen* s = QGuiApplication::primaryScreen();
            QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
            pos = QPoint(avail.left() + (avail.width() - form_.OuterWidth()) / 2,
                         avail.top() + (avail.height() - form_.OuterHeight()) / 2);
            form_.WindowMovedByUser(pos.x(), pos.y());
        }
        w->move(pos);
        placed_ = true;
    }
    void UserResized(QSize s) {
        // A size equal to the form's own means nothing changed, and the requested sizes are
        // dropped. A size we requested drops itself and every older entry. Any other size, on a
        // shown window, is a user resize.
        QSize cur(form_.ClientWidth(), form_.ClientHeight());
        if (s == cur) {
            requested_.clear();
            return;
        }
        // A late answer of the window system to a size we asked for.
        auto it = std::find(requested_.begin(), requested_.end(), s);
        if (it != requested_.end()) {
            requested_.erase(requested_.begin(), it + 1);
            return;
        }
        requested_.clear();
        if (!Widget()->isVisible()) return;
        Guard([&] { form_.ClientResizedByUser(s.width(), s.height()); });
    }
    void UserChangedState(const std::shared_ptr<bool>& alive) {
        // Minimised wins over maximised. inStateChange_ stays set while the form handles it, so
        // SyncGeometry doesn't push the state back. The limits are applied again afterwards.
        Qt::WindowStates st = Widget()->windowState();
        TWindowState ws = st & Qt::WindowMinimized ? wsMinimized : st & Qt::WindowMaximized ? wsMaximized : wsNormal;
        if (ws != form_.WindowState()) {
            inStateChange_ = true;
            Guard([&] { form_.SetWindowState(ws); });
            if (!*alive) return;
            inStateChange_ = false;
        }
        ApplyLimits();
    }
    TForm& form_;
    QColor color_;
    std::vector<QSize> requested_;
    bool placed_ = false, inStateChange_ = false;
};

// ---------------------------------------------------------------- creation
std::unique_ptr<ControlView> CreateView(TControl& c, QWidget* parent) {
    // The first match wins, so a class tested earlier takes precedence over any base class tested
    // after it.
    if (auto* p = dynamic_cast<TPanel*>(&c)) return std::make_unique<PanelView>(*p, parent);
    if (auto* l = dynamic_cast<TLabel*>(&c)) return std::make_unique<LabelView>(*l, parent);
    if (auto* i = dynamic_cast<TImage*>(&c)) return std::make_unique<ImageView>(*i, parent);
    if (auto* g = dynamic_cast<TGroupBox*>(&c)) return std::make_unique<GroupBoxView>(*g, parent);
    if (auto* s = dynamic_cast<TSpeedButton*>(&c)) return std::make_unique<SpeedButtonView>(*s, parent);
    if (auto* x = dynamic_cast<TCheckBox*>(&c)) return std::make_unique<CheckView<QCheckBox, TCheckBox>>(*x, parent);
    if (auto* r = dynamic_cast<TRadioButton*>(&c)) return std::make_unique<CheckView<QRadioButton, TRadioButton>>(*r, parent);
    if (dynamic_cast<TButtonControl*>(&c)) return std::make_unique<ButtonView>(c, parent);
    if (auto* e = dynamic_cast<TEdit*>(&c)) return std::make_unique<EditView>(*e, parent);
    if (auto* m = dynamic_cast<TMemo*>(&c)) return std::make_unique<MemoView>(*m, parent);
    if (auto* l = dynamic_cast<TListBox*>(&c)) return std::make_unique<ListBoxView>(*l, parent);
    return std::make_unique<PlainView>(c, parent);
}
}  // namespace

void RealizeTree(TControl& control, QWidget* parent) {
    // The view is set on the control and synced before its children are made, so they find the
    // parent's widget; alignment runs once all children exist.
    auto view = CreateView(control, parent);
    ControlView* v = view.get();
    control.SetView(std::move(view));
    v->SyncAll();
    for (TControl* child : control.Controls()) RealizeTree(*child, v->Widget());
    LayoutAligned(control);
}

// Creates the window and its view without showing it. The window is sized, then only appearance is
// synced, so flags and title are set while it is hidden. SyncAll runs after the children exist and
// shows the window if the form is visible.
FormWindow* RealizeForm(TForm& form) {
    auto* win = new FormWindow();
    auto view = std::make_unique<FormView>(form, win);
    FormView* fv = view.get();
    form.SetView(std::move(view));
    win->resize(std::max(1, form.ClientWidth()), std::max(1, form.ClientHeight()));
    fv->Sync(chAppearance);
    fv->ApplyLimits();
    for (TControl* child : form.Controls()) RealizeTree(*child, win);
    fv->SyncAll();
    return win;
}

// ---------------------------------------------------------------- late controls
namespace {
// A control made after its form was realized. AttachControl is called from
// inside the TControl constructor, before the control knows its own class,
// so the widget is made once the event is over.
class PendingView : public IControlView {
public:
    explicit PendingView(TControl& c);
    ~PendingView() override;
    void Sync(unsigned) override {}
    // The control this placeholder stands for.
    TControl& control;
};
std::vector<PendingView*>& PendingList() {
    static std::vector<PendingView*> list;
    return list;
}
// Each placeholder adds itself to the pending list and takes itself out when destroyed.
PendingView::PendingView(TControl& c) : control(c) { PendingList().push_back(this); }
PendingView::~PendingView() {
    if (ShuttingDown()) return;
    auto& l = PendingList();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
// Null-safe: a null control isn't pending.
bool IsPending(const TControl* c) { return c && dynamic_cast<PendingView*>(c->View()); }
}  // namespace

void AttachControl(TControl& control) {
    // A control with no parent gets no widget.
    TControl* parent = control.Parent();
    if (!parent) return;
    ControlView* v = ControlView::OfControl(control);
    QWidget* pw = WidgetOf(*parent);
    // A realized control moved under a realized parent just has its widget reparented.
    if (v && pw) {
        v->Reparent(pw);
        return;
    }
    // A control already pending gets nothing more, so repeated calls queue one materialization.
    if (!IsPending(&control)) {
        control.SetView(std::make_unique<PendingView>(control));
        Defer([] { MaterializePending(); });
    }
}

void MaterializePending() {
    while (!PendingList().empty()) {
        // Climbs to the topmost pending ancestor, so the whole subtree is realized from its root;
        // RealizeTree gives each pending member a real view.
        TControl* top = &PendingList().front()->control;
        while (IsPending(top->Parent())) top = top->Parent();
        // The loop relies on each step taking the front entry out of the list, either through
        // RealizeTree or through SetView(nullptr).
        QWidget* pw = top->Parent() ? WidgetOf(*top->Parent()) : nullptr;
        if (!pw) {
            top->SetView(nullptr);  // its parent is not shown by us
            continue;
        }
        RealizeTree(*top, pw);
        if (top->Parent()) LayoutAligned(*top->Parent());
    }
}

// Null for a null widget, or when its window is no FormWindow.
FormWindow* WindowOf(const QWidget* w) {
    return w ? dynamic_cast<FormWindow*>(w->window()) : nullptr;
}
// Null when the window has no FormView registered.
TForm* FormOf(FormWindow* w) {
    auto* v = dynamic_cast<FormView*>(ControlView::OfWidget(w));
    return v ? &v->GetForm() : nullptr;
}

// -1 when the list has no ListBoxView or its model is gone; Model applies any pending reset first.
int ListModelRows(const TListBox& list) {
    auto* v = dynamic_cast<ListBoxView*>(list.View());
    return v && v->Model() ? v->Model()->rowCount() : -1;
}
QString ListModelText(const TListBox& list, int row) {
    auto* v = dynamic_cast<ListBoxView*>(list.View());
    if (!v || !v->Model()) return QString();
    // Reads through the model as a Qt view would; a row past the list's items gives an empty
    // string.
    return v->Model()->data(v->Model()->index(row), Qt::DisplayRole).toString();
}

}  // namespace qtvcl
