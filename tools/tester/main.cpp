// The dictionary tester's program entry.
#include "platform/qt/qt_backend.h"
#include "platform/vcl.h"
#include "tools/tester/form1.h"

int main(int argc, char** argv) {
    try {
        InstallQtBackend(argc, argv);
        Application->Initialize();
        Application->SetTitle("vrndictest");
        vrndictest::TForm1* form1 = nullptr;
        Application->CreateForm(form1);
        Application->Run();
        // The window goes while the display still stands.
        delete form1;
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::exception& e) {
        Application->ShowException(Exception(e.what()));
    }
    return 0;
}
