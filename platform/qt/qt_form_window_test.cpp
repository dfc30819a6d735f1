// The form's window and its size: the limits the form asks for, and the
// maximised state, with a window manager (or the offscreen display, which
// acts as one) and on a bare X server, where the layer sizes the window.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "platform/testing.h"
#include "platform/vcl.h"

namespace {

class FormWindowSize : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            std::string dir = "/tmp/platform_qt_tests-" + std::to_string(getuid());
            mkdir(dir.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char arg0[] = "platform_qt_tests";
        static char* argv[] = {arg0, nullptr};
        InstallQtBackend(argc, argv);
    }
    void SetUp() override {
        vtest::Reset();
        form = new TForm(Application);
        form->SetPosition(poDesigned);
        form->SetClientSize(480, 300);
        form->OnGetMinMaxInfo = [](MinMaxInfo& info) {
            info.MinTrackWidth = 480;
            info.MinTrackHeight = 300;
        };
        form->OnResize = [this](TObject*) { ++resizes; };
        form->ShowForm();
        qtprobe::ProcessEvents();
        resizes = 0;
    }
    void TearDown() override {
        delete form;
        qtprobe::ProcessEvents();
        vtest::Reset();
    }
    // The window and the form agree on the client size, for a while.
    bool Settled(int w, int h) {
        qtprobe::RunUntil([&] { return false; }, 300);
        TRect g = qtprobe::WidgetGeometry(*form);
        return form->ClientWidth() == w && form->ClientHeight() == h && g.Width() == w && g.Height() == h;
    }
    TForm* form = nullptr;
    int resizes = 0;
};

TEST_F(FormWindowSize, MaximisedWindowCoversTheScreenAndComesBackToItsSize) {
    const int screenW = Screen->Width(), screenH = Screen->Height();
    form->SetClientSize(720, 450);
    ASSERT_TRUE(Settled(720, 450));
    form->SetWindowState(wsMaximized);
    ASSERT_TRUE(qtprobe::RunUntil([&] { return form->ClientWidth() > 720; }, 3000)) << "the window was not maximised";
    qtprobe::RunUntil([&] { return false; }, 300);
    // The whole screen, or what a window manager leaves of it.
    EXPECT_LE(form->ClientWidth(), screenW);
    EXPECT_GE(form->ClientWidth(), screenW - 16);
    EXPECT_LE(form->ClientHeight(), screenH);
    EXPECT_GE(form->ClientHeight(), screenH - 64);
    TRect g = qtprobe::WidgetGeometry(*form);
    EXPECT_EQ(g.Width(), form->ClientWidth());
    EXPECT_EQ(g.Height(), form->ClientHeight());
    EXPECT_GE(resizes, 1);
    EXPECT_EQ(form->WindowState(), wsMaximized);

    form->SetWindowState(wsNormal);
    form->SetClientSize(480, 300);
    EXPECT_TRUE(Settled(480, 300)) << form->ClientWidth() << " x " << form->ClientHeight();
    EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST_F(FormWindowSize, NormalWindowTakesTheSizesTheFormSets) {
    for (auto [w, h] : {std::pair{720, 450}, std::pair{480, 300}, std::pair{600, 300}}) {
        form->SetClientSize(w, h);
        EXPECT_TRUE(Settled(w, h)) << w << " x " << h;
    }
    EXPECT_EQ(resizes, 3);
}

}  // namespace
