// Buttons, check and radio boxes, edits, memos and list boxes: Qt's own
// widgets kept in step with their component.
#include <QtCore/QAbstractListModel>
#include <QtGui/QBitmap>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <climits>
#include <optional>
#include <type_traits>

#include "platform/qt/qt_lines_area.h"
#include "platform/qt/qt_realize.h"
#include "platform/qt/qt_render.h"
#include "platform/qt/qt_views.h"
#include "platform/text.h"

namespace qtvcl {
namespace {

// Sets the font only when it differs from the widget's, so a sync that changes nothing leaves the
// widget's layout alone.
void ApplyFont(QWidget* w, const TControl& c) {
    const QFont& f = FontFor(c.Font());
    if (w->font() != f) w->setFont(f);
}
// The component's font colour on the widget's text, and its colour behind
// it when the control has one. Disabled text keeps the style's grey, as in
// the class library.
void ApplyColors(QWidget* w, const TControl& c, std::optional<QPalette::ColorRole> bg, QPalette::ColorRole fg) {
    // `b` is the component's Color and `t` its font colour. Only the Active and Inactive groups
    // take `t`; the Disabled group is never written.
    const QColor b = ToQColor(c.Color()), t = ToQColor(c.Font().Color());
    QPalette pal = w->palette();
    // Returns early when the palette already holds these colours, so repeated syncs never call
    // setPalette. With no background role, only the two foreground entries are compared.
    if ((!bg || pal.color(*bg) == b) && pal.color(QPalette::Active, fg) == t && pal.color(QPalette::Inactive, fg) == t)
        return;
    if (bg) pal.setColor(*bg, b);
    pal.setColor(QPalette::Active, fg, t);
    pal.setColor(QPalette::Inactive, fg, t);
    w->setPalette(pal);
}

// Wraps a QPushButton and forwards its clicks to the component's Click. All of the button's look
// comes from the component on chAppearance.
class ButtonView : public ControlView {
public:
    ButtonView(TControl& c, QWidget* parent) : ControlView(c, new QPushButton(parent), NativeFocus) {
        auto* b = static_cast<QPushButton*>(Widget());
        // Without auto-default, the button does not become a dialog's default just by having
        // focus, so it never takes Return on that account.
        b->setAutoDefault(false);
        // The shared alive flag is captured by value. When `*alive` is false, the view has gone
        // before Qt delivered the signal, and the handler touches nothing.
        QObject::connect(b, &QPushButton::clicked, b, [this, alive = Alive()] {
            if (*alive) Guard([&] { Control().Click(); });
        });
    }

protected:
    // Only chAppearance concerns a push button: caption (CP932 bytes through Utf8), font and text
    // colour. setText runs only when the text really changed.
    void SyncOwn(unsigned bits) override {
        if (bits & chAppearance) {
            auto* b = static_cast<QPushButton*>(Widget());
            QString t = Utf8(Control().Caption());
            if (b->text() != t) b->setText(t);
            ApplyFont(b, Control());
            ApplyColors(b, Control(), std::nullopt, QPalette::ButtonText);
        }
    }
};

// A QToolButton with Qt::NoFocus, so clicking it leaves the keyboard focus where it was. It can
// show the component's glyph, its caption, or both.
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
            ApplyFont(b, button_);
            ApplyColors(b, button_, std::nullopt, QPalette::ButtonText);
        }
        // Re-evaluated on chAppearance too, because a caption change alone can switch the button's
        // style between icon-only and text beside icon.
        if (bits & (chPicture | chAppearance)) {
            TBitmap* g = button_.Glyph();
            // A glyph counts only when it has a size and drawing operations; an empty bitmap is
            // treated as no glyph.
            bool hasGlyph = g->Width() > 0 && g->Height() > 0 && !g->Ops().empty();
            // Rendered only when the bitmap's Generation differs from the last one shown, so an
            // appearance change alone does not render the glyph again.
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
            // The style follows from the two flags: glyph and caption gives text beside icon,
            // glyph only gives icon only, and anything else gives text only.
            bool hasText = !button_.Caption().empty();
            b->setToolButtonStyle(hasGlyph && hasText ? Qt::ToolButtonTextBesideIcon
                                  : hasGlyph          ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextOnly);
        }
    }

