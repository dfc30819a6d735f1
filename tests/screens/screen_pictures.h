#pragma once
// What the screen-picture tests share: colours as the pictures hold them,
// pixel counts over a box, the box of a control on the form, the folder the
// pictures go to, and the main window shown offscreen in a scratch program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "tests/support/scratch.h"
#include "trainer/form2.h"

namespace screens {

// 0xRRGGBB as the pictures hold them.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xF0F0F0, kRed = 0xFF0000, kBlue = 0x0000FF,
                   kNavy = 0x000080, kTeal = 0x008080, kPurple = 0x800080, kAqua = 0x00FFFF, kYellow = 0xFFFF00,
                   kFuchsia = 0xFF00FF;
// The form's own colour while the pictures are taken: no screen uses it, so
// a screen that is hidden or does not cover the window shows it.
constexpr uint32_t kBackdrop = 0x123456;

inline uint32_t Rgb(const PixelImage& img, int x, int y) {
    return img.Pixels[static_cast<size_t>(y) * static_cast<size_t>(img.Width) + static_cast<size_t>(x)] & 0xFFFFFF;
}
inline std::map<uint32_t, int> Histogram(const PixelImage& img, TRect r) {
    std::map<uint32_t, int> n;
    for (int y = std::max(0, r.Top); y < std::min(img.Height, r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(img.Width, r.Right); ++x) ++n[Rgb(img, x, y)];
    return n;
}
// Small text is smoothed: its strongest pixels come within a few steps of
// the text colour.
inline bool HasColour(const std::map<uint32_t, int>& n, uint32_t rgb) {
    for (const auto& [c, count] : n) {
        int d = 0;
        for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)));
        if (d <= 8) return true;
    }
    return false;
}
inline uint32_t MostCommon(const std::map<uint32_t, int>& n) {
    auto best = n.begin();
    for (auto it = n.begin(); it != n.end(); ++it)
        if (it->second > best->second) best = it;
    return n.empty() ? ~0u : best->first;
}
// A control's box in the form's client area.
inline TRect BoxOnForm(const TControl& c) {
    TRect r{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    for (const TControl* p = c.Parent(); p && p->Parent(); p = p->Parent()) {
        r.Left += p->Left(), r.Right += p->Left();
        r.Top += p->Top(), r.Bottom += p->Top();
    }
    return r;
}
// Tests run in the build folder: the pictures go to build/screens, or to
// $VRN_SCREENS_DIR.
inline std::filesystem::path PicturesDir() {
    const char* env = std::getenv("VRN_SCREENS_DIR");
    const std::filesystem::path out = env ? std::filesystem::path(env) : std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(out);
    return out;
}

// The main window at 480 x 300 on the offscreen display, in a scratch
// program folder, over the backdrop colour.
class ScreenTest : public ::testing::Test {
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
        form->SetColor(static_cast<TColor>((kBackdrop & 0xFF) << 16 | (kBackdrop & 0xFF00) | kBackdrop >> 16));
        form->ShowForm();
        Application->ProcessMessages();
    }
    void TearDown() override {
        form->Close();
        delete form;
        Application->SetMainForm(nullptr);
    }
    void Only(TPanel* shown) {
        for (TPanel* p : {form->Panel1, form->F6Panel, form->F1Panel, form->F8Panel, form->F7Panel, form->F4Panel,
                          form->LmPanel, form->FLPanel, form->F5Panel, form->Panel11})
            p->SetVisible(p == shown);
    }
    TControl& Part(const char* name) const {
        auto* c = dynamic_cast<TControl*>(form->FindComponent(name));
        if (!c) throw std::runtime_error(std::string("no control ") + name);
        return *c;
    }

    vtest::ScratchProgram program{"vrnqx32"};
    TForm2* form = nullptr;
};

// The title as the heartbeat reveals it.
inline void RevealTitle(TForm2& f) {
    f.Image3->SetVisible(false);
    for (TControl* c : std::initializer_list<TControl*>{f.Image2, f.Image1, f.Label1, f.Label6, f.Label7, f.Label2,
                                                        f.Label8, f.Label9, f.Label10, f.Label11, f.Label21,
                                                        f.Label24, f.Label25, f.Label22, f.Label45, f.Label47,
                                                        f.Label48, f.Label49, f.Label50, f.Label51})
        c->SetVisible(true);
    f.Image2->SetTop(16);
}

}  // namespace screens
