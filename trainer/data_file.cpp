// Data file: opened at start-up, written back at exit.
#include "trainer/form2.h"

void TForm2::OpenDataFile() {}
void TForm2::SaveDataFile() {}
void TForm2::CloseDataFile() {}
void TForm2::ResetDataImage() {}
