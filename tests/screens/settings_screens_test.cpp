// The settings screen as the user opens it after a start on an existing
// data file: the read-and-write status in blue, the path beside it.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/qt_probe.h"
#include "platform/text.h"
#include "trainer/form2.h"

#include "screen_checks.h"

namespace {
using namespace screenchecks;

class SettingsScreen : public FormPictures {
protected:
    void BeforeBuild() override {
        program.Write("vrnqx32.dat", std::string(4095, '\0'));  // all zero: a valid check word
    }
};

TEST_F(SettingsScreen, ShowsTheReadAndWriteStatus) {
    form->OpenSettingsScreen();
    Application->ProcessMessages();
    ASSERT_EQ(form->Panel13->Caption(), J("読み書き可能"));

    const PixelImage img = Picture("settings-read-write");
    ASSERT_EQ(img.Width, 480);
    ASSERT_EQ(img.Height, 300);

    EXPECT_TRUE(qtprobe::WidgetOnScreen(*form->Panel13));
    const auto status = ColoursIn(img, *form->Panel13);
    EXPECT_EQ(MostCommon(status), kBlue);
    EXPECT_GT(status.count(kWhite), 0u) << "no white caption on the status";
    const auto path = ColoursIn(img, *form->Panel12);
    EXPECT_EQ(MostCommon(path), kFace);
    EXPECT_GT(path.count(kBlack), 0u) << "no path shown";
    EXPECT_EQ(qtprobe::WidgetToolTip(*form->Panel13), "現存のファイルを開いています.");
    EXPECT_TRUE(qtprobe::WidgetHasFocus(*form->Button1));
    EXPECT_TRUE(HasColour(ColoursIn(img, *form->Button2), kRed)) << "\"消去\" in its red font";
    EXPECT_FALSE(HasColour(ColoursIn(img, *form->Button3), kRed));
}

}  // namespace
