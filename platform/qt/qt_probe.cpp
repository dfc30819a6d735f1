/*
 * Probe entry points that let tests read what the Qt widgets of components show: text, geometry,
 * pixels, check state, focus and paint counts. They also drive those widgets with mouse and key
 * events and answer message boxes and file dialogs. Every lookup goes through W, which first
 * realizes pending widgets and runs deferred work, so answers reflect all component changes made
 * so far. Mouse events, and keys meant for popups, enter through Qt's window-system functions so
 * that Qt does its own focus moves, double-click detection and popup routing; other keys go
 * straight to a widget. Dialog answers are armed before the dialog opens and poll on 5 ms timers,
 * because the dialog runs its own modal loop.
 */
#include "platform/qt/qt_probe.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include "platform/qt/key_translation.h"
#include "platform/qt/qt_control_view.h"
#include "platform/qt/qt_lines_area.h"
#include "platform/qt/qt_realize.h"
#include "platform/qt/qt_render.h"
#include "platform/qt/qt_views.h"

// Qt exports these functions without declaring them in a public header, so they are declared here.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace qtprobe {
namespace {
// Realizes pending widgets and flushes deferred work before the lookup, so a control created or
// changed just before is found with an up-to-date widget. The result is null when the control has
// no widget.
QWidget* W(const TControl& c) {
    qtvcl::MaterializePending();
    qtvcl::FlushDeferred();
    return qtvcl::WidgetOf(c);
}
std::string Std(const QString& s) { return s.toUtf8().toStdString(); }
// TRect's right and bottom lie one past the last pixel, while QRect::right() is inclusive, hence
// left + width. For example, QRect(10, 20, 30, 40) gives {10, 20, 40, 60}.
TRect ToTRect(const QRect& r) { return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// A mouse event at a point of a window, to whatever widget Qt finds there,
// through the window system layer, as the display delivers it: Qt then
// moves the focus on a press and makes double-clicks from close presses.
// (The entry QtTest uses for the same.)
void SendMouseAt(QWidget* window, QPointF inWindow, QEvent::Type type, Qt::MouseButton button, bool soon = false) {
    // Each event moves the clock 10000 ms, so separate clicks are never merged into a
    // double-click. `soon` moves it only 10 ms, within the double-click interval.
    static int timestamp = 0;
    timestamp += soon ? 10 : 10000;
    // The buttons held, kept across calls: a press sets the button's bit and a release clears it.
    static Qt::MouseButtons held;
    held.setFlag(button, type == QEvent::MouseButtonPress);
    QWindow* win = window->windowHandle();
    // A window without a native handle yet gets nothing.
    if (!win) return;
    qt_handleMouseEvent(win, inWindow, window->mapToGlobal(inWindow), held, button, type, Qt::NoModifier, timestamp);
}
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, bool soon = false) {
    // Near the left edge: a check box only takes clicks on its box and text.
    const qtvcl::ControlView* v = qtvcl::ControlView::OfWidget(w);
    const QRectF own = v ? QRectF(v->OwnRect()) : QRectF(w->rect());
    // 6 pixels in from the left, or half the width when narrower, and halfway down. In a 100×20
    // rect that is (6, 10); in one 8 wide, x is 4.
    QPointF local(own.left() + std::min(6.0, own.width() / 2.0), own.top() + own.height() / 2.0);
    // Mapped into window coordinates, because SendMouseAt addresses the window.
    SendMouseAt(w->window(), w->mapTo(w->window(), local), type, button, soon);
}
}  // namespace

