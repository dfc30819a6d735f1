// Top-10 tables and name entry.
#include "trainer/form2.h"

void TForm2::NameEntryKeyDown(WORD) {}
void TForm2::StoreNewScore() {}
void TForm2::F7P1Click(TObject*) {}
void TForm2::Button3Click(TObject*) {}

void TForm2::BindNameEntryEvents() {}

int RankOfScore(const DataImage& image, int score, int mode, int lengthIndex) {
    const int table = Top10TableIndex(mode, lengthIndex);
    int rank = 0;
    while (rank < 10 && image.Entry(table, rank).Score >= score) ++rank;
    return rank;
}

int ScoreAtRank(const DataImage& image, int position, int mode, int lengthIndex) {
    if (position < 0 || position > 9) return 0;
    return image.Entry(Top10TableIndex(mode, lengthIndex), position).Score;
}
void OpenTop10Slot(DataImage&, int, int) {}
void SetTop10Entry(DataImage&, int, int, int, const char*, int, int, int) {}
void ResetTop10Tables(DataImage&) {}
