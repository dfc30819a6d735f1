// The trainer's program entry.
#include "platform/qt/program_entry.h"
#include "platform/version.h"
#include "platform/vcl.h"
#include "trainer/builtin_pictures.h"
#include "trainer/form2.h"
#include "trainer/form9.h"

#ifndef VRN_VERSION
// Fallback version string when the build does not define VRN_VERSION.
#define VRN_VERSION "0.0.0.0"
#endif

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, "vrnqx32", [] {
        RegisterVersionResource(Application->ExeName(), 0x0411, 0x03A4, VRN_VERSION);
        // The icon is drawn into a bitmap at start-up and then set on the application.
        TBitmap icon(pictures::kIconSize, pictures::kIconSize);
        pictures::DrawApplicationIcon(icon);
        Application->SetIcon(icon);
        TForm2* form2 = nullptr;
        TForm9* form9 = nullptr;
        // Both forms are created before SetNameDialog links TForm9 into TForm2, which needs the
        // created pointer.
        Application->CreateForm(form2);
        Application->CreateForm(form9);
        form2->SetNameDialog(form9);
    });
}
