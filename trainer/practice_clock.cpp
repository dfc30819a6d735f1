// Practice clock and practice screen.
#include "platform/keyboard.h"
#include "trainer/form2.h"

void TForm2::F1P50Click(TObject*) { SendKey(VK_ESCAPE); }