bool IsRealized(const TControl& c) { return W(c) != nullptr; }
// isHidden tells whether this widget itself was hidden.
bool WidgetShown(const TControl& c) {
    QWidget* w = W(c);
    return w && !w->isHidden();
}
// isVisible is true only when the widget and all its ancestors are shown.
bool WidgetOnScreen(const TControl& c) {
    QWidget* w = W(c);
    return w && w->isVisible();
}
// Compared with its window's focus widget, so this holds even while that window is not the active
// one.
bool WidgetHasFocus(const TControl& c) {
    QWidget* w = W(c);
    return w && w->window()->focusWidget() == w;
}
bool WindowActive(const TForm& form) {
    QWidget* w = W(form);
    return w && QApplication::activeWindow() == w;
}
bool WidgetChecked(const TControl& c) {
    auto* b = qobject_cast<QAbstractButton*>(W(c));
    return b && b->isChecked();
}
// Tried in order: a window's title, a line edit, a plain-text editor, a lines memo, then button
// text. Anything else gives an empty string.
std::string WidgetText(const TControl& c) {
    QWidget* w = W(c);
    if (!w) return {};
    if (w->isWindow()) return Std(w->windowTitle());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return Std(e->text());
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return Std(m->toPlainText());
    // MemoLinesInSight serves only to recognise the lines view here; all lines are joined, not
    // just those in sight.
    if (auto* memo = dynamic_cast<const TMemo*>(&c); memo && MemoLinesInSight(*memo)) {
        std::string text;  // the lines the view draws, as the editor would hold them
        for (int i = 0; i < memo->Lines()->Count(); ++i)
            text += (i ? "\n" : "") + Std(qtvcl::LinesArea::Drawn(memo->Lines()->Strings(i)));
        return text;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return Std(b->text());
    return {};
}
TRect WidgetGeometry(const TControl& c) {
    QWidget* w = W(c);
    if (!w) return {};
    // A window reports its client size at the origin.
    if (w->isWindow()) return ToTRect(QRect(QPoint(0, 0), w->size()));
    // The control's place, without what its glyphs reach beyond it.
    const qtvcl::ControlView* v = qtvcl::ControlView::OfWidget(w);
    return ToTRect(v ? w->geometry().marginsRemoved(v->Overhang()) : w->geometry());
}
TRect WindowFrame(const TForm& form) {
    QWidget* w = W(form);
    return w ? ToTRect(w->frameGeometry()) : TRect{};
}
std::string WidgetToolTip(const TControl& c) {
    QWidget* w = W(c);
    return w ? Std(w->toolTip()) : std::string();
}
namespace {
// Converted to ARGB32 and copied row by row, so Pixels holds Width × Height values in row-major
// order. A null image gives an empty result.
PixelImage ToPixels(const QImage& src) {
    PixelImage out;
    if (src.isNull()) return out;
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    out.Width = img.width();
    out.Height = img.height();
    out.Pixels.reserve(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        out.Pixels.insert(out.Pixels.end(), line, line + img.width());
    }
    return out;
}
}  // namespace
PixelImage Grab(const TControl& c) {
    QWidget* w = W(c);
    if (!w) return PixelImage{};
    const qtvcl::ControlView* v = qtvcl::ControlView::OfWidget(w);
    // For a control, only its OwnRect is grabbed. QRect(0, 0, -1, -1) asks Qt for the whole
    // widget.
    return ToPixels(w->grab(v && !w->isWindow() ? v->OwnRect() : QRect(QPoint(0, 0), QSize(-1, -1))).toImage());
}
PixelImage WindowIcon(const TForm& form, int size) {
    QWidget* w = W(form);
    const QIcon icon = w ? w->windowIcon() : QIcon();
    return icon.isNull() ? PixelImage{} : ToPixels(icon.pixmap(size, size).toImage());
}
int GlyphWidth(const TFont& font, const std::string& cp932Line) {
    return QFontMetrics(qtvcl::FontFor(font)).horizontalAdvance(qtvcl::Utf8(cp932Line));
}
PixelImage TextUnclipped(const TFont& font, const std::string& cp932, TColor background, int width, int height,
                         int margin) {
    // The image is `margin` larger on each side than the text box, and TextDontClip lets ink past
    // the box land in that border.
    QImage img(width + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
    img.fill(qtvcl::ToQColor(background));
    QPainter p(&img);
    p.setFont(qtvcl::FontFor(font));
    p.setPen(qtvcl::ToQColor(font.Color()));
    p.drawText(QRect(margin, margin, width, height), Qt::AlignTop | Qt::AlignLeft | Qt::TextDontClip | Qt::TextExpandTabs,
               qtvcl::Utf8(cp932));
    p.end();
    return ToPixels(img);
}
namespace {
// The rows (or the columns) of the box that hold anything but the background.
std::vector<int> InkLines(const PixelImage& img, const TRect& box, uint32_t background, int origin, bool columns) {
    // The box is first clamped to the image. Each row (or column) is scanned across until its
    // first pixel differing from `background` in RGB, with alpha ignored. For example, box rows 10
    // to 20 with origin 10 and ink on rows 12 and 13 give {2, 3}.
    const TRect b{std::max(0, box.Left), std::max(0, box.Top), std::min(img.Width, box.Right), std::min(img.Height, box.Bottom)};
    const int from = columns ? b.Left : b.Top, to = columns ? b.Right : b.Bottom;
    const int across = columns ? b.Top : b.Left, acrossEnd = columns ? b.Bottom : b.Right;
    std::vector<int> lines;
    for (int i = from; i < to; ++i)
        for (int j = across; j < acrossEnd; ++j) {
            const int x = columns ? i : j, y = columns ? j : i;
            if ((img.Pixels[static_cast<size_t>(y) * static_cast<size_t>(img.Width) + static_cast<size_t>(x)] & 0xFFFFFF) !=
                background) {
                lines.push_back(i - origin);
                break;
            }
        }
    return lines;
}
}  // namespace
std::vector<int> InkRows(const PixelImage& img, const TRect& box, uint32_t background, int origin) {
    return InkLines(img, box, background, origin, false);
}
std::vector<int> InkColumns(const PixelImage& img, const TRect& box, uint32_t background, int origin) {
    return InkLines(img, box, background, origin, true);
}
PixelImage RenderBitmap(const TBitmap& bmp) { return ToPixels(qtvcl::RenderBitmap(bmp)); }
// nullopt means the memo's widget is not a LinesArea. Otherwise the result holds the drawn form of
// each row in sight.
std::optional<std::vector<std::string>> MemoLinesInSight(const TMemo& memo) {
    const auto* area = dynamic_cast<const qtvcl::LinesArea*>(W(memo));
    if (!area) return std::nullopt;
    std::vector<std::string> lines;
    const int first = area->FirstInSight();
    for (int i = first; i < first + area->CountInSight(); ++i)
        lines.push_back(Std(qtvcl::LinesArea::Drawn(memo.Lines()->Strings(i))));
    return lines;
}
int ListRowCount(const TListBox& list) {
    auto* view = qobject_cast<QListView*>(W(list));
    // -1 means there is no list view or no model to ask.
    return view && view->model() ? view->model()->rowCount() : -1;
}
std::string ListRowText(const TListBox& list, int row) {
    auto* view = qobject_cast<QListView*>(W(list));
    if (!view || !view->model()) return {};
    return Std(view->model()->data(view->model()->index(row, 0), Qt::DisplayRole).toString());
}

void PressMouse(TControl& c, bool left, bool down) {
    if (QWidget* w = W(c))
        SendMouse(w, down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, left ? Qt::LeftButton : Qt::RightButton);
}
// Guarded because the press may delete the widget, for instance when its click closes the form.
void Click(TControl& c) {
    QPointer<QWidget> w = W(c);
    if (!w) return;
    SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
    if (w) SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton);
}
// The first press gets a distant timestamp and the rest come 10 ms apart, so Qt turns the second
// press into a double-click.
void DoubleClick(TControl& c) {
    QPointer<QWidget> w = W(c);
    if (!w) return;
    SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
    if (w) SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, true);
    if (w) SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, true);
    if (w) SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, true);
}
void ClickAt(TForm& form, int x, int y) {
    if (QWidget* w = W(form)) {
        // The half-pixel offset aims at the pixel's centre.
        SendMouseAt(w, QPointF(x + 0.5, y + 0.5), QEvent::MouseButtonPress, Qt::LeftButton);
        SendMouseAt(w, QPointF(x + 0.5, y + 0.5), QEvent::MouseButtonRelease, Qt::LeftButton);
    }
}
void ClickListRow(TListBox& list, int row) {
    auto* view = qobject_cast<QListView*>(W(list));
    if (!view || !view->model()) return;
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QPointer<QWidget> viewport = view->viewport();
    // A row wider than the list is clicked where it shows.
    const QRect shown = view->visualRect(index).intersected(viewport->rect());
    const QPointF at = viewport->mapTo(viewport->window(), QPointF(shown.center()));
    SendMouseAt(viewport->window(), at, QEvent::MouseButtonPress, Qt::LeftButton);
    if (viewport) SendMouseAt(viewport->window(), at, QEvent::MouseButtonRelease, Qt::LeftButton);
}
// Acts only on scroll areas, moving the horizontal bar to its maximum.
void ScrollToRightEnd(TControl& c) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(W(c)))
        area->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}
