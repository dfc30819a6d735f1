// Practice key check and scoring.
#include "trainer/form2.h"

void TForm2::PracticeKeyPress(uint8_t) {}
