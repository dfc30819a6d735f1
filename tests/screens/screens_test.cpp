// A picture of every screen of the main window at 480 x 300, drawn by the
// real widgets offscreen, for reviewing the look (build/screens/*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/qt/qt_backend.h"
#include "platform/testing.h"
#include "trainer/form2.h"

namespace fs = std::filesystem;

TEST(Screens, PictureOfEveryScreen) {
    const char* env = std::getenv("VRN_SCREENS_DIR");
    // Tests run in the build folder: the pictures go to build/screens.
    fs::path out = env ? fs::path(env) : fs::current_path() / "screens";
    fs::create_directories(out);
    fs::path home = fs::temp_directory_path() / ("vrnqx32-screens-" + std::to_string(::getpid()));
    fs::create_directories(home);
    vtest::SetExeName((home / "vrnqx32").string());

    static int argc = 1;
    static char arg0[] = "screens_tests";
    static char* argv[] = {arg0, nullptr};
    InstallQtBackend(argc, argv);

    auto* form = new TForm2(nullptr);
    Application->SetMainForm(form);
    form->ShowForm();
    Application->ProcessMessages();

    TPanel* screens[] = {form->Panel1, form->F6Panel, form->F1Panel, form->F8Panel, form->F7Panel,
                         form->F4Panel, form->LmPanel, form->FLPanel, form->F5Panel, form->Panel11};
    auto only = [&](TPanel* shown) {
        for (TPanel* p : screens) p->SetVisible(p == shown);
        Application->ProcessMessages();
    };
    auto grab = [&](const std::string& name) {
        fs::path file = out / (name + ".png");
        ASSERT_TRUE(GrabFormToPng(*form, file.string())) << name;
        EXPECT_GT(fs::file_size(file), 500u) << name;
    };

    only(form->Panel1);
    grab("title-splash");
    // The title as the heartbeat reveals it.
    form->Image3->SetVisible(false);
    for (TControl* c : std::initializer_list<TControl*>{form->Image2, form->Image1, form->Label1, form->Label6,
                                                        form->Label7, form->Label2, form->Label8, form->Label9,
                                                        form->Label10, form->Label11, form->Label21, form->Label24,
                                                        form->Label25, form->Label22, form->Label45, form->Label47,
                                                        form->Label48, form->Label49, form->Label50, form->Label51})
        c->SetVisible(true);
    form->Image2->SetTop(16);
    grab("title");
    form->Panel6->SetVisible(true);
    form->Image5->SetVisible(true);
    grab("title-info");
    form->Panel6->SetVisible(false);

    const std::pair<TPanel*, const char*> named[] = {
        {form->F6Panel, "mode-select"}, {form->F1Panel, "practice"},      {form->F8Panel, "curtain"},
        {form->F7Panel, "name-entry"},  {form->F4Panel, "top10"},         {form->LmPanel, "certification"},
        {form->FLPanel, "lesson"},      {form->F5Panel, "about"},         {form->Panel11, "settings"},
    };
    for (const auto& [screen, name] : named) {
        only(screen);
        grab(name);
    }
    form->Close();
    delete form;
    Application->SetMainForm(nullptr);
    fs::remove_all(home);
}