private:
    TSpeedButton& button_;
    // ~0 marks "nothing rendered yet".
    uint64_t glyphGeneration_ = ~uint64_t{0};
};

// Shared by check boxes (QCheckBox with TCheckBox) and radio buttons (QRadioButton with
// TRadioButton). Component must offer Caption, Checked and Click.
template <class Box, class Component>
class CheckView : public ControlView {
public:
    CheckView(Component& c, QWidget* parent) : ControlView(c, new Box(parent), NativeFocus), check_(c) {
        auto* b = static_cast<Box*>(Widget());
        // Lets the Window colour set by ApplyColors be painted behind the box and its text.
        b->setAutoFillBackground(true);
        if constexpr (std::is_same_v<Box, QRadioButton>) b->setAutoExclusive(false);  // the component groups them
        // Qt has already toggled the box when `clicked` arrives. The component's Click decides the
        // real state, and SyncChecked then overwrites Qt's guess. The alive flag is checked again
        // after Click, which may destroy the view.
        QObject::connect(b, &QAbstractButton::clicked, b, [this, alive = Alive()] {
            if (!*alive) return;
            // The component toggles itself; the box then shows what it decided.
            Guard([&] { check_.Click(); });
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
    // Runs under a QSignalBlocker, so a state that came from the component sends no toggled signal
    // back out. It does nothing when the box already agrees, or when there is no widget.
    void SyncChecked() {
        auto* b = static_cast<Box*>(Widget());
        if (b && b->isChecked() != check_.Checked()) {
            QSignalBlocker block(b);
            b->setChecked(check_.Checked());
        }
    }

private:
    Component& check_;
};

// A QLineEdit whose user edits go to the component as CP932 text. The field is then rewritten with
// whatever text the component kept.
class EditView : public ControlView {
public:
    EditView(TEdit& e, QWidget* parent) : ControlView(e, new QLineEdit(parent), TextEditor), edit_(e) {
        auto* le = static_cast<QLineEdit*>(Widget());
        // textEdited fires for user changes only, not for setText, so the component's own text
        // changes are never fed back as edits.
        QObject::connect(le, &QLineEdit::textEdited, le, [this, alive = Alive()](const QString& s) {
            if (*alive) UserEdited(s, alive);
        });
    }
    // Inserts text arriving from outside the line edit's own key handling. `edits_` tells whether
    // the insert already reached UserEdited through textEdited. If the count did not move,
    // UserEdited is called here, so the component sees the insertion once.
    void InsertTyped(const QString& s) override {
        auto* le = static_cast<QLineEdit*>(Widget());
        if (!le || edit_.ReadOnly()) return;
        unsigned before = edits_;
        // The alive flag is taken before the insert, because the signals it raises may destroy
        // this view.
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
            // BorderNone turns the line edit's frame off.
            le->setFrame(!edit_.BorderNone());
            ApplyFont(le, edit_);
            ApplyColors(le, edit_, QPalette::Base, QPalette::Text);
        }
    }

private:
    // Ignores edits raised while SyncText writes the field itself. After the component's
    // TextEdited, SyncText replaces the field with the component's text whenever the two differ.
    void UserEdited(const QString& s, const std::shared_ptr<bool>& alive) {
        if (syncing_) return;
        ++edits_;
        // The component may refuse part of it (MaxLength counts CP932 bytes).
        Guard([&] { edit_.TextEdited(Cp932(s)); });
        if (*alive) SyncText();
    }
    // Leaves the field alone when it already matches, so the cursor stays put while the user types
    // text the component accepted unchanged. Otherwise it writes the text with `syncing_` raised
    // and puts the cursor at the end.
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
    // Counts calls to UserEdited. It is only compared for equality, within one InsertTyped call.
    unsigned edits_ = 0;
};

// A read-only memo that does not wrap shows its lines through a view of
// its own (below); any other memo is Qt's editor.
bool ShowsLines(const TMemo& m) { return m.ReadOnly() && !m.WordWrap(); }

// The widget of a memo is made anew, after the event, when the memo turns
// from one kind into the other.
void RebuildWhenKindChanged(ControlView& view, const TMemo& memo, bool showsLines) {
    // Nothing happens while the memo's kind still matches this view. Otherwise the rebuild is
    // deferred instead of replacing the view inside its own SyncOwn. The alive flag drops the
    // request if the view is gone by then.
    if (ShowsLines(memo) == showsLines) return;
    Defer([&control = view.Control(), alive = view.Alive()] {
        if (*alive) RebuildView(control);
    });
}

// Runs `apply` once the event is over, however often it was asked for in
// it (lines added one by one).
void ApplyOnce(const ControlView& view, bool& pending, std::function<void()> apply) {
    // `pending` stays true while a request is queued, so further calls return at once. For
    // example, a thousand Lines->Add calls in one event give one deferred apply. `pending` is
    // cleared before `apply` runs, so `apply` may queue again.
    if (pending) return;
    pending = true;
    Defer([&pending, alive = view.Alive(), apply = std::move(apply)] {
        if (!*alive) return;
        pending = false;
        apply();
    });
}

void ApplyMemoLook(QAbstractScrollArea* a, const TMemo& m) {
    TScrollStyle s = m.ScrollBars();
    // Each scroll bar is either always on or always off, never shown as needed. ssBoth turns on
    // both.
    a->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    a->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    a->setFrameShape(m.BorderNone() ? QFrame::NoFrame : QFrame::StyledPanel);
    ApplyFont(a, m);
    ApplyColors(a, m, QPalette::Base, QPalette::Text);
}

// Qt's plain-text editor, for memos that wrap or can be edited. The component's text is carried
// over whole, with line ends converted both ways.
class MemoView : public ControlView {
public:
    MemoView(TMemo& m, QWidget* parent) : ControlView(m, new QPlainTextEdit(parent), TextEditor), memo_(m) {
        auto* pe = static_cast<QPlainTextEdit*>(Widget());
        // Tab moves the focus instead of inserting a tab character.
        pe->setTabChangesFocus(true);
        // textChanged also fires for setPlainText, hence the `syncing_` check.
        QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [this, alive = Alive()] {
            if (*alive && !syncing_) UserEdited(alive);
        });
    }
    // A memo that does not want returns lets Return go elsewhere.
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
            ApplyOnce(*this, pending_, [this] { ApplyText(); });
        }
        if (bits & chAppearance) {
            pe->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            ApplyMemoLook(pe, memo_);
        }
        // `false`: this view is the editor kind.
        if (bits & (chText | chAppearance)) RebuildWhenKindChanged(*this, memo_, false);
    }

