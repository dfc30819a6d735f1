// A picture of every screen of the main window at 480 x 300, drawn by the
// real widgets offscreen. Each screen must cover the window, differ from
// the others and show its own colours where its parts stand; the pictures
// stay in build/screens/*.png for review.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/qt_probe.h"
#include "tests/support/components.h"
#include "trainer/form2.h"

#include "screen_checks.h"

namespace {
using namespace screenchecks;

// The form's own colour while the pictures are taken: no screen uses it, so
// a screen that is hidden or does not cover the window shows it.
constexpr uint32_t kBackdrop = 0x123456;

// A part of a screen and a colour it shows (its text or its face).
struct Shows {
    const char* control;
    uint32_t rgb;
};
struct Screen {
    const char* file;
    std::function<void(TForm2&)> show;
    uint32_t background;  // the colour most of the picture has
    std::vector<Shows> parts;
};

class Screens : public FormPictures {
protected:
    void BeforeShow() override {
        form->SetColor(static_cast<TColor>((kBackdrop & 0xFF) << 16 | (kBackdrop & 0xFF00) | kBackdrop >> 16));
    }
    TControl& Part(const char* name) const {
        auto* c = dynamic_cast<TControl*>(vtest::FindComponent(*form, name));
        if (!c) throw std::runtime_error(std::string("no control ") + name);
        return *c;
    }
};

TEST_F(Screens, EveryScreenCoversTheWindowWithItsOwnPicture) {
    auto only = [this](TPanel* TForm2::*screen) { return [this, screen](TForm2& f) { Only(f.*screen); }; };
    const std::vector<Screen> screens = {
        {"title-splash", only(&TForm2::Panel1), kBlack, {{"Image3", kAqua}, {"Image3", kTeal}, {"Image3", kYellow}}},
        {"title", [&](TForm2& f) { Only(f.Panel1), RevealTitle(f); }, kWhite,
         {{"Label48", kRed}, {"Label49", kBlue}, {"Label50", kPurple}, {"Image2", kNavy}, {"Image1", kYellow}}},
        {"title-info", [&](TForm2& f) { Only(f.Panel1), RevealTitle(f), f.Panel6->Show(), f.Image5->Show(); },
         kBlack, {{"Panel1", kWhite}, {"Panel6", kBlack}, {"Label12", kWhite}}},
        {"mode-select", only(&TForm2::F6Panel), kBlack,
         {{"F6L13", kAqua}, {"F6L14", kFuchsia}, {"F6P3", kYellow}, {"F6L3", kYellow}}},
        {"practice", only(&TForm2::F1Panel), kBlack, {{"F1L1", kAqua}, {"F1L2", kWhite}, {"F1P50", kYellow}}},
        {"curtain", only(&TForm2::F8Panel), kBlack, {{"F8I1", kBlack}}},
        {"name-entry", only(&TForm2::F7Panel), kBlack,
         {{"F7L3", kWhite}, {"F7L4", kYellow}, {"F7L5", kAqua}, {"F7P1", kRed}}},
        {"top10", only(&TForm2::F4Panel), kBlack, {{"F4L13", kRed}, {"F4L14", kYellow}, {"F4P1", kYellow}}},
        {"certification", only(&TForm2::LmPanel), kWhite, {{"LmPanel", kFace}, {"LmP3", kNavy}, {"LmP1", kBlue}}},
        {"lesson", only(&TForm2::FLPanel), kBlack, {{"FLL5", kWhite}, {"FLP9", kYellow}, {"FLL13", kBlue}}},
        {"about", only(&TForm2::F5Panel), kBlack,
         {{"F5L4", kAqua}, {"Label44", kRed}, {"F5P7", kBlue}, {"F5P1", kNavy}}},
        {"settings", only(&TForm2::Panel11), kFace, {{"Label43", kRed}, {"Label41", kAqua}}},
    };

    Only(nullptr);
    Application->ProcessMessages();
    const PixelImage blank = qtprobe::Grab(*form);
    ASSERT_EQ(blank.Width, 480);
    ASSERT_EQ(blank.Height, 300);
    ASSERT_EQ(MostCommon(Histogram(blank, {0, 0, 480, 300})), kBackdrop) << "the backdrop shows without a screen";

    std::vector<PixelImage> pictures;
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.file);
        s.show(*form);
        const PixelImage& img = pictures.emplace_back(Picture(s.file));
        ASSERT_EQ(img.Width, blank.Width);
        ASSERT_EQ(img.Height, blank.Height);

        const std::map<uint32_t, int> all = Histogram(img, {0, 0, img.Width, img.Height});
        EXPECT_NE(img.Pixels, blank.Pixels);
        EXPECT_EQ(all.count(kBackdrop), 0u) << "the screen leaves part of the window uncovered";
        EXPECT_EQ(MostCommon(all), s.background);
        for (const Shows& p : s.parts) {
            const TControl& part = Part(p.control);
            EXPECT_TRUE(qtprobe::WidgetOnScreen(part)) << p.control;
            EXPECT_TRUE(HasColour(Histogram(img, BoxOnForm(part)), p.rgb))
                << p.control << " shows no pixel of " << std::hex << p.rgb;
        }
        if (std::string(s.file) == "title-info") form->Panel6->Hide();
    }
    for (size_t i = 0; i < screens.size(); ++i)
        for (size_t j = i + 1; j < screens.size(); ++j)
            EXPECT_NE(pictures[i].Pixels, pictures[j].Pixels) << screens[i].file << " and " << screens[j].file;
}

}  // namespace
