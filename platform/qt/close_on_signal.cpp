#include "platform/qt/close_on_signal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/qt/qt_control_view.h"
#include "platform/vcl.h"

namespace qtvcl {
namespace {
int wakeFds[2] = {-1, -1};

// Only what is safe in a signal handler: one byte into the pipe. A full
// pipe already holds a wake-up.
void OnSignal(int) {
    int saved = errno;
    char b = 1;
    (void)!::write(wakeFds[1], &b, 1);
    errno = saved;
}

bool closing = false;  // a close asked for from outside is under way

void CloseMainForm() {
    if (closing) return;  // a second signal while the close event still runs
    closing = true;
    Guard([] {
        if (TForm* f = Application->MainForm()) f->Close();
        else Application->Terminate();
    });
    closing = false;
}

xcb_connection_t* display = nullptr;
QtMessageHandler nextHandler = nullptr;

// Qt reports a broken connection (from its event loop, or from Xlib's I/O
// error handler) before it calls exit(1): the connection's own error state,
// not the wording, tells that this is the end.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (nextHandler) nextHandler(type, context, message);
    static bool handled = false;
    if (handled || !display || !xcb_connection_has_error(display)) return;
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    handled = true;
    SetShuttingDown();  // no box, no window: the display is gone
    TForm* f = Application->MainForm();
    if (!f || !f->OnClose || Application->Terminated() || closing) return;
    closing = true;
    Guard([f] {
        TCloseAction action = caHide;
        f->OnClose(f, action);
    });
}
}  // namespace

void RunCloseEventWhenDisplayLost() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || display) return;
    display = x11->connection();
    nextHandler = qInstallMessageHandler(OnQtMessage);
}

void CloseMainFormOnSignals(QObject* parent) {
    if (wakeFds[0] >= 0 || pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char buf[64];
        while (::read(wakeFds[0], buf, sizeof buf) > 0) {
        }
        CloseMainForm();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        // One ignored on purpose (nohup, a background job) stays ignored.
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}
}  // namespace qtvcl