private:
    // The component keeps CRLF line ends and the Qt document keeps "\n". For example, "a\r\nb"
    // becomes "a\nb"; UserEdited converts back.
    static QString WidgetForm(const AnsiString& crlf) { return Utf8(crlf).replace(QLatin1String("\r\n"), QLatin1String("\n")); }
    // Every change passes the whole text to the component. The resync is deferred and marked as
    // coming from the user, so the cursor ends up at the end instead of the start.
    void UserEdited(const std::shared_ptr<bool>& alive) {
        QString t = static_cast<QPlainTextEdit*>(Widget())->toPlainText();
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        Guard([&] { memo_.TextEdited(Cp932(t)); });
        if (*alive) {
            fromUser_ = true;
            ApplyOnce(*this, pending_, [this] { ApplyText(); });
        }
    }
    // `fromUser_` is read and cleared first, so a later change by the program is not taken for the
    // user's. When the text matches, which is the usual case after an accepted keystroke, nothing
    // is set and the cursor keeps its place.
    void ApplyText() {
        auto* pe = static_cast<QPlainTextEdit*>(Widget());
        bool user = fromUser_;
        fromUser_ = false;
        QString want = WidgetForm(memo_.Text());
        if (pe->toPlainText() == want) return;
        syncing_ = true;
        pe->setPlainText(want);
        pe->moveCursor(user ? QTextCursor::End : QTextCursor::Start);
        syncing_ = false;
    }
    TMemo& memo_;
    bool pending_ = false, fromUser_ = false;
};

