// Mode select and session start.
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "trainer/form2.h"

const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz";
const char ReverseAlphabet[] = "zyxwvutsrqponmlkjihgfedcba";
// ｱ..ﾜ (0xB1-0xDC), then ｦ and ﾝ.
const char KanaOrder[] =
    "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7"
    "\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xA6\xDD";

// ｱｲｳ, ﾇﾎﾗ and ｴﾗｲ as CP932 bytes.
const char* const ModeNames[8] = {"ABC", "QUZ", "RND", "ZYX", "\xB1\xB2\xB3", "\xC7\xCE\xD7", "\xB4\xD7\xB2", "***"};
const int LengthSeconds[4] = {30, 60, 120, 999};
const char* const LengthLabels[4] = {" 30s", " 60s", "120s", "000s"};

void TForm2::ShowModeCaption(int mode) {
    if (mode < 0 || mode > 7) return;
    F6P3->SetCaption(std::string("[ ") + ModeNames[mode] + " ]");
}

void TForm2::ModeSelectKeyPress(uint8_t key) {
    if (key == 27) {
        Panel1->SetVisible(true);
        F6Panel->SetVisible(false);
    }
}

void TForm2::ModeSelectKeyUp(WORD) {}

void TForm2::MakeRandomTexts() {
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
    char* letters = Practice.RandomLetterText;
    for (int i = 0; i < 1021; ++i) {
        char c;
        do {
            c = static_cast<char>(crt::rand() & 0xFF);
        } while (!std::memchr(kLetters, c, sizeof kLetters - 1) || c == 0);
        letters[i] = c;
    }
    letters[1021] = 0;
    char* kana = Practice.RandomKanaText;
    for (int i = 0; i < 1022; ++i) kana[i] = KanaOrder[crt::rand() % 46];
    kana[1022] = 0;
}

void TForm2::F6L3Click(TObject*) { SendKey(VK_ESCAPE); }
void TForm2::F6L20Click(TObject*) { SendKey(VK_RETURN); }

void TForm2::F6P3Click(TObject*) {}
void TForm2::F6L11Click(TObject*) {}
void TForm2::F6L11DblClick(TObject*) {}
void TForm2::F6P2Click(TObject*) {}
void TForm2::SetPracticeMode(int) {}
void TForm2::StartPractice() {}
void TForm2::StartLessonMode() {}
void TForm2::SelectPracticeText() {}
void TForm2::InitPracticeSession() {}
void TForm2::EndPracticeSession() {}

void TForm2::BindModeSelectEvents() {
    F6L3->OnClick = [this](TObject* s) { F6L3Click(s); };
    F6L20->OnClick = [this](TObject* s) { F6L20Click(s); };
}
