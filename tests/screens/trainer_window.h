#pragma once
// The trainer's main window with the real widgets, offscreen, in a program
// of a scratch folder with a frozen clock.
#include <gtest/gtest.h>

#include "platform/qt/qt_backend.h"
#include "tests/support/scratch.h"
#include "trainer/form2.h"

class TrainerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "screens_tests";
        static char* argv[] = {arg0, nullptr};
        InstallQtBackend(argc, argv);
    }
    void SetUp() override {
        form = new TForm2(nullptr);
        Application->SetMainForm(form);
        BeforeShow();
        form->ShowForm();
        Application->ProcessMessages();
    }
    void TearDown() override {
        form->Close();
        delete form;
        Application->SetMainForm(nullptr);
    }
    virtual void BeforeShow() {}

    vtest::ScratchProgram program{"vrnqx32"};
    TForm2* form = nullptr;
};
