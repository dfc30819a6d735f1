// Top-10 screen, the curtain and the missed-key charts.
#include "trainer/form2.h"

void TForm2::Top10KeyUp(WORD) {}
void TForm2::F8T1Timer(TObject*) {}
void TForm2::PlaceNewScore() {}
void TForm2::ShowTop10Table(int) {}
void TForm2::F4P1Click(TObject*) {}
void TForm2::CloseTop10Screen() {}
void TForm2::DrawMissedKeyCharts() {}

void TForm2::BindTop10Events() {}

char ClassLetter(int) { return '*'; }
