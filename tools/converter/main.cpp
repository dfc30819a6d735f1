// The converter's program entry.
#include "platform/qt/program_entry.h"
#include "platform/vcl.h"
#include "tools/converter/form1.h"

// Runs the window program under the given name; its setup step creates the one converter form.
int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, "vdiccnv", [] {
        vdiccnv::TForm1* form1 = nullptr;
        Application->CreateForm(form1);
    });
}
