// Statistics page: the first info page of the title screen.
#include "trainer/form2.h"

void TForm2::DrawStatistics() {
    if (Image5->Picture()->Empty()) Image5->Picture()->CreateBitmap(Image5->Width(), Image5->Height());
}

void TForm2::DrawInfoText(int, int, TColor, const char*) {}
