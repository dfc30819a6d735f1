// Top-10 screen, the curtain and the missed-key charts.
#include "trainer/form2.h"

void TForm2::Top10KeyUp(WORD) {}