// Only the close event is delivered, synchronously; what the window does with it is up to its
// handler.
void CloseWindow(TForm& form) {
    if (QWidget* w = W(form)) {
        QCloseEvent e;
        QCoreApplication::sendEvent(w, &e);
    }
}

void ResizeWindow(TForm& form, int clientWidth, int clientHeight) {
    if (QWidget* w = W(form)) w->resize(clientWidth, clientHeight);
}

namespace {
// The modifiers are mapped to Qt's, and `keycode` and `keysym` become the event's native scan code
// and virtual key. The event goes straight to the widget, not through the window system.
void SendKeyTo(QWidget* w, bool press, int qtKey, const std::string& utf8Text, unsigned modifiers, bool autoRepeat,
               uint32_t keycode, uint32_t keysym) {
    if (!w) return;
    Qt::KeyboardModifiers m;
    if (modifiers & qtkeys::kShift) m |= Qt::ShiftModifier;
    if (modifiers & qtkeys::kCtrl) m |= Qt::ControlModifier;
    if (modifiers & qtkeys::kAlt) m |= Qt::AltModifier;
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, m, keycode, keysym, 0,
                QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())), autoRepeat);
    QCoreApplication::sendEvent(w, &e);
}
}  // namespace
void SendKey(TControl& receiver, bool press, int qtKey, const std::string& utf8Text, unsigned modifiers,
             bool autoRepeat, uint32_t keycode, uint32_t keysym) {
    SendKeyTo(W(receiver), press, qtKey, utf8Text, modifiers, autoRepeat, keycode, keysym);
}
// Falls back to the window itself when nothing in it has focus.
void SendKeyToFocus(TForm& form, bool press, int qtKey, const std::string& utf8Text, unsigned modifiers) {
    QWidget* w = W(form);
    if (w) SendKeyTo(w->focusWidget() ? w->focusWidget() : w, press, qtKey, utf8Text, modifiers, false, 0, 0);
}
// One press and release for each UTF-16 unit. An ASCII character's key code is its upper-case
// value, so "a" becomes key 0x41 with text "a"; other characters carry key 0 and only their text.
void TypeText(TControl& receiver, const std::string& utf8) {
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (QChar ch : s) {
        int key = ch.unicode() < 0x80 ? QChar(ch).toUpper().unicode() : 0;
        std::string one = QString(ch).toUtf8().toStdString();
        SendKey(receiver, true, key, one);
        SendKey(receiver, false, key, one);
    }
}

