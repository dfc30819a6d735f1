// Pictures of running practice sessions, drawn by the real widgets
// offscreen into build/screens: the keyboard with its marked key, the kana
// legends, and the split lines on the keyboard lid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/frozen_clock.h"
#include "platform/qt/qt_probe.h"
#include "platform/text.h"
#include "screen_checks.h"

namespace {
using namespace screenchecks;

// A picture of the window, kept in build/screens, and questions about it.
struct Snapshot {
    PixelImage image;

    // Pixels of the control's place within 8 steps of the colour on every
    // channel (small text is smoothed).
    int Count(const TControl& c, uint32_t rgb) const { return CountNear(image, BoxOnForm(c), rgb, 8); }
    bool Shows(const TControl& c, uint32_t rgb) const { return Count(c, rgb) > 0; }
    // The pixels of the control's place, row by row.
    std::vector<uint32_t> Part(const TControl& c) const {
        const TRect r = BoxOnForm(c);
        std::vector<uint32_t> v;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) v.push_back(image.Pixels[static_cast<size_t>(y * image.Width + x)]);
        return v;
    }
};

class PracticeScreens : public FormPictures {
protected:
    void AfterShow() override { vclock::Advance(50); }  // the first heartbeat tick opens the key gate
    TPanel* Key(const char* name) { return form->PracticeKeys[KeyIndexByName(name)]; }
    void Begin(int mode, int length) {
        for (TPanel* p : {form->Panel1, form->F6Panel, form->F1Panel}) p->SetVisible(p == form->F6Panel);
        form->Practice.PracticeMode = mode;
        form->Practice.LengthIndex = length;
        // The clock's drift checks off the whole seconds: no correction.
        vclock::SetCalendarSeconds(vclock::CalendarSeconds());
        form->PracticeClock.DriftTicks = 3;
        form->StartPractice();
    }
    Snapshot Take(const char* name) {
        Snapshot p{Picture(name)};
        EXPECT_EQ(p.image.Width, 480);
        EXPECT_EQ(p.image.Height, 300);
        return p;
    }
};

TEST_F(PracticeScreens, RunningSessionsShowTheKeyboardOrTheLid) {
    // ABC, switch K off: the keyboard shows, the key of "d" marked lime.
    Begin(0, 0);
    Type("abcx");
    vclock::Advance(1000);
    const Snapshot abc = Take("practice-abc");
    ASSERT_TRUE(qtprobe::WidgetOnScreen(*form->F1P3));
    EXPECT_FALSE(qtprobe::WidgetOnScreen(*form->F1P1));
    EXPECT_TRUE(abc.Shows(*Key("D"), kLime));
    EXPECT_TRUE(abc.Shows(*Key("C"), kWhite));
    EXPECT_FALSE(abc.Shows(*Key("C"), kLime)) << "the last key's mark is gone";
    EXPECT_FALSE(abc.Shows(*Key("A"), kLime));
    EXPECT_GT(abc.Count(*Key("Q"), kBlack), Key("Q")->Width() * Key("Q")->Height() / 2) << "key faces are black";
    EXPECT_TRUE(abc.Shows(*form->F1L9, kFuchsia));
    EXPECT_TRUE(abc.Shows(*form->F1L15, kWhite)) << "the cursor overlay shows the character to type";
    EXPECT_EQ(form->F1L2->Caption(), "029.0");
    EXPECT_TRUE(abc.Shows(*form->F1L2, kWhite));
    EXPECT_TRUE(abc.Shows(*form->F1L8, kWhite));

    // ｱｲｳ: kana legends on the same keys, the key of "ｲ" marked.
    Begin(4, 0);
    Type(ToCp932("ｱ"));
    const Snapshot kana = Take("practice-kana");
    EXPECT_TRUE(kana.Shows(*Key("E"), kLime));
    EXPECT_FALSE(kana.Shows(*Key("3"), kLime));
    for (const char* key : {"3", "A", "SPC", "SFT", "Q", "AB"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(kana.Part(*Key(key)), abc.Part(*Key(key))) << "the legend changed";
        EXPECT_TRUE(kana.Shows(*Key(key), kWhite) || kana.Shows(*Key(key), kSilver));
    }

    // A timed session with switch K on: the lid with its header, the split
    // lines (lime where a best was beaten) and the live position.
    form->Title.Switches[SW_K] = 1;
    Begin(0, 0);
    Type("a");
    vclock::Advance(5100);
    Begin(0, 0);
    Type("abcd");
    vclock::Advance(10100);
    const Snapshot splits = Take("practice-splits");
    ASSERT_TRUE(qtprobe::WidgetOnScreen(*form->F1P1));
    EXPECT_EQ(form->F1L16->Caption(), "005s  00064  00016");
    EXPECT_EQ(form->F1L17->Caption(), "010s  00064  00000");
    EXPECT_TRUE(splits.Shows(*form->F1L16, kLime));
    EXPECT_FALSE(splits.Shows(*form->F1L17, kLime));
    EXPECT_TRUE(splits.Shows(*form->F1L17, kWhite));
    EXPECT_TRUE(splits.Shows(*form->F1P2, kNavy));
    EXPECT_TRUE(splits.Shows(*form->F1P2, kWhite));
    EXPECT_TRUE(splits.Shows(*form->Label39, kBlue)) << "below the tenth of the built-in table";
    EXPECT_FALSE(splits.Shows(*Key("E"), kLime)) << "the lid covers the keyboard";
    EXPECT_NE(splits.image.Pixels, abc.image.Pixels);
}

// Words holding "&" from the dictionary: the display window reads them
// whole, every character in its place, and the cursor overlay draws the
// character to type, "&" too, white in the sixth place.
TEST_F(PracticeScreens, TheDisplayWindowShowsAmpersandsAsTheyAre) {
    struct Row {
        const char* words;
        const char* typed;
        const char* window;  // the display window then
    } rows[] = {
        {"ab&cdefgh ", "ab", "   ab&cdefg"},  // "&" is the key to type
        {"!&A( ", "", "     !&A( !"},
    };
    std::vector<std::string> texts;  // the session reads its text from here
    texts.reserve(std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.words);
        Begin(1, 0);
        std::string& text = texts.emplace_back(std::string(r.words) + r.words);
        text.append(8, '\0');
        form->Practice.PracticeText = text.data();
        form->InitPracticeSession();
        Type(r.typed);
        ASSERT_EQ(std::string(form->Practice.DisplayWindow), r.window);
        const Snapshot shot = Take(("practice-ampersand-" + std::to_string(&r - rows + 1)).c_str());
        const TLabel& window = *form->F1L9;
        const TRect box = BoxOnForm(window);
        EXPECT_EQ(InkColumnsIn(shot.image, box, kBlack),
                  TextInkColumns(window.Font(), r.window, window.Width(), window.Height()));
        // White only in the sixth place, where the overlay draws.
        const int cell = window.Width() / 11;
        EXPECT_GT(CountNear(shot.image, TRect{box.Left + 5 * cell, box.Top, box.Left + 6 * cell, box.Bottom}, kWhite, 48), 0);
        EXPECT_EQ(CountNear(shot.image, box, kWhite, 48),
                  CountNear(shot.image, TRect{box.Left + 5 * cell, box.Top, box.Left + 6 * cell, box.Bottom}, kWhite, 48));
    }
}

}  // namespace
