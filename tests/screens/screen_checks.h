#pragma once
// The screen-picture tests' main window, shown by the real widgets
// offscreen in a scratch program, and what they read from a picture of it:
// colours by area, and where a control stands on the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/picture_codec.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "platform/vcl.h"
#include "tests/support/scratch.h"
#include "trainer/form2.h"

namespace screenchecks {
// 0xRRGGBB as the pictures hold them.
inline constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xF0F0F0, kRed = 0xFF0000,
                          kBlue = 0x0000FF, kNavy = 0x000080, kTeal = 0x008080, kPurple = 0x800080, kAqua = 0x00FFFF,
                          kYellow = 0xFFFF00, kFuchsia = 0xFF00FF, kLime = 0x00FF00, kSilver = 0xC0C0C0;

inline uint32_t Rgb(const PixelImage& img, int x, int y) {
    return img.Pixels[static_cast<size_t>(y) * static_cast<size_t>(img.Width) + static_cast<size_t>(x)] & 0xFFFFFF;
}
inline TRect Whole(const PixelImage& img) { return {0, 0, img.Width, img.Height}; }
inline std::map<uint32_t, int> Histogram(const PixelImage& img, TRect r) {
    std::map<uint32_t, int> n;
    for (int y = std::max(0, r.Top); y < std::min(img.Height, r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(img.Width, r.Right); ++x) ++n[Rgb(img, x, y)];
    return n;
}
// Two colours no more than `tolerance` steps apart on every channel.
inline bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
inline int CountNear(const PixelImage& img, TRect r, uint32_t rgb, int tolerance) {
    int n = 0;
    for (int y = std::max(0, r.Top); y < std::min(img.Height, r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(img.Width, r.Right); ++x) n += Near(Rgb(img, x, y), rgb, tolerance);
    return n;
}
// Small text is smoothed: its strongest pixels come within a few steps of
// the text colour.
inline bool HasColour(const std::map<uint32_t, int>& n, uint32_t rgb) {
    for (const auto& [c, count] : n)
        if (Near(c, rgb, 8)) return true;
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
inline std::map<uint32_t, int> ColoursIn(const PixelImage& img, const TControl& c) {
    return Histogram(img, BoxOnForm(c));
}
// The columns of a box that hold anything but the background, counted
// from its left edge; and those of a text drawn whole in a font, as a
// left-aligned label of that size draws it.
inline std::vector<int> InkColumnsIn(const PixelImage& img, const TRect& box, uint32_t background) {
    return qtprobe::InkColumns(img, box, background, box.Left);
}
inline std::vector<int> TextInkColumns(const TFont& font, const std::string& cp932, int width, int height) {
    const PixelImage whole = qtprobe::TextUnclipped(font, cp932, clBlack, width, height, 0);
    return qtprobe::InkColumns(whole, Whole(whole), kBlack, 0);
}
// The same columns moved to start at 0: a centred text, wherever it stands.
inline std::vector<int> FromFirst(std::vector<int> columns) {
    const int first = columns.empty() ? 0 : columns.front();
    for (int& c : columns) c -= first;
    return columns;
}

// The title as the heartbeat reveals it, the logo landed, without the title
// picture.
inline void RevealTitle(TForm2& f) {
    f.Image3->SetVisible(false);
    f.RevealTitle();
    f.Image2->SetTop(16);
}

// The main window of a fresh program, shown at 480 x 300. The hooks run
// before the form is built (files the start-up reads), before it is shown
// and after the show has been drawn (a first heartbeat tick).
class FormPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "screens_tests";
        static char* argv[] = {arg0, nullptr};
        InstallQtBackend(argc, argv);
    }
    void SetUp() override {
        BeforeBuild();
        form = new TForm2(nullptr);
        Application->SetMainForm(form);
        BeforeShow();
        form->ShowForm();
        Application->ProcessMessages();
        AfterShow();
        Application->ProcessMessages();
    }
    void TearDown() override {
        form->Close();
        delete form;
        Application->SetMainForm(nullptr);
    }
    virtual void BeforeBuild() {}
    virtual void BeforeShow() {}
    virtual void AfterShow() {}

    // Shows one screen, hides the others (none for nullptr).
    void Only(TPanel* shown) {
        for (TPanel* p : form->Screens()) p->SetVisible(p == shown);
    }
    // Key presses through the form's dispatch, one a byte (CP932).
    void Type(const std::string& keys) {
        for (char c : keys) form->DispatchKeyPress(c);
    }
    // Tests run in the build folder: the pictures go to build/screens
    // unless VRN_SCREENS_DIR names another folder.
    static std::filesystem::path PicturesFolder() {
        const char* env = std::getenv("VRN_SCREENS_DIR");
        const std::filesystem::path out = env ? std::filesystem::path(env) : std::filesystem::current_path() / "screens";
        std::filesystem::create_directories(out);
        return out;
    }
    // The window as drawn now, kept as <name>.png.
    PixelImage Picture(const std::string& name) {
        Application->ProcessMessages();
        EXPECT_TRUE(GrabFormToPng(*form, (PicturesFolder() / (name + ".png")).string())) << name;
        return qtprobe::Grab(*form);
    }

    vtest::ScratchProgram program{"vrnqx32"};
    TForm2* form = nullptr;
};
}  // namespace screenchecks
