#pragma once
// The trainer's main window for the in-process benchmarks: the real widgets
// offscreen, the program in a folder of its own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "platform/testing.h"
#include "trainer/form2.h"

// A new main window of a program named `name`, shown; called once per
// benchmark program.
inline TForm2* ShowBenchForm(const char* name) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string arg0;
    arg0 = name;
    static char* argv[] = {arg0.data(), nullptr};
    auto home = std::filesystem::temp_directory_path() / ("vrnqx32-" + arg0);
    std::filesystem::create_directories(home);
    vtest::SetExeName((home / "vrnqx32").string());
    InstallQtBackend(argc, argv);
    auto* f = new TForm2(nullptr);
    Application->SetMainForm(f);
    f->ShowForm();
    return f;
}

// The window with its key gate open, as after the first heartbeat tick.
inline TForm2* BenchForm() {
    static TForm2* form = [] {
        TForm2* f = ShowBenchForm("trainer_bench");
        f->Heartbeat.InputReady = 1;
        Application->ProcessMessages();
        return f;
    }();
    return form;
}

// The practice screen in place of the title while a benchmark runs.
struct PracticeScreen {
    explicit PracticeScreen(TForm2* form) : f(form) {
        f->Panel1->SetVisible(false);
        f->F1Panel->SetVisible(true);
        RepaintNow(*f);
    }
    ~PracticeScreen() {
        f->F1Panel->SetVisible(false);
        f->Panel1->SetVisible(true);
    }
    TForm2* f;
};
