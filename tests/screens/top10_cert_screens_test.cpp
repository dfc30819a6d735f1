// Pictures of what follows a session, drawn by the real widgets offscreen:
// the top-10 screen with a new entry, its missed-key page, the
// certification screen with a certificate and info page 4. Each drawn part
// must show the colours of what was drawn on it; the pictures stay in
// build/screens/*.png for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/qt/qt_probe.h"
#include "platform/text.h"
#include "trainer/form2.h"
#include "trainer/tests/top10_fixture.h"

#include "screen_checks.h"

namespace {
using namespace screenchecks;

// Pixels close to a colour. Small text is smoothed: only its strongest
// pixels come near the text colour, hence the loose tolerance.
int PixelsNear(const PixelImage& img, uint32_t rgb) { return CountNear(img, Whole(img), rgb, 48); }

class SessionScreens : public FormPictures {
protected:
    void Session(int mode, int lengthIndex, int score, int good, int miss) {
        SetSession(form->Practice, mode, lengthIndex, score, good, miss);
    }
    // What a part of the window shows; it must be on screen.
    PixelImage Shown(const TControl& part) {
        EXPECT_TRUE(qtprobe::WidgetOnScreen(part)) << part.Name();
        return qtprobe::Grab(part);
    }
};

TEST_F(SessionScreens, Top10ScreenWithANewEntry) {
    for (int p = 0; p < 10; ++p) form->DataFile.Image.SetEntry(0, p, MakeEntry("old", 1000 - 100 * p, 60, 1));
    Session(0, 0, 750, 47, 0);
    Only(form->F8Panel);
    form->F8T1->SetEnabled(true);
    vclock::Advance(1000);
    ASSERT_TRUE(form->F7Panel->Visible());
    form->F7M1->SetText("TARO");
    form->F7P1->Click();
    ASSERT_TRUE(form->F4Panel->Visible());
    Picture("top10-new-entry");
    // The new entry's row (4th) is lime, the others white.
    const PixelImage fresh = Shown(*form->c_no4);
    EXPECT_GT(PixelsNear(fresh, kLime), 10);
    EXPECT_EQ(PixelsNear(fresh, kWhite), 0);
    for (const TLabel* row : {form->c_no3, form->c_no5}) {
        const PixelImage old = Shown(*row);
        EXPECT_GT(PixelsNear(old, kWhite), 10) << row->Name();
        EXPECT_EQ(PixelsNear(old, kLime), 0) << row->Name();
    }
}

// Names holding "&" read whole in their rows, and every row's SCORE, GOOD,
// MISS and key rate stand in the same columns.
TEST_F(SessionScreens, Top10RowsShowNamesAsTyped) {
    const char* names[] = {"Tom&Jerry!", "TomXJerry!", "A&B&C", "&&&&&&&&&&"};
    for (int p = 0; p < 10; ++p) form->DataFile.Image.SetEntry(0, p, MakeEntry(p < 4 ? names[p] : "old", 900, 60, 1));
    Session(0, 0, 0, 0, 0);
    Only(form->F4Panel);
    form->ShowTop10Table(0);
    const PixelImage shot = Picture("top10-ampersand");
    const TLabel* rows[] = {form->c_no1, form->c_no2, form->c_no3, form->c_no4, form->c_no5};
    // The columns behind the names: equal numbers in every row.
    auto numbers = [&](const TLabel& row) {
        TRect box = BoxOnForm(row);
        box.Left += 21 * row.Width() / 52;
        return InkColumnsIn(shot, box, kBlack);
    };
    ASSERT_FALSE(numbers(*form->c_no5).empty());
    for (const TLabel* row : rows) {
        SCOPED_TRACE(row->Caption());
        EXPECT_TRUE(qtprobe::WidgetOnScreen(*row));
        EXPECT_EQ(InkColumnsIn(shot, BoxOnForm(*row), kBlack),
                  TextInkColumns(row->Font(), row->Caption(), row->Width(), row->Height()));
        EXPECT_EQ(numbers(*row), numbers(*form->c_no5));
    }
}

TEST_F(SessionScreens, MissedKeyPageOfASession) {
    MissCountsState& m = form->MissCounts;
    for (uint8_t c : {'A', 'S', 'D', 'F', 'J', ';', '0'}) {
        m.SessionMissCounts[c] = static_cast<uint8_t>(c % 7 + 1);
        m.OverallMissCounts[c] = static_cast<uint16_t>(c * 3);
    }
    m.OverallMissCounts['Q'] = 40;  // an earlier session's miss: white
    Session(1, 1, 900, 60, 7);
    form->Title.Switches[SW_C] = 1;
    form->DrawMissedKeyCharts();
    Only(form->F4Panel);
    form->CloseTop10Screen();
    ASSERT_EQ(form->Top10Screen.MissPageShown, 1);
    Picture("top10-misses");
    const PixelImage chart = Shown(*form->F4I1);
    EXPECT_GT(PixelsNear(chart, kRed), 50);
    EXPECT_GT(PixelsNear(chart, kWhite), 500);
    EXPECT_GT(PixelsNear(chart, kBlack), chart.Width * chart.Height / 2);
    EXPECT_GT(PixelsNear(Shown(*form->F4L2), kAqua), 10);
    EXPECT_GT(PixelsNear(Shown(*form->F4L29), kRed), 10);
    EXPECT_FALSE(qtprobe::WidgetOnScreen(*form->F4P2)) << "the table page is hidden";
}

TEST_F(SessionScreens, CertificationScreenWithACertificate) {
    const char name[10] = {'T', 'A', 'R', 'O', ' ', ' ', ' ', ' ', ' ', ' '};
    form->DataFile.Image.SetRegisteredName(name);
    SetCertGrade(form->DataFile.Image, 0, 0, 5);
    Session(1, 1, 2400, 150, 2);
    form->Title.Switches[SW_L] = 1;
    Only(form->F4Panel);
    form->CloseTop10Screen();
    ASSERT_TRUE(form->LmPanel->Visible());
    Picture("certification-certificate");
    const PixelImage certificate = Shown(*form->LmI1);
    EXPECT_GT(PixelsNear(certificate, kNavy), certificate.Width * certificate.Height / 2);
    for (uint32_t rgb : {kWhite, kYellow, kLime, kAqua}) EXPECT_GT(PixelsNear(certificate, rgb), 10) << std::hex << rgb;
    const PixelImage grades = Shown(*form->LmI2);
    for (uint32_t rgb : {kWhite, kYellow, kLime, kAqua}) EXPECT_GT(PixelsNear(grades, rgb), 10) << std::hex << rgb;
}

// A registered name holding "&" reads whole in the name line of info page 4
// and of the certification screen before any grade: the line's ink is that
// of its text drawn whole, wherever the panel centres it.
TEST_F(SessionScreens, TheRegisteredNameShowsAsTyped) {
    const char name[10] = {'A', '&', 'B', '&', 'C', ' ', ' ', ' ', ' ', ' '};
    form->DataFile.Image.SetRegisteredName(name);
    form->DrawCertificate(0);
    auto line = [&](const TPanel& panel, const PixelImage& shot) {
        const int bevels = ((panel.BevelOuter() != bvNone) + (panel.BevelInner() != bvNone)) * panel.BevelWidth();
        TRect inside = BoxOnForm(panel);
        inside = {inside.Left + bevels, inside.Top + bevels, inside.Right - bevels, inside.Bottom - bevels};
        const uint32_t background = Rgb(shot, inside.Left, inside.Top);
        const TextExtent e = MeasureText(panel.Font(), panel.Caption());
        return std::pair{FromFirst(InkColumnsIn(shot, inside, background)),
                         FromFirst(TextInkColumns(panel.Font(), panel.Caption(), e.Width, e.Height))};
    };
    Only(form->Panel1);
    form->Panel6->Show();
    form->Image5->Hide();
    form->Image8->Hide();
    form->Panel8->Show();
    ASSERT_EQ(form->Panel8->Caption(), J("登録名:A&B&C     "));
    const auto [page, pageWant] = line(*form->Panel8, Picture("info-page-4-ampersand"));
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page, pageWant) << "info page 4";

