// The concatenator's program entry: the single-instance guard, then the
// window and its message loop.
#include "platform/qt/program_entry.h"
#include "platform/vcl.h"
#include "tools/concatenator/form1.h"
#include "tools/concatenator/single_instance.h"

int main(int argc, char** argv) {
    // The window (and with it the row texts) goes before the mutex does.
    return vrndiccat::WinMain([&] {
        return RunWindowProgram(argc, argv, "vrndiccat", [] {
            vrndiccat::TForm1* form1 = nullptr;
            Application->CreateForm(form1);
        });
    });
}
