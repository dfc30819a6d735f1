// Settings file and settings screen.
#include "trainer/form2.h"

void TForm2::LoadSettings() {}
void TForm2::ReadSettingsFile() {}
void TForm2::SaveSettings() {}
void TForm2::WriteSettingsFile() {}
void TForm2::OpenSettingsScreen() {}
void TForm2::CheckBox1Click(TObject*) {}
void TForm2::Button1Click(TObject*) {}

void TForm2::BindSettingsEvents() {}