namespace {
class PaintCounter : public QObject {
public:
    // Counted by the widget of the control the painted widget belongs to.
    bool eventFilter(QObject* o, QEvent* e) override {
        // Every paint in the application passes here and is counted under the widget of the
        // nearest control view, so painting a child widget counts for its control. Returning false
        // lets the paint proceed.
        if (e->type() == QEvent::Paint && o->isWidgetType())
            if (const qtvcl::ControlView* v = qtvcl::ControlView::NearestOf(static_cast<QWidget*>(o)))
                ++counts[v->Widget()];
        return false;
    }
    QHash<const QWidget*, int> counts;
};
PaintCounter& Paints() {
    // Made and installed on the application on first use.
    static PaintCounter* counter = [] {
        auto* c = new PaintCounter;
        qApp->installEventFilter(c);
        return c;
    }();
    return *counter;
}
}  // namespace
void StartCountingPaints() { Paints().counts.clear(); }
int PaintsSince(const TControl& c) {
    QWidget* w = W(c);
    return w ? Paints().counts.value(w) : 0;
}

// After Qt's pending events, widgets are realized and deferred work is run, which may itself post
// more events.
void ProcessEvents() {
    QCoreApplication::processEvents();
    qtvcl::MaterializePending();
    qtvcl::FlushDeferred();
}
// Returns true as soon as `done` holds, without waiting if it already does. Each round waits at
// most 10 ms for events instead of spinning. Returns false once `timeoutMs` has passed.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}
namespace {
// Returns the first visible top-level message box, or null.
QMessageBox* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}
}  // namespace
// Armed before the call that opens the box, since that call blocks in the box's own loop. Every 5
// ms the timer looks for an open box with a button of exactly this text; on finding one it stops
// itself, deletes itself later and clicks the button.
void AnswerMessageBox(const std::string& utf8Button) {
    QString label = QString::fromUtf8(utf8Button.c_str());
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, label] {
        QMessageBox* box = OpenBox();
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == label) {
                timer->stop();
                timer->deleteLater();
                b->click();
                return;
            }
    });
    timer->start();
}
std::string OpenMessageBoxText() {
    QMessageBox* box = OpenBox();
    return box ? Std(box->windowTitle() + QLatin1Char('\n') + box->text()) : std::string();
}
TRect OpenMessageBoxFrame() {
    QMessageBox* box = OpenBox();
    return box ? ToTRect(box->frameGeometry()) : TRect{};
}
// With a visible text editor inside the box, every laid-out line must fit the viewport minus the
// document margin on both sides, and the editor must lie inside the box. Otherwise the label,
// found by its object name, must take its word-wrapped text within its width and lie inside the
// box.
bool OpenMessageBoxTextFits() {
    QMessageBox* box = OpenBox();
    if (!box) return false;
    if (auto* view = box->findChild<QPlainTextEdit*>(); view && view->isVisible()) {
        const qreal room = view->viewport()->width() - 2 * view->document()->documentMargin();
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
            for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i)
                if (b.layout()->lineAt(i).naturalTextWidth() > room) return false;
        return box->rect().contains(view->geometry());
    }
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !label->isVisible()) return false;
    const QRect inside = label->contentsRect();
    const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, inside.width(), INT_MAX),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, label->text());
    return need.width() <= inside.width() && box->rect().contains(label->geometry());
}
TRect AvailableScreen() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? ToTRect(s->availableGeometry()) : TRect{};
}

