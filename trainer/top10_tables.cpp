// Top-10 tables and name entry.
#include "trainer/form2.h"

void TForm2::NameEntryKeyDown(WORD) {}
void TForm2::StoreNewScore() {}
void TForm2::F7P1Click(TObject*) {}
void TForm2::Button3Click(TObject*) {}

void TForm2::BindNameEntryEvents() {}

int RankOfScore(const DataImage&, int, int, int) { return 10; }
int ScoreAtRank(const DataImage&, int, int, int) { return 0; }
void OpenTop10Slot(DataImage&, int, int) {}
void SetTop10Entry(DataImage&, int, int, int, const char*, int, int, int) {}
void ResetTop10Tables(DataImage&) {}
