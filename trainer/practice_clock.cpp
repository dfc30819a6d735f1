// Practice clock and practice screen.
#include "platform/keyboard.h"
#include "trainer/form2.h"

void TForm2::F1P50Click(TObject*) { SendKey(VK_ESCAPE); }

void TForm2::F1T1Timer(TObject*) {}
void TForm2::RefreshPracticeScreen() {}
void TForm2::FormatRemainingTime() {}

void TForm2::BindPracticeEvents() {
    F1P50->OnClick = [this](TObject* s) { F1P50Click(s); };
}