    Only(form->LmPanel);
    ASSERT_EQ(form->LmP3->Caption(), J("登録名:A&B&C     "));
    const auto [cert, certWant] = line(*form->LmP3, Picture("certification-ampersand"));
    EXPECT_FALSE(cert.empty());
    EXPECT_EQ(cert, certWant) << "certification screen";
}

TEST_F(SessionScreens, InfoPage4) {
    const char name[10] = {'H', 'A', 'N', 'A', 'K', 'O', ' ', ' ', ' ', ' '};
    form->DataFile.Image.SetRegisteredName(name);
    SetCertGrade(form->DataFile.Image, 0, 0, 3);
    SetCertGrade(form->DataFile.Image, 4, 2, 1);
    Only(form->Panel1);
    form->DrawCertificate(0);
    // Page 4 of the info pages.
    form->Panel6->Show();
    form->Image5->Hide();
    form->Image8->Show();
    form->Panel8->Show();
    Picture("info-page-4");
    const PixelImage table = Shown(*form->Image8);
    for (uint32_t rgb : {kWhite, kYellow, kAqua}) EXPECT_GT(PixelsNear(table, rgb), 10) << std::hex << rgb;
    EXPECT_EQ(PixelsNear(table, kLime), 0) << "no grade granted on the info page";
    EXPECT_GT(PixelsNear(Shown(*form->Panel8), kWhite), 10);
}

