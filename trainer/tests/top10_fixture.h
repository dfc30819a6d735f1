#pragma once
// The trainer after a practice session, for the tests of the top-10 tables,
// the top-10 screen and the certification: the result of the session, a
// table to place it in, and the screen the player sees.
#include <cstring>
#include <iterator>
#include <string>

#include "platform/keyboard.h"
#include "platform/testing.h"
#include "trainer/tests/trainer_fixture.h"

inline Top10Entry MakeEntry(const char* name, int score, int good, int miss) {
    Top10Entry e;
    std::memcpy(e.Name, StoredName(name).data(), sizeof e.Name);
    e.Score = static_cast<uint16_t>(score);
    e.Good = static_cast<uint16_t>(good);
    e.Miss = static_cast<uint16_t>(miss);
    return e;
}
inline std::string EntryName(const Top10Entry& e) { return std::string(e.Name, sizeof e.Name); }

// The practice state a session leaves behind.
inline void SetSession(PracticeState& p, int mode, int lengthIndex, int score, int good, int miss) {
    p.PracticeMode = mode;
    p.LengthIndex = lengthIndex;
    p.Score = score;
    p.GoodCount = good;
    p.MissCount = miss;
}

class Top10Fixture : public TrainerFixture {
protected:
    void SetUp() override {
        Start();
        FirstTick();
    }
    // Table `table` holds "p0" 1000 down to "p9" 100, GOOD = SCORE / 16.
    void FillTable(int table) {
        for (int p = 0; p < 10; ++p) {
            const std::string name = "p" + std::to_string(p);
            form->DataFile.Image.SetEntry(table, p, MakeEntry(name.c_str(), 1000 - 100 * p, (1000 - 100 * p) / 16, p));
        }
    }
    void Session(int mode, int lengthIndex, int score, int good, int miss) {
        SetSession(form->Practice, mode, lengthIndex, score, good, miss);
    }
    // The end of a session as the practice module leaves it: the curtain
    // with its timer running, or the top-10 screen after GOOD 0.
    void EndSession() {
        if (form->Practice.GoodCount > 0) {
            Only(form->F8Panel);
            form->F8T1->SetEnabled(true);
        } else {
            Only(form->F4Panel);
        }
    }
    // The visible screen by name; the top-10 screen's missed-key page names
    // its chart.
    std::string Screen() const {
        TForm2& f = *form;
        // In the order of Screens().
        static const char* const kNames[] = {"title",   "mode select",   "practice", "curtain", "name entry",
                                             "top-10", "certification", "lesson",   "about",   "settings"};
        static_assert(std::size(kNames) == std::tuple_size_v<decltype(f.Screens())>);
        std::string names;
        for (size_t i = 0; i < std::size(kNames); ++i) {
            TPanel* panel = f.Screens()[i];
            if (!panel->Visible()) continue;
            if (!names.empty()) names += " + ";
            names += kNames[i];
            if (panel == f.F4Panel && f.F4P3->Visible()) names += f.F4I2->Visible() ? " kana misses" : " misses";
        }
        return names;
    }
    // What the player does to get on from the screen shown: a name and
    // Enter, Space, or any key on the certification screen.
    void GoOn() {
        TForm2& f = *form;
        if (f.F7Panel->Visible()) {
            for (char c : std::string("TARO")) vtest::TypeChar(f, c);
            vtest::PressKey(f, VK_RETURN, '\r');
        } else {
            vtest::PressKey(f, VK_SPACE, ' ');
        }
    }
};
