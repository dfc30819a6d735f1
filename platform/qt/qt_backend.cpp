// The backend: Qt's application object, the message loop with its timers
// and posted work, keys, dialogs and message boxes.
#include "platform/qt/qt_backend.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/qt/close_on_signal.h"
#include "platform/qt/font_config.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/qt_control_view.h"
#include "platform/qt/qt_form_window.h"
#include "platform/qt/qt_realize.h"
#include "platform/qt/qt_render.h"
#include "platform/qt/x11_keyboard.h"
#include "platform/qt/x11_window.h"
#include "platform/text.h"
#include "platform/timers.h"

namespace qtvcl {
namespace {

// Sees every event first: keys go to the forms' handlers before any widget,
// a window about to show gets what the X server needs to draw it, and a
// modal form ends as soon as its ModalResult is set.
class VclApplication : public QApplication {
public:
    VclApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    std::function<bool(QWidget*, QKeyEvent*)> keyHook;
    std::function<void(QWidget*)> windowShows;
    std::function<void()> afterEvent;

    bool notify(QObject* receiver, QEvent* e) override {
        QEvent::Type t = e->type();
        if (windowShows && t == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
            windowShows(static_cast<QWidget*>(receiver));
        if (keyHook && (t == QEvent::KeyPress || t == QEvent::KeyRelease) && receiver->isWidgetType() &&
            keyHook(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(e)))
            return true;
        bool r = QApplication::notify(receiver, e);
        if (afterEvent) afterEvent();
        return r;
    }
};

uint32_t KeysymOfQtKey(int key) {
    if (key >= 0x20 && key <= 0x7E) return qtkeys::UnshiftedJis(static_cast<uint32_t>(key));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 0xffbe + static_cast<uint32_t>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0xff09;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Shift: return 0xffe1;
    case Qt::Key_Control: return 0xffe3;
    case Qt::Key_Alt: return 0xffe9;
    case Qt::Key_CapsLock: return 0xffe5;
    case Qt::Key_Hiragana_Katakana: return 0xff27;
    case Qt::Key_Kana_Lock: return 0xff2d;
    case Qt::Key_Kana_Shift: return 0xff2e;
    case Qt::Key_Hiragana: return 0xff25;
    case Qt::Key_Katakana: return 0xff26;
    case Qt::Key_yen: return 0xa5;
    default: return 0;
    }
}

unsigned ModifiersOf(Qt::KeyboardModifiers m) {
    unsigned r = 0;
    if (m & Qt::ShiftModifier) r |= qtkeys::kShift;
    if (m & Qt::ControlModifier) r |= qtkeys::kCtrl;
    if (m & Qt::AltModifier) r |= qtkeys::kAlt;
    return r;
}

// A window that shows. The active window may be hidden: the window system
// reports the change later, and the window of a form that is gone waits
// hidden for its deletion, which a box's own loop may carry out.
QWidget* DialogParent() {
    TForm* f = Application->KeyTarget();
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), f ? WidgetOf(*f) : nullptr})
        if (w && w->isVisible()) return w;
    return nullptr;
}

// Where no window manager runs, X leaves the keyboard focus on the root
// window when a modal window closes: the window that opened it takes the
// focus back.
void GiveFocusBack(QWidget* opener) {
    if (opener && opener->isVisible() && !ShuttingDown()) opener->activateWindow();
}
// The same when a box or dialog of this scope has gone.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* opener) : opener_(opener) {}
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() { GiveFocusBack(opener_); }

private:
    QPointer<QWidget> opener_;
};

// A file dialog that ends takes its name field's list of completions with
// it. Return accepts the dialog while that list shows, and the list would
// stay on screen, holding the pointer, until the dialog is deleted: a click
// made then, right after the dialog has gone, would only close the list.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void done(int result) override {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->hide();
            if (popup == QApplication::activePopupWidget()) break;
        }
        QFileDialog::done(result);
    }
};

