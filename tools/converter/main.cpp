// The converter's program entry.
#include "platform/qt/qt_backend.h"
#include "platform/vcl.h"
#include "tools/converter/form1.h"

int main(int argc, char** argv) {
    try {
        InstallQtBackend(argc, argv);
        Application->Initialize();
        Application->SetTitle("vdiccnv");
        vdiccnv::TForm1* form1 = nullptr;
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