// Polls for a visible file dialog. When one appears, its name filters are copied out if asked for.
// An empty name cancels the dialog; otherwise the name goes into the dialog's file-name field,
// found by its object name, and the dialog is accepted.
void AnswerFileDialog(const std::string& utf8Name, std::vector<std::string>* filters) {
    QString name = QString::fromUtf8(utf8Name.c_str());
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, filters] {
        QFileDialog* dlg = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dlg = d;
        if (!dlg) return;
        timer->stop();
        timer->deleteLater();
        if (filters) {
            filters->clear();
            for (const QString& f : dlg->nameFilters()) filters->push_back(Std(f));
        }
        if (name.isEmpty()) {
            dlg->reject();
            return;
        }
        // A file to open that is not there would bring up the dialog's own
        // warning and keep the test waiting: the dialog is cancelled instead.
        if (dlg->fileMode() == QFileDialog::ExistingFile && !QFileInfo::exists(dlg->directory().filePath(name))) {
            dlg->reject();
            return;
        }
        if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(name);
        static_cast<QDialog*>(dlg)->accept();  // as the dialog's own button does
    });
    timer->start();
}

namespace {
QFileDialog* OpenFileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}
// A key at the window, through the window system layer: Qt hands it to an
// open popup first, as it does with the display's keys.
void KeyAtWindow(QWidget* window, int qtKey, const QString& text) {
    if (QWindow* win = window->windowHandle())
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(win, t, qtKey, Qt::NoModifier, text, false, 1);
}
}  // namespace

// On the first tick with a dialog open, the name is typed as window keys, letters and digits with
// their upper-case key code, and the clock starts. Later ticks record whether a popup list is
// showing and wait for one, or for 5 s, before pressing Return. The dialog is guarded because a
// key may close it.
void TypeIntoFileDialog(const std::string& utf8Name, bool* listShown) {
    const QString name = QString::fromUtf8(utf8Name.c_str());
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto typedAt = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, listShown, typedAt] {
        QPointer<QFileDialog> dlg = OpenFileDialog();
        if (!dlg) return;
        if (!typedAt->isValid()) {
            for (QChar ch : name)
                if (dlg) KeyAtWindow(dlg, ch.isLetterOrNumber() ? ch.toUpper().unicode() : 0, QString(ch));
            typedAt->start();
            return;
        }
        QWidget* popup = QApplication::activePopupWidget();
        *listShown = popup && popup->isVisible();
        if (!*listShown && typedAt->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        KeyAtWindow(dlg, Qt::Key_Return, QStringLiteral("\r"));
    });
    timer->start();
}

// The filter sits on the application. At the first Hide of any file dialog it removes and deletes
// itself and clicks the control, so the click arrives while the dialog goes away.
void ClickAsFileDialogHides(TControl& c) {
    class OnHide : public QObject {
    public:
        explicit OnHide(QWidget* target) : target_(target) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Hide && qobject_cast<QFileDialog*>(o)) {
                qApp->removeEventFilter(this);
                deleteLater();
                if (target_) SendMouse(target_, QEvent::MouseButtonPress, Qt::LeftButton);
                if (target_) SendMouse(target_, QEvent::MouseButtonRelease, Qt::LeftButton);
            }
            return false;
        }

    private:
        QPointer<QWidget> target_;
    };
    qApp->installEventFilter(new OnHide(W(c)));
}

}  // namespace qtprobe

// Returns false without an application, without a widget for the form, or when saving fails.
// QFile::decodeName turns the path's local 8-bit bytes into a QString.
bool GrabFormToPng(TForm& form, const std::string& path) {
    if (!QCoreApplication::instance()) return false;
    QWidget* w = qtprobe::W(form);
    if (!w) return false;
    return w->grab().save(QFile::decodeName(path.c_str()), "PNG");
}

void RepaintNow(TForm& form) {
    if (!QCoreApplication::instance() || !qtprobe::W(form)) return;
    // Everything posted, as the loop delivers it after an event: the
    // window's update request among it. Delivering only that one would
    // leave the queue growing by one spent entry a call.
    QCoreApplication::sendPostedEvents();
}
