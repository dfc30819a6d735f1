// Top-10 tables and name entry.
#include "trainer/form2.h"

void TForm2::NameEntryKeyDown(WORD) {}
