// Lesson course.
#include "platform/keyboard.h"
#include "trainer/form2.h"

void TForm2::BeginLessons() { FLT1->SetEnabled(true); }
void TForm2::LessonKeyPress(uint8_t) {}
void TForm2::LessonKeyUp(WORD) {}
void TForm2::FLP9Click(TObject*) { SendKey(VK_ESCAPE); }