// The start of the text, as far as views show texts, and what was left out.
QString BoxText(const AnsiString& text) {
    const size_t shown = ShownLength(text);
    QString s = ShownText(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (shown < text.size())
        s += QString::fromUtf8("\n\n（以下 %1 バイト省略）").arg(static_cast<qulonglong>(text.size() - shown));
    return s;
}

// The text laid out in a width. Wrapped at word boundaries only: whether a
// word is wider than the width. Wrapped anywhere within such a word, as the
// box's own view wraps it: how high it is.
struct Wrapped {
    bool wordTooWide = false;
    int height = 0;
};
Wrapped WrapIn(const QFont& font, const QString& text, int width) {
    Wrapped w;
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        for (auto mode : {QTextOption::WordWrap, QTextOption::WrapAtWordBoundaryOrAnywhere}) {
            QTextLayout layout(paragraph, font);
            QTextOption option;
            option.setWrapMode(mode);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                if (mode == QTextOption::WordWrap) w.wordTooWide = w.wordTooWide || line.naturalTextWidth() > width;
                else ++lines;
            }
            layout.endLayout();
        }
    }
    w.height = lines * QFontMetrics(font).lineSpacing();
    return w;
}

// A text that would make the box taller than the screen, or that holds a
// word wider than the box, is shown in a view of its own, wrapped anywhere
// within the box where a word needs it, and scrolled when too tall.
void ShowWholeText(QMessageBox& box, const QString& text) {
    QRect screen = box.screen() ? box.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = std::min(600, screen.width() * 3 / 5), tallest = screen.height() / 2;
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) return;
    auto* view = new QPlainTextEdit(&box);
    view->setFont(label->font());
    const int margins = 2 * static_cast<int>(view->document()->documentMargin());
    const Wrapped wrapped = WrapIn(label->font(), text, width - margins);
    const bool tall = wrapped.height + margins > tallest;
    if (!tall && !wrapped.wordTooWide) {
        delete view;
        return;
    }
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);  // Enter and ESC stay with the buttons
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, box.palette().color(QPalette::Window));
    view->setPalette(pal);
    view->setPlainText(text);
    // With its scroll bar the view is that much wider, so that the text
    // keeps its width.
    const int bar = tall ? view->verticalScrollBar()->sizeHint().width() : 0;
    view->setFixedSize(width + bar, tall ? tallest : wrapped.height + margins);
    delete grid->replaceWidget(label, view);  // the label's item, now ours
    label->hide();  // it keeps the text, which the box's copy key takes
}

// A path of ours (CP932) as Qt takes file names; false when it names no file.
bool QtPath(const std::string& path, QString& out) {
    std::string system;
    if (path.empty() || SystemPath(path, system) != 0) return false;
    out = QFile::decodeName(QByteArray(system.data(), static_cast<qsizetype>(system.size())));
    return true;
}

// Qt shows the program's name in a title left empty; on X we empty it again.
void ClearNativeTitle(QWidget& w) {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        x11win::ClearTitle(x11->display(), static_cast<unsigned long>(w.winId()));
}