class LinesMemoView : public ControlView {
public:
    // The area reads the memo's strings through this pointer when it paints; no copy of them is
    // made.
    LinesMemoView(TMemo& m, QWidget* parent) : ControlView(m, new LinesArea(parent), TextEditor), memo_(m) {
        Area()->SetLines(m.Lines());
    }
    ~LinesMemoView() override {
        // Unless ShuttingDown(), the area forgets the memo's strings, so nothing it paints later
        // reads them through this view's pointer.
        if (LinesArea* a = ShuttingDown() ? nullptr : Area()) a->SetLines(nullptr);
    }
    LinesArea* Area() const { return static_cast<LinesArea*>(Widget()); }
    bool BlocksReturn() const override { return !memo_.WantReturns(); }

protected:
    void SyncOwn(unsigned bits) override {
        // Deferred through ApplyOnce, so lines added one by one cost a single Reset.
        if (bits & chText) ApplyOnce(*this, pending_, [this] { Area()->Reset(); });
        if (bits & chAppearance) ApplyMemoLook(Area(), memo_);
        // `true`: this view is the lines kind.
        if (bits & (chText | chAppearance)) RebuildWhenKindChanged(*this, memo_, true);
    }

private:
    TMemo& memo_;
    bool pending_ = false;
};

// `rows_` is the count taken at the last Reset, not the live one, so Qt sees a steady row count
// between resets. `data` checks each row against the live count.
class ListBoxModel : public QAbstractListModel {
public:
    ListBoxModel(const TListBox* list, QObject* parent) : QAbstractListModel(parent), list_(list) {}
    // A list has rows only under the invisible root; a valid parent has none.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        // The strings may have changed since the last reset: check the row.
        if (role != Qt::DisplayRole || !list_ || !index.isValid() || index.row() >= list_->Items()->Count()) return {};
        return ShownLine(list_->Items()->Strings(index.row()));
    }
    // The rows changed: the widest so far is the longest one.
    void Reset() {
        beginResetModel();
        rows_ = list_ ? list_->Items()->Count() : 0;
        widest_ = 0;
        if (list_) {
            const std::vector<AnsiString>& lines = list_->Items()->Lines();
            auto longer = [](const AnsiString& a, const AnsiString& b) { return a.size() < b.size(); };
            widest_ = static_cast<int>(std::max_element(lines.begin(), lines.end(), longer) - lines.begin());
        }
        endResetModel();
    }
    int WidestRow() const { return widest_; }
    void SetWidestRow(int row) { widest_ = row; }
    // After Detach, `data` returns nothing and Reset gives zero rows.
    void Detach() { list_ = nullptr; }

private:
    const TListBox* list_;
    int rows_ = 0, widest_ = 0;
};

// Every row takes the width of the widest, so that each can be scrolled to
// its end: with rows of one size Qt would measure the last one only. A row
// drawn wider than that one (a proportional font) widens them all.
class ListRowDelegate : public QStyledItemDelegate {
public:
    // Keeps the model for the widest row and a guarded pointer to the view, which may be gone when
    // a deferred relayout runs.
    ListRowDelegate(ListBoxModel* model, QListView* view) : QStyledItemDelegate(view), model_(model), view_(view) {}
    // Measures the widest row when that index is valid, otherwise the asked one. The width is
    // remembered for paint to compare against.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QModelIndex widest = model_->index(model_->WidestRow());
        const QSize size = QStyledItemDelegate::sizeHint(option, widest.isValid() ? widest : index);
        width_ = size.width();
        return size;
    }
    // After painting, any other row is measured. One drawn wider than `width_` (in a proportional
    // font, "WWW" can outdraw "iiii" though it has fewer bytes) becomes the widest, and a relayout
    // is deferred, which asks sizeHint again.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.row() == model_->WidestRow()) return;
        const int width = QStyledItemDelegate::sizeHint(option, index).width();
        if (width <= width_) return;
        width_ = width;
        model_->SetWidestRow(index.row());
        Defer([view = view_] {
            if (view) view->doItemsLayout();
        });
    }

