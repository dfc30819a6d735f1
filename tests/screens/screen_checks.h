#pragma once
// The screen-picture tests' main window, shown by the real widgets
// offscreen in a scratch program, and what they read from a picture of it:
// colours by area, and where a control stands on the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/picture_codec.h"
#include "platform/qt/qt_backend.h"
#include "platform/vcl.h"
#include "tests/support/scratch.h"
#include "trainer/form2.h"

namespace screenchecks {
// 0xRRGGBB as the pictures hold them.
inline constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xF0F0F0, kRed = 0xFF0000,
                          kBlue = 0x0000FF, kNavy = 0x000080, kTeal = 0x008080, kPurple = 0x800080, kAqua = 0x00FFFF,
                          kYellow = 0xFFFF00, kFuchsia = 0xFF00FF;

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

class FormPictures : public ::testing::Test {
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
}  // namespace screenchecks
