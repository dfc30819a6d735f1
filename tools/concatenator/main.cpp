// The concatenator's program entry: the single-instance guard, then the
// window and its message loop.
#include "platform/qt/qt_backend.h"
#include "platform/vcl.h"
#include "tools/concatenator/form1.h"
#include "tools/concatenator/single_instance.h"

int main(int argc, char** argv) {
    return vrndiccat::WinMain([&] {
        InstallQtBackend(argc, argv);
        Application->Initialize();
        Application->SetTitle("vrndiccat");
        vrndiccat::TForm1* form1 = nullptr;
        Application->CreateForm(form1);
        Application->Run();
        // The row texts are written back here, before the mutex goes.
        delete form1;
    });
}
