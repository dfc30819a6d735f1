// Heartbeat: the 50 ms timer of the title side of the program.
#include "trainer/form2.h"

void TForm2::Timer1Timer(TObject*) { Heartbeat.InputReady = 1; }
