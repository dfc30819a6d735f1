// Lesson course.
#include "platform/keyboard.h"
#include "trainer/form2.h"

void TForm2::BeginLessons() { FLT1->SetEnabled(true); }
void TForm2::LessonKeyPress(uint8_t) {}
void TForm2::LessonKeyUp(WORD) {}
void TForm2::FLP9Click(TObject*) { SendKey(VK_ESCAPE); }
void TForm2::FLT1Timer(TObject*) {}
void TForm2::SkipToNextLesson() {}
void TForm2::ShowGuidedStep(int, int) {}
int TForm2::CheckGuidedKey(int, int, uint8_t) { return 3; }
int TForm2::DrillStep(int, uint8_t) { return 0; }
void TForm2::ShowDrillTitle(int) {}
void TForm2::ClearGuidedLines() {}
void TForm2::ClearLessonLines() {}
void TForm2::HideGuidedLines() {}
void TForm2::ShowGuidedLines() {}
void TForm2::HideDrillLine() {}
void TForm2::ShowDrillLine() {}

void TForm2::BindLessonEvents() {
    FLP9->OnClick = [this](TObject* s) { FLP9Click(s); };
}