// A data file whose table-0 entry 3 has a name of control bytes and bytes
// CP932 gives no character (a lead byte without its trail last). Its row
// shows its numbers in the columns of the row above, which holds the same
// numbers under a plain name; the NUL shows as a space.
class DamagedNameScreen : public FormPictures {
protected:
    void BeforeBuild() override {
        DataImage image;
        for (int p = 0; p < 10; ++p) image.SetEntry(0, p, MakeEntry("taro", 3000 - 100 * p, 150, 2));
        Top10Entry damaged = MakeEntry("", 2800, 150, 2);
        std::memcpy(damaged.Name, "\x00\x01\x02\x1b\x7f\xff\xfd\x80\xa0\x9f", 10);
        image.SetEntry(0, 3, damaged);
        image.SetEntry(0, 2, MakeEntry("taro", 2800, 150, 2));
        image.Set(field::CheckWord, ComputeCheckWord(image));
        program.Write("vrnqx32.dat", std::string(reinterpret_cast<const char*>(image.Bytes()), DataImage::kSize));
    }
};

TEST_F(DamagedNameScreen, ItsRowShowsItsNumbersInTheirColumns) {
    Only(form->F4Panel);
    ASSERT_EQ(form->DataFile.Image.Entry(0, 3).Name[0], '\0') << "the fixture's name is read as stored";
    const PixelImage img = Picture("top10-damaged-name");
    const TRect plain = BoxOnForm(*form->c_no3), damaged = BoxOnForm(*form->c_no4);
    ASSERT_EQ(plain.Left, damaged.Left);
    const int cell = (plain.Right - plain.Left) / 52;
    auto cellsOf = [&](const TRect& row, int from, int to) {
        std::vector<uint32_t> px;
        for (int y = row.Top; y < row.Bottom; ++y)
            for (int x = row.Left + from * cell; x < row.Left + to * cell; ++x) px.push_back(Rgb(img, x, y));
        return px;
    };
    // Class letter, place and the number columns: as the row above, but
    // for the place's digit (3 and 4, characters 7 and 8).
    EXPECT_EQ(cellsOf(damaged, 0, 7), cellsOf(plain, 0, 7));
    EXPECT_NE(cellsOf(damaged, 7, 9), cellsOf(plain, 7, 9));
    const std::vector<uint32_t> numbers = cellsOf(plain, 21, 52);
    ASSERT_GT(std::count_if(numbers.begin(), numbers.end(), [](uint32_t c) { return c != kBlack; }), 100);
    EXPECT_EQ(cellsOf(damaged, 21, 52), numbers) << "SCORE, GOOD, MISS and the key rate in their columns";
    // The NUL, the name's first character, shows as a space.
    const std::vector<uint32_t> first = cellsOf(damaged, 11, 12);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](uint32_t c) { return c == kBlack; }));
}

}  // namespace