class QtBackend : public IBackend {
public:
    explicit QtBackend(VclApplication* app) : app_(app) {
        timer_ = new QTimer(app);
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, app, [this] {
            Guard([] { vtimers::FireDue(); });
            Rearm();
        });
        app->keyHook = [this](QWidget* r, QKeyEvent* e) { return HandleKey(r, e); };
        app->afterEvent = [this] {
            if (!modal_.empty() && modal_.back().form->ModalResult() != mrNone) modal_.back().loop->quit();
        };
    }

    void Realize(TForm& form) override {
        MaterializePending();
        RealizeForm(form);
    }
    void AttachControl(TControl& control) override { qtvcl::AttachControl(control); }

    int MessageBox(const AnsiString& text, const AnsiString& title, unsigned flags) override {
        if (ShuttingDown()) return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
        QWidget* opener = DialogParent();
        FocusReturn focusBack(opener);
        QMessageBox box(opener);
        box.setWindowTitle(Utf8(title));
        box.setTextFormat(Qt::PlainText);
        const QString shown = BoxText(text);
        box.setText(shown);
        switch (flags & 0xF0) {
        case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        QPushButton* yes = nullptr;
        if ((flags & 0xF) == MB_YESNO) {
            yes = box.addButton(QString::fromUtf8("はい"), QMessageBox::YesRole);
            box.addButton(QString::fromUtf8("いいえ"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
        } else {
            box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
        }
        ShowWholeText(box, shown);  // after the icon, which lays the box out anew
        box.setWindowModality(Qt::ApplicationModal);
        if (title.empty()) ClearNativeTitle(box);  // after the modality, which sets the title again
        Rearm();  // timers keep firing while the box is open
        box.exec();
        if (!yes) return IDOK;
        return box.clickedButton() == yes ? IDYES : IDNO;
    }

    bool RunFileDialog(TFileDialog& d) override {
        if (ShuttingDown()) return false;
        QWidget* opener = DialogParent();
        FocusReturn focusBack(opener);
        FileDialog dlg(opener, Utf8(d.Title));
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        dlg.setAcceptMode(d.IsSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(d.IsSave() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (d.IsSave() && !d.OverwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        QStringList filters = NameFilters(d.Filter);
        if (!filters.isEmpty()) dlg.setNameFilters(filters);
        AnsiString ext = d.DefaultExt;
        if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
        if (!ext.empty()) dlg.setDefaultSuffix(Utf8(ext));
        // A path that names no file (one holding a NUL byte, which Qt would
        // cut there) is not handed on.
        QString initialDir, fileName;
        if (QtPath(d.InitialDir, initialDir)) dlg.setDirectory(initialDir);
        if (QtPath(d.FileName, fileName)) {
            QFileInfo fi(fileName);
            if (d.InitialDir.empty() && d.FileName.find('/') != AnsiString::npos) dlg.setDirectory(fi.absolutePath());
            dlg.selectFile(fi.fileName());
        }
        dlg.setWindowModality(Qt::ApplicationModal);
        Rearm();
        if (dlg.exec() != QDialog::Accepted) return false;
        QStringList files = dlg.selectedFiles();
        if (files.isEmpty()) return false;
        // Paths are bytes on Linux: exactly those of the file system, as our text.
        QByteArray bytes = QFile::encodeName(files.first());
        d.FileName = PathFromSystem(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        return true;
    }

    int RunModal(TForm& form) override {
        if (ShuttingDown()) return mrCancel;
        MaterializePending();
        // Opened by the modal form below it, else by the main form.
        TForm* opener = modal_.empty() ? Application->MainForm() : modal_.back().form;
        QPointer<QWidget> openerWindow = opener && opener != &form ? WidgetOf(*opener) : nullptr;
        QEventLoop loop;
        modal_.push_back(Modal{&form, &loop});
        Rearm();
        if (form.ModalResult() == mrNone && !Application->Terminated()) loop.exec(QEventLoop::DialogExec);
        for (auto it = modal_.begin(); it != modal_.end(); ++it)
            if (it->loop == &loop) {
                modal_.erase(it);
                break;
            }
        // The form hides right after this; its window goes now, since the
        // window below it is blocked while it shows.
        if (QWidget* w = WidgetOf(form); w && openerWindow) w->hide();
        GiveFocusBack(openerWindow);
        return form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
    }
    void EndModal(TForm& form) override {
        for (Modal& m : modal_)
            if (m.form == &form) m.loop->quit();
    }

    void Run() override {
        MaterializePending();
        Rearm();
        if (Application->Terminated()) return;
        QApplication::exec();
    }
    void Terminate() override { QCoreApplication::exit(0); }
    void ProcessMessages() override { QCoreApplication::processEvents(); }

    void Wake() override {
        if (ShuttingDown()) return;
        Rearm();
        if (!Application->HasPosted() || drainQueued_) return;
        drainQueued_ = true;
        // After the current handler, like a posted window message.
        QMetaObject::invokeMethod(
            app_,
            [this] {
                drainQueued_ = false;
                Guard([] { Application->DrainPosted(); });
                if (Application->HasPosted()) Wake();
            },
            Qt::QueuedConnection);
    }

    void OpenHelpFile(const std::string& path) override {
        QString name;
        if (!QtPath(path, name)) return;
        QFileInfo fi(name);
        // Only a plain file, handed to the desktop's viewer; never run.
        if (fi.exists() && fi.isFile()) QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
    }
    void ScreenSize(int& w, int& h) override {
        QScreen* s = QGuiApplication::primaryScreen();
        QSize size = s ? s->size() : QSize(1920, 1080);
        w = size.width();
        h = size.height();
    }
    // Windows and boxes without an icon of their own take the program's.
    void SetIcon(const TBitmap& picture) override {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(RenderBitmap(picture))));
    }

private:
    struct Modal {
        TForm* form;
        QEventLoop* loop;
    };

    void Rearm() {
        int64_t ms = vtimers::MsUntilNextDue();
        if (ms < 0) {
            timer_->stop();
            return;
        }
        timer_->start(static_cast<int>(std::min<int64_t>(ms, INT_MAX)));
    }

    static QStringList NameFilters(const AnsiString& filter) {
        QStringList out;
        QStringList parts = Utf8(filter).split(QLatin1Char('|'));
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString pattern = parts[i + 1].trimmed();
            if (pattern.isEmpty()) continue;
            pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
            out << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
        }
        return out;
    }

    qtkeys::KeyInput InputOf(const QKeyEvent* e) const {
        qtkeys::KeyInput in;
        in.keycode = e->nativeScanCode();
        in.keysym = e->nativeVirtualKey();
        QByteArray text = e->text().toUtf8();
        in.text.assign(text.constData(), static_cast<size_t>(text.size()));
        in.modifiers = ModifiersOf(e->modifiers());
        in.autoRepeat = e->isAutoRepeat();
        if (in.keycode && x11kb::Attached()) in.baseKeysym = x11kb::BaseKeysym(in.keycode);
        if (!in.baseKeysym) in.baseKeysym = in.keysym ? qtkeys::UnshiftedJis(in.keysym) : KeysymOfQtKey(e->key());
        if (in.keysym >= 0x4a1 && in.keysym <= 0x4df) x11kb::NoteKanaSeen();
        return in;
    }

    static void MoveFocus(QWidget* from, bool forward) {
        if (!from) return;
        QWidget* w = from;
        for (int steps = 0; steps < 100000; ++steps) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == from) return;
            if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
                w->isEnabled() && ControlView::OfWidget(w)) {
                w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return;
            }
        }
    }

    // A native widget that edits or presses on keys, and only while it shows:
    // Qt may leave the focus on a widget that was hidden.
    static bool TakesKeys(const ControlView& target) {
        ControlView::Kind kind = target.GetKind();
        return (kind == ControlView::TextEditor || kind == ControlView::NativeFocus) && target.Widget() &&
               target.Widget()->isVisible();
    }

    // Whether a key the form's handlers let through goes on to the focused
    // native widget, so that editing, list moves and button presses work.
    static bool PassPress(ControlView& target, const qtkeys::KeyTranslation& key, const QKeyEvent* e, bool keyOk,
                          bool charsOk) {
        if (!keyOk || !TakesKeys(target)) return false;
        ControlView::Kind kind = target.GetKind();
        if (kind == ControlView::NativeFocus) return charsOk;
        if (key.vk == VK_RETURN && target.BlocksReturn()) return false;
        QString text = e->text();
        if (key.typed.empty()) {
            // Moves and deletions pass; a character Windows would not type does not.
            return text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F;
        }
        if (!charsOk) return false;
        if (static_cast<uint8_t>(key.typed[0]) < 0x20) return true;
        QString typed = Utf8(key.typed);
        if (typed == text) return true;
        target.InsertTyped(typed);  // e.g. kana from our own kana lock
        return false;
    }

    bool HandleKey(QWidget* receiver, QKeyEvent* e) {
        FormWindow* window = WindowOf(receiver);
        TForm* form = window ? FormOf(window) : nullptr;
        if (!form) return false;
        ControlView* formView = ControlView::OfControl(*form);
        ControlView* target = ControlView::NearestOf(receiver);
        if (!formView || !target) return false;
        auto formAlive = formView->Alive();
        auto targetAlive = target->Alive();
        QPointer<QWidget> receiverAlive(receiver);
        qtkeys::KeyInput in = InputOf(e);

        // The kana lock of X, where its keymap has one; else (or when the kana
        // key does not lock it, or an input method hides it) our own.
        bool xKana = x11kb::HasKanaLock() && x11kb::KanaLockOn();
        bool xToggled = xKana != lastXKana_;
        lastXKana_ = xKana;
        if (!xKana) ownKana_ = vkeys::Toggled(VK_KANA);  // the record rules: it may be set without a key
        in.ownKanaLock = !xKana && ownKana_;

        if (e->type() == QEvent::KeyPress) {
            qtkeys::KeyTracker::Press p = tracker_.OnPress(in, xToggled);
            if (p.toggleOwnKana) {
                ownKana_ = !ownKana_;
                vkeys::SetToggled(VK_KANA, ownKana_);
            }
            bool keyOk = true, charsOk = true;
            Guard([&] {
                if (p.key.vk) {
                    vkeys::SetDown(p.key.vk, true);
                    keyOk = form->DispatchKeyDown(p.key.vk, p.key.shift);
                }
                for (char b : p.key.typed) {
                    if (!*formAlive) return;
                    charsOk = form->DispatchKeyPress(b) && charsOk;
                }
            });
            if (!receiverAlive || !*targetAlive) return true;
            if (!PassPress(*target, p.key, e, keyOk, charsOk)) return true;
            if (p.key.vk == VK_TAB && !(p.key.shift & (ssCtrl | ssAlt))) {
                // Tab moves between the controls, and never goes into a memo.
                MoveFocus(target->Widget(), !(p.key.shift & ssShift));
                return true;
            }
            return false;
        }

        uint8_t vk = tracker_.OnRelease(in);
        if (in.autoRepeat) return true;  // Windows sends no release until the real one
        bool ok = true;
        if (vk) Guard([&] {
            vkeys::SetDown(vk, false);
            ok = form->DispatchKeyUp(vk, qtkeys::ShiftStateOf(in.modifiers));
        });
        if (!receiverAlive || !*targetAlive) return true;
        return !(ok && TakesKeys(*target));
    }

    VclApplication* app_;
    QTimer* timer_;
    bool drainQueued_ = false;
    std::vector<Modal> modal_;
    qtkeys::KeyTracker tracker_;
    bool lastXKana_ = x11kb::HasKanaLock() && x11kb::KanaLockOn();
    bool ownKana_ = false;
};

