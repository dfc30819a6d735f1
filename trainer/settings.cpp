// Settings file and settings screen.
#include <iterator>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "trainer/form2.h"

namespace {
const char kSection[] = "VRNQX32";

// The flags in the file's order, each with its box.
struct FlagKey {
    const char* key;
    TCheckBox* Form2Components::*box;
};
const FlagKey kFlags[] = {
    {"VRNDATPATHON", &Form2Components::CheckBox1}, {"RESETSW", &Form2Components::CheckBox2},
    {"VRNDATNOTRW", &Form2Components::CheckBox4},  {"STARTZKEY", &Form2Components::CheckBox5},
    {"TITSCOREOFF", &Form2Components::CheckBox6},  {"BMPJPGLOADON", &Form2Components::CheckBox7},
};

std::string SettingsPath() { return ChangeFileExt(Application->ExeName(), ".cfg"); }

// Only the integer 1 ticks: "0", other numbers, "" and words do not.
bool FlagOn(const TMemIniFile& ini, const char* key) { return StrToIntDef(ini.ReadString(kSection, key, "0"), 0) == 1; }
}  // namespace

void TForm2::LoadSettings() {
    Settings.SettingsReadOnly = 0;
    ReadSettingsFile();
    const uint32_t attributes = GetFileAttributesA(SettingsPath());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) Settings.SettingsReadOnly = 1;

    const bool writable = Settings.SettingsReadOnly == 0;
    for (const FlagKey& f : kFlags) (this->*f.box)->SetEnabled(writable);
    if (!writable) {
        Edit1->SetEnabled(false);
        Edit1->SetColor(clBtnFace);
    } else if (CheckBox1->Checked()) {
        Edit1->SetEnabled(true);
        Edit1->SetColor(clWindow);
    }
}

void TForm2::ReadSettingsFile() {
    const TMemIniFile ini(SettingsPath());
    // What could not be read must not be written over with the defaults.
    if (ini.Unreadable()) Settings.SettingsReadOnly = 1;
    // A file edited by hand may hold more than the 250 bytes a user can
    // type; the folder goes in whole, so that the open sequence sees it.
    const int typedLimit = Edit1->MaxLength();
    Edit1->SetMaxLength(0);
    Edit1->SetText(ini.ReadString(kSection, "VRNDATPATH", ""));
    Edit1->SetMaxLength(typedLimit);

    bool on[std::size(kFlags)];
    for (size_t i = 0; i < std::size(kFlags); ++i) on[i] = FlagOn(ini, kFlags[i].key);
    if (on[0]) {
        CheckBox1->SetChecked(true);
        Edit1->SetEnabled(true);
        Edit1->SetColor(clWindow);
    } else {
        Edit1->SetEnabled(false);
        Edit1->SetColor(clBtnFace);
    }
    for (size_t i = 1; i < std::size(kFlags); ++i)
        if (on[i]) (this->*kFlags[i].box)->SetChecked(true);
}

void TForm2::SaveSettings() {
    if (Settings.SettingsReadOnly != 1) WriteSettingsFile();
}

// The whole file goes at once to a new file renamed over the old one: a
// failed write leaves the old settings as they were. Nothing is reported.
void TForm2::WriteSettingsFile() {
    try {
        TMemIniFile ini(SettingsPath());
        ini.WriteString(kSection, "VRNCFGVERSION", "301");
        ini.WriteString(kSection, "VRNDATPATH", Edit1->Text());
        for (const FlagKey& f : kFlags) ini.WriteString(kSection, f.key, (this->*f.box)->Checked() ? "1" : "0");
        ini.UpdateFile();
    } catch (const Exception&) {
    }
}

void TForm2::OpenSettingsScreen() {
    CheckBox3->SetChecked(DataFile.MaximizeAtStart != 0);
    Panel11->SetVisible(true);
    Button1->SetFocus();
    Panel1->SetVisible(false);
}

void TForm2::CheckBox1Click(TObject*) {
    const bool on = CheckBox1->Checked();
    Edit1->SetEnabled(on);
    Edit1->SetColor(on ? clWindow : clBtnFace);
}

void TForm2::Button1Click(TObject*) {
    DataFile.MaximizeAtStart = CheckBox3->Checked() ? 1 : 0;
    SaveSettings();
    Panel1->SetVisible(true);
    Panel11->SetVisible(false);
}

void TForm2::BindSettingsEvents() {
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}
