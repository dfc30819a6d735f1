// The trainer's program entry.
#include <cstdio>

#include "platform/qt/qt_backend.h"
#include "platform/version.h"
#include "platform/vcl.h"
#include "trainer/form2.h"
#include "trainer/form9.h"

#ifndef VRN_VERSION
#define VRN_VERSION "0.0.0.0"
#endif

int main(int argc, char** argv) {
    int exitCode = 0;
    try {
        InstallQtBackend(argc, argv);
        Application->Initialize();
        Application->SetTitle("vrnqx32");
        RegisterVersionResource(Application->ExeName(), 0x0411, 0x03A4, VRN_VERSION);
        TForm2* form2 = nullptr;
        TForm9* form9 = nullptr;
        Application->CreateForm(form2);
        Application->CreateForm(form9);
        form2->SetNameDialog(form9);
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
    // A start-up that failed is not a success.
    return exitCode;
}
