#pragma once
// The trainer in a scratch folder with a frozen clock, for the tests of its
// modules: Start() builds the main window as the program does, FirstTick()
// opens the key gate.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/testing.h"
#include "tests/support/scratch.h"
#include "trainer/form2.h"

class TrainerFixture : public ::testing::Test {
protected:
    explicit TrainerFixture(uint32_t startTick = vtest::ScratchProgram::kStartTick) : program_("vrnqx32", startTick) {}
    void TearDown() override {
        form.reset();
        Application->SetMainForm(nullptr);
    }
    // A second start first closes the window of the first, as a restart does.
    TForm2& Start() {
        form.reset();
        form = std::make_unique<TForm2>(nullptr);
        Application->SetMainForm(form.get());
        return *form;
    }
    // The first heartbeat tick opens the key gate.
    void FirstTick() { vclock::Advance(50); }
    // Shows one screen, hides the others.
    void Only(TPanel* screen) {
        for (TPanel* p : form->Screens()) p->SetVisible(p == screen);
    }
    std::vector<TPanel*> VisibleScreens() const {
        std::vector<TPanel*> v;
        for (TPanel* p : form->Screens())
            if (p->Visible()) v.push_back(p);
        return v;
    }

    vtest::ScratchProgram program_;
    std::unique_ptr<TForm2> form;
};
