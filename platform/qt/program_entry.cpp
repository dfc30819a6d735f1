#include "platform/qt/program_entry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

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

// Without a display Qt would end with its advice to reinstall the program:
// say what is missing instead. Another display platform chosen on purpose
// (offscreen, for one) needs no X.
bool SaysXDisplayMissing(int argc, char** argv, const char* program) {
    const char* platform = QtOption(argc, argv, "platform", std::getenv("QT_QPA_PLATFORM"));
    if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0) return false;
    const char* display = QtOption(argc, argv, "display", std::getenv("DISPLAY"));
    if (display && *display && x11win::DisplayReachable(display)) return false;
    if (display && *display)
        std::fprintf(stderr, "%s needs an X11 display: the X server of DISPLAY=%s cannot be reached\n", program,
                     display);
    else
        std::fprintf(stderr, "%s needs an X11 display: DISPLAY is not set\n", program);
    return true;
}
}  // namespace

int RunWindowProgram(int& argc, char** argv, const char* title, const std::function<void()>& createForms) {
    if (SaysXDisplayMissing(argc, argv, title)) return 1;
    int exitCode = 0;
    try {
        InstallQtBackend(argc, argv);
        Application->Initialize();
        Application->SetTitle(title);
        createForms();
        Application->Run();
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
