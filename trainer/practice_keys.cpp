// Practice key check and scoring.
#include "trainer/form2.h"

void TForm2::PracticeKeyPress(uint8_t) {}
void TForm2::CountMissedKey(uint8_t) {}

int ScoreOf(int good, int miss) {
    const int score = (good - miss) * 16;
    return score < 0 ? 0 : score > 65535 ? 65535 : score;
}