bool IsXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void WarnWhenFontMissing() {
    QFont f(QStringLiteral("VL Gothic"));
    if (QFontInfo(f).family() != QLatin1String("VL Gothic"))
        std::fprintf(stderr, "warning: the font \"VL Gothic\" is not installed (package fonts-vlgothic); "
                             "Japanese text will not line up\n");
}

}  // namespace
}  // namespace qtvcl

void InstallQtBackend(int& argc, char** argv) {
    using namespace qtvcl;
    if (QCoreApplication::instance()) return;
    fontconfig::StartLoading();  // while Qt connects to the display
    auto* app = new VclApplication(argc, argv);  // lives as long as the process
    fontconfig::AwaitLoaded();
    app->setQuitOnLastWindowClosed(false);       // the main form decides
    std::atexit([] { SetShuttingDown(); });
    CloseMainFormOnSignals(app);
    SetFontSubstitutes();
    WarnWhenFontMissing();

    bool xcb = IsXcb();
    if (xcb)
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
            x11kb::Attach(x11->display());
            // Every window, boxes and Qt's own dialogs among them.
            app->windowShows = [display = x11->display()](QWidget* w) {
                x11win::UseDefaultColormap(display, static_cast<unsigned long>(w->internalWinId()));
            };
        }
    SetTextMeasurer(Measure);
    vkeys::SetToggleProvider([](int vk) -> std::optional<bool> {
        // X's lock when it is on; else the record, which holds our own.
        if (vk == VK_KANA && !ShuttingDown() && x11kb::HasKanaLock() && x11kb::KanaLockOn()) return true;
        return std::nullopt;
    });
    vkeys::SetDownProvider([xcb](int vk) -> std::optional<bool> {
        // Offscreen the query only echoes the last simulated event.
        if (vk == VK_SHIFT && xcb && !ShuttingDown()) return bool(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
        return std::nullopt;
    });
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
        ControlView* v = ControlView::NearestOf(now);
        if (!v || (v->GetKind() != ControlView::TextEditor && v->GetKind() != ControlView::NativeFocus)) return;
        TControl& c = v->Control();
        TForm* f = c.ParentForm();
        if (f && f->ActiveControl() != &c) Guard([&] { f->SetActiveControl(&c); });
    });
    Application->SetBackend(std::make_unique<QtBackend>(app));
}
