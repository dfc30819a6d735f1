#include "platform/qt/program_entry.h"

#include <exception>

#include "platform/qt/qt_backend.h"
#include "platform/vcl.h"

int RunWindowProgram(int& argc, char** argv, const char* title, const std::function<void()>& createForms) {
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
