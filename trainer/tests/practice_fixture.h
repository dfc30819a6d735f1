#pragma once
// A practice session in a test: started from the mode-select screen, keys
// typed through the window's routing, the clock advanced tick by tick.
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "trainer/tests/trainer_fixture.h"

class PracticeFixture : public TrainerFixture {
protected:
    void SetUp() override {
        Start();
        FirstTick();
    }
    PracticeState& P() { return form->Practice; }
    DataImage& Image() { return form->DataFile.Image; }
    void SetSwitch(SwitchIndex s, bool on) { form->Title.Switches[s] = on ? 1 : 0; }

    // Starts a session of a mode and length as the mode-select screen does.
    // The drift check of the clock sees no lag unless a test makes one: the
    // calendar is put on a whole second and the checks on odd ticks. (With
    // ticks of exactly 100 ms, a check on the tick that completes a second
    // sees the calendar one second ahead of the count, which has not yet
    // taken that tick's tenth off.)
    void Begin(int mode, int length = 0) {
        Only(form->F6Panel);
        P().PracticeMode = mode;
        P().LengthIndex = length;
        vclock::SetCalendarSeconds(vclock::CalendarSeconds());
        form->PracticeClock.DriftTicks = 3;
        form->StartPractice();
    }
    // The session's text replaced by one of the test's (the display window
    // refilled as a start fills it). Zero bytes follow it, as in the
    // program's text buffers.
    void UseText(const std::string& cp932) {
        text_ = cp932;
        text_.append(8, '\0');
        P().PracticeText = text_.data();
        form->InitPracticeSession();
    }
    // Types CP932 bytes; "\x01" holds Shift down for the next key.
    void Type(const std::string& bytes) {
        bool shift = false;
        for (char c : bytes) {
            if (c == '\x01') {
                shift = true;
                continue;
            }
            vkeys::SetDown(VK_SHIFT, shift);
            vtest::TypeChar(*form, c);
            vkeys::SetDown(VK_SHIFT, false);
            shift = false;
        }
    }
    void TypeUtf8(const char* utf8) { Type(ToCp932(utf8)); }
    // Ticks of the practice clock (100 ms each).
    void Ticks(int n) { vclock::Advance(100u * static_cast<uint32_t>(n)); }
    static uint8_t B(const char* utf8) { return static_cast<uint8_t>(ToCp932(utf8)[0]); }

private:
    std::string text_;
};