private:
    ListBoxModel* model_;
    QPointer<QListView> view_;
    // Mutable because sizeHint and paint are const.
    mutable int width_ = 0;
};

class ListBoxView : public ControlView {
public:
    // Single-selection, read-only QListView over a ListBoxModel. The model and delegate are
    // parented to the list view, which owns them.
    ListBoxView(TListBox& l, QWidget* parent) : ControlView(l, new QListView(parent), NativeFocus), list_(l) {
        auto* lv = static_cast<QListView*>(Widget());
        model_ = new ListBoxModel(&l, lv);
        lv->setItemDelegate(new ListRowDelegate(model_, lv));
        lv->setUniformItemSizes(true);
        lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lv->setSelectionMode(QAbstractItemView::SingleSelection);
        lv->setModel(model_);
        // A user move of the current row sets ItemIndex, or -1 when there is none, and then calls
        // Click. The alive flag is checked between the two, since SetItemIndex may destroy the
        // view. Changes made while `syncing_` is raised are ignored.
        QObject::connect(lv->selectionModel(), &QItemSelectionModel::currentChanged, lv,
                         [this, alive = Alive()](const QModelIndex& cur) {
                             if (!*alive || syncing_) return;
                             Guard([&] { list_.SetItemIndex(cur.isValid() ? cur.row() : -1); });
                             if (*alive) Guard([&] { list_.Click(); });
                         });
    }
    ~ListBoxView() override {
        // The model belongs to the widget and may outlive this view, so it is cut off from the
        // list it points to.
        if (!ShuttingDown() && model_) model_->Detach();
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
        if (pending_) return;
        pending_ = true;
        Defer([this, alive = Alive()] {
            if (*alive) FlushItems();
        });
    }
    // The reset runs with `syncing_` raised, so the current-row change it causes is not reported
    // to the component. SyncIndex then selects the component's index again.
    void FlushItems() {
        if (!pending_ || !model_) return;
        pending_ = false;
        syncing_ = true;
        model_->Reset();
        syncing_ = false;
        SyncIndex();
    }
    // While a reset is pending, the rows Qt knows are stale, so the pending flush runs first; that
    // flush ends in SyncIndex itself. An index outside the rows clears the selection.
    void SyncIndex() {
        auto* lv = static_cast<QListView*>(Widget());
        if (!lv || !model_) return;
        if (pending_) {
            FlushItems();
            return;
        }
        int i = list_.ItemIndex();
        syncing_ = true;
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
    // Guarded because the list view owns the model and can delete it before this view.
    QPointer<ListBoxModel> model_;
    bool pending_ = false;
};
}  // namespace

// The first match wins, so speed buttons, check boxes and radio buttons are tried before the
// general TButtonControl. Memos choose their kind here, and nullptr means no native view exists
// for the control.
std::unique_ptr<ControlView> CreateNativeView(TControl& c, QWidget* parent) {
    if (auto* s = dynamic_cast<TSpeedButton*>(&c)) return std::make_unique<SpeedButtonView>(*s, parent);
    if (auto* x = dynamic_cast<TCheckBox*>(&c)) return std::make_unique<CheckView<QCheckBox, TCheckBox>>(*x, parent);
    if (auto* r = dynamic_cast<TRadioButton*>(&c)) return std::make_unique<CheckView<QRadioButton, TRadioButton>>(*r, parent);
    if (dynamic_cast<TButtonControl*>(&c)) return std::make_unique<ButtonView>(c, parent);
    if (auto* e = dynamic_cast<TEdit*>(&c)) return std::make_unique<EditView>(*e, parent);
    if (auto* m = dynamic_cast<TMemo*>(&c)) {
        if (ShowsLines(*m)) return std::make_unique<LinesMemoView>(*m, parent);
        return std::make_unique<MemoView>(*m, parent);
    }
    if (auto* l = dynamic_cast<TListBox*>(&c)) return std::make_unique<ListBoxView>(*l, parent);
    return nullptr;
}

}  // namespace qtvcl
