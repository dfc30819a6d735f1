// The settings screen as the user opens it after a start on an existing
// data file: the read-and-write status in blue, the path beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_probe.h"
#include "platform/text.h"
#include "tests/support/scratch.h"
#include "trainer/form2.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000, kFace = 0xF0F0F0;

// The colours inside a control's box, counted.
std::map<uint32_t, int> ColoursIn(const PixelImage& img, const TControl& c) {
    int left = c.Left(), top = c.Top();
    for (const TControl* p = c.Parent(); p && p->Parent(); p = p->Parent()) left += p->Left(), top += p->Top();
    std::map<uint32_t, int> n;
    for (int y = top; y < top + c.Height(); ++y)
        for (int x = left; x < left + c.Width(); ++x)
            ++n[img.Pixels[static_cast<size_t>(y) * static_cast<size_t>(img.Width) + static_cast<size_t>(x)] & 0xFFFFFF];
    return n;
}
uint32_t Commonest(const std::map<uint32_t, int>& n) {
    auto best = n.begin();
    for (auto it = n.begin(); it != n.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

class SettingsScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "screens_tests";
        static char* argv[] = {arg0, nullptr};
        InstallQtBackend(argc, argv);
    }
    void TearDown() override {
        form->Close();
        delete form;
        Application->SetMainForm(nullptr);
    }
    vtest::ScratchProgram program{"vrnqx32"};
    TForm2* form = nullptr;
};

TEST_F(SettingsScreen, ShowsTheReadAndWriteStatus) {
    program.Write("vrnqx32.dat", std::string(4095, '\0'));  // all zero: a valid check word
    form = new TForm2(nullptr);
    Application->SetMainForm(form);
    form->ShowForm();
    form->OpenSettingsScreen();
    Application->ProcessMessages();
    ASSERT_EQ(form->Panel13->Caption(), J("読み書き可能"));

    const char* env = std::getenv("VRN_SCREENS_DIR");
    const fs::path out = env ? fs::path(env) : fs::current_path() / "screens";
    fs::create_directories(out);
    ASSERT_TRUE(GrabFormToPng(*form, (out / "settings-read-write.png").string()));
    const PixelImage img = qtprobe::Grab(*form);
    ASSERT_EQ(img.Width, 480);
    ASSERT_EQ(img.Height, 300);

    EXPECT_TRUE(qtprobe::WidgetOnScreen(*form->Panel13));
    const auto status = ColoursIn(img, *form->Panel13);
    EXPECT_EQ(Commonest(status), kBlue);
    EXPECT_GT(status.count(kWhite), 0u) << "no white caption on the status";
    const auto path = ColoursIn(img, *form->Panel12);
    EXPECT_EQ(Commonest(path), kFace);
    EXPECT_GT(path.count(kBlack), 0u) << "no path shown";
    EXPECT_EQ(qtprobe::WidgetToolTip(*form->Panel13), "現存のファイルを開いています.");
    EXPECT_TRUE(qtprobe::WidgetHasFocus(*form->Button1));
}

}  // namespace
