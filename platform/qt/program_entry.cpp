#include "platform/qt/program_entry.h"

#include <QtCore/QString>
#include <QtCore/qlogging.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/qt/close_on_signal.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/x11_window.h"
#include "platform/vcl.h"

namespace {
// The value of a Qt option given as "-name value" or "--name value".
const char* QtOption(int argc, char** argv, const char* name, const char* fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        const char* a = argv[i];
        if (a[0] == '-' && a[1] == '-') ++a;
        if (a[0] == '-' && std::string(a + 1) == name) return argv[i + 1];
    }
    return fallback;
}

void SayXDisplayMissing(const char* program, const char* display) {
    if (display && *display)
        std::fprintf(stderr, "%s needs an X11 display: the X server of DISPLAY=%s cannot be reached\n", program,
                     display);
    else
        std::fprintf(stderr, "%s needs an X11 display: DISPLAY is not set\n", program);
}

// Without a display Qt would end with its advice to reinstall the program:
// say what is missing instead. Another display platform chosen on purpose
// (offscreen, for one) needs no X.
struct XDisplayCheck {
    const char* program;
    const char* display;
    bool xcb;
    XDisplayCheck(int argc, char** argv, const char* name) : program(name) {
        const char* platform = QtOption(argc, argv, "platform", std::getenv("QT_QPA_PLATFORM"));
        xcb = !platform || !*platform || std::string(platform).rfind("xcb", 0) == 0;
        display = QtOption(argc, argv, "display", std::getenv("DISPLAY"));
    }
    bool Missing() const { return xcb && !(display && *display); }
};

// Whether the display can be reached is asked only when Qt cannot start:
// a second connection to the X server would cost every start its time.
const XDisplayCheck* startingCheck = nullptr;
std::string heldMessages;
void WhileQtStarts(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string text = qFormatLogMessage(type, context, message).toStdString() + "\n";
    if (type != QtFatalMsg) {
        heldMessages += text;
        return;
    }
    if (startingCheck && startingCheck->xcb && !x11win::DisplayReachable(startingCheck->display)) {
        SayXDisplayMissing(startingCheck->program, startingCheck->display);
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::fputs((heldMessages + text).c_str(), stderr);  // Qt ends the program after this
}
// Holds Qt's messages while it starts; what it said goes out after.
struct QtStarting {
    explicit QtStarting(const XDisplayCheck& check) {
        startingCheck = &check;
        previous = qInstallMessageHandler(WhileQtStarts);
    }
    ~QtStarting() {
        qInstallMessageHandler(previous);
        startingCheck = nullptr;
        std::fputs(heldMessages.c_str(), stderr);
        heldMessages.clear();
    }
    QtMessageHandler previous;
};
}  // namespace

int RunWindowProgram(int& argc, char** argv, const char* title, const std::function<void()>& createForms) {
    const XDisplayCheck check(argc, argv, title);
    if (check.Missing()) {
        SayXDisplayMissing(title, check.display);
        return 1;
    }
    int exitCode = 0;
    try {
        {
            const QtStarting starting(check);
            InstallQtBackend(argc, argv);
        }
        qtvcl::RunCloseEventWhenDisplayLost();
        Application->Initialize();
        Application->SetTitle(title);
        createForms();
        if (Application->Terminated()) {
            // A signal came while the forms were made (a start-up box was
            // open): the program ends without opening its window, through
            // the main form's close event as for a signal later on.
            if (TForm* main = Application->MainForm()) main->Close();
        } else {
            Application->Run();
        }
    } catch (const Exception& e) {
        Application->ShowException(e);
        exitCode = 1;
    } catch (const std::exception& e) {
        Application->ShowException(Exception(e.what()));
        exitCode = 1;
    } catch (...) {
        Application->ShowException(Exception(""));
        exitCode = 1;
    }
    // Newest first, so a dialog goes before the window that uses it.
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    return exitCode;
}
