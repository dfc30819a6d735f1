// Grades, the certification screen step by step, the certificate and grade
// table drawn on their images, "消去" and the certificate-name dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/components.h"
#include "trainer/digits.h"
#include "trainer/form9.h"
#include "trainer/tests/top10_fixture.h"

namespace {

// Checks the formula at both ends and the step between adjacent grades. For example, ﾇﾎﾗ (mode 5)
// at 120 s needs 100 * 7 + 1200 * 4 = 5500 for grade 1.
TEST(GradeThreshold, GradeEightAndOneOfEveryModeAtEachLength) {
    // SCORE of grade 8 and of grade 1 at 30, 60 and 120 s.
    const int table[7][3][2] = {
        {{1800, 3900}, {3600, 5700}, {7200, 9300}},  // ABC
        {{1200, 2600}, {2400, 3800}, {4800, 6200}},  // QUZ
        {{600, 1300}, {1200, 1900}, {2400, 3100}},   // RND
        {{1800, 3900}, {3600, 5700}, {7200, 9300}},  // ZYX
        {{1800, 3900}, {3600, 5700}, {7200, 9300}},  // ｱｲｳ
        {{1200, 1900}, {2400, 3100}, {4800, 5500}},  // ﾇﾎﾗ
        {{600, 1300}, {1200, 1900}, {2400, 3100}},   // ｴﾗｲ
    };
    for (int mode = 0; mode < 7; ++mode) {
        for (int length = 0; length < 3; ++length) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " length " << length);
            EXPECT_EQ(GradeThreshold(mode, length, 8), table[mode][length][0]);
            EXPECT_EQ(GradeThreshold(mode, length, 1), table[mode][length][1]);
            EXPECT_EQ(GradeThreshold(mode, length, 7) - GradeThreshold(mode, length, 8), GradeStep[mode]);
        }
    }
}

// Each argument is set just outside its own range while the others stay valid, so every range
// check is exercised on its own.
TEST(GradeThreshold, ArgumentsOutsideTheirRangesNeed9999) {
    const int args[][3] = {{-1, 0, 8}, {7, 0, 8}, {0, -1, 8}, {0, 3, 8}, {0, 0, 0}, {0, 0, 9}, {0, 0, -1}};
    for (const auto& a : args) EXPECT_EQ(GradeThreshold(a[0], a[1], a[2]), 9999) << a[0] << " " << a[1] << " " << a[2];
}

// The grade of mode 5 at 120 s lands in slot 2 * 7 + 5 of the grade bytes and reads back
// unchanged.
TEST(Grades, StoredByLengthAndModeAndADamagedByteReadsAsNone) {
    DataImage image;
    SetCertGrade(image, 5, 2, 3);
    EXPECT_EQ(image.Bytes()[3437 + 2 * 7 + 5], 3);
    EXPECT_EQ(GetCertGrade(image, 5, 2), 3);
    // The byte of a damaged file stays as it is; only its reading is cleaned.
    const std::pair<uint8_t, int> bytes[] = {{0, 0}, {1, 1}, {8, 8}, {9, 0}, {0x7F, 0}, {0x80, 0}, {0xFF, 0}};
    for (const auto& [byte, read] : bytes) {
        image.Bytes()[3437 + 1 * 7 + 0] = byte;
        EXPECT_EQ(GetCertGrade(image, 0, 1), read) << int(byte);
        EXPECT_EQ(image.Bytes()[3437 + 1 * 7 + 0], byte);
    }

    // The snapshot lets the memcmp below show that out-of-range get/set calls and a negative grade
    // change no byte at all.
    const DataImage before = image;
    const int outside[][2] = {{-1, 0}, {7, 0}, {0, -1}, {0, 3}};
    for (const auto& o : outside) {
        EXPECT_EQ(GetCertGrade(image, o[0], o[1]), 0);
        SetCertGrade(image, o[0], o[1], 4);
    }
    SetCertGrade(image, 5, 2, -1);
    EXPECT_EQ(std::memcmp(before.Bytes(), image.Bytes(), DataImage::kSize), 0);
}

class Certification : public Top10Fixture {
protected:
    // Writes the byte directly, bypassing SetCertGrade's checks, so that damaged values such as
    // -1, 9 or -128 can be planted.
    void Hold(int mode, int lengthIndex, int grade) {
        form->DataFile.Image.Set(field::Grades[static_cast<size_t>(lengthIndex * 7 + mode)], static_cast<int8_t>(grade));
    }
    // The argument must supply ten readable bytes; all ten are copied, padding included.
    void Register(const char* tenBytes) {
        char name[10];
        std::memcpy(name, tenBytes, 10);
        form->DataFile.Image.SetRegisteredName(name);
    }
    // Leaves the top-10 screen with switch L on, as Space does.
    void Open() {
        // Switch L on makes closing the top-10 screen open the certification screen, whose first
        // step has already run when Open returns.
        form->Title.Switches[SW_L] = 1;
        Only(form->F4Panel);
        form->CloseTop10Screen();
    }
    // The screen, the messages shown, whether the certificate shows, and
    // the grade held for the session's mode and length.
    std::string State() const {
        TForm2& f = *form;
        std::string s = Screen();
        const std::pair<TLabel*, const char*> labels[] = {
            {f.LmL1, " held"}, {f.LmL2, " miss"}, {f.LmL3, " low"}, {f.LmL4, " result"}};
        if (f.LmPanel->Visible()) {
            for (const auto& [label, name] : labels)
                if (label->Visible()) s += name;
            if (f.LmI1->Visible()) s += " certificate";
        }
        return s + " " + std::to_string(GetCertGrade(f.DataFile.Image, f.Practice.PracticeMode, f.Practice.LengthIndex));
    }
    // Texts come back in drawing order, which the certificate tests compare line by line.
    std::vector<const DrawOp*> Texts(TImage* image) const { return vtest::Texts(*image->Picture()->Bitmap()); }
    // Returns the first text drawn at that grid point, or nullptr when none was drawn there.
    const DrawOp* TextAt(TImage* image, int column, int row) const {
        for (const DrawOp* op : Texts(image))
            if (op->rect.Left == GridX(column) && op->rect.Top == GridY(row)) return op;
        return nullptr;
    }
};

TEST_F(Certification, OneGradePerKeyPressThenTheNextKeyCloses) {
    struct Case {
        const char* what;
        int mode, lengthIndex, held, score, miss;
        std::vector<std::string> states;  // when the screen opens, then after each key
    } cases[] = {
        {"ABC 30 s, 1800", 0, 0, 0, 1800, 0, {"certification certificate 8", "title 8"}},
        {"ABC 30 s, 2400",
         0,
         0,
         0,
         2400,
         0,
         {"certification certificate 8", "certification certificate 7", "certification certificate 6", "title 6"}},
        {"ABC 30 s, 1799", 0, 0, 0, 1799, 0, {"certification low result 0", "title 0"}},
        {"MISS 10", 0, 0, 0, 5000, 10, {"certification miss result 0", "title 0"}},
        {"grade 1 held", 2, 1, 1, 5000, 0, {"certification held result 1", "title 1"}},
        {"up to grade 1", 0, 0, 3, 5000, 0,
         {"certification certificate 2", "certification certificate 1", "title 1"}},
        {"QUZ 60 s, below the next grade", 1, 1, 5, 3300, 9,
         {"certification certificate 4", "title 4"}},
        // Grades from a damaged file count as none.
        {"grade 9 held", 0, 0, 9, 1800, 0, {"certification certificate 8", "title 8"}},
        {"grade -1 held", 0, 0, -1, 2100, 0,
         {"certification certificate 8", "certification certificate 7", "title 7"}},
        {"grade -1 held, SCORE below grade 8", 0, 0, -1, 1799, 0, {"certification low result 0", "title 0"}},
        {"grade -128 held, SCORE above 9999", 0, 2, -128, 12000, 0,
         {"certification certificate 8", "certification certificate 7", "certification certificate 6",
          "certification certificate 5", "certification certificate 4", "certification certificate 3",
          "certification certificate 2", "certification certificate 1", "title 1"}},
    };
    // Each case starts a fresh session and plants the held grade before opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        FirstTick();
        Session(c.mode, c.lengthIndex, c.score, c.score / 16, c.miss);
        Hold(c.mode, c.lengthIndex, c.held);
        Open();
        std::vector<std::string> seen{State()};
        // At most ten keys, so a screen that never closes fails the comparison instead of looping
        // forever.
        for (int key = 0; key < 10 && form->LmPanel->Visible(); ++key) {
            vtest::TypeChar(*form, 'x');
            seen.push_back(State());
        }
        EXPECT_EQ(seen, c.states);
        // After closing, no message label stays visible for the next certification.
        for (TLabel* l : {form->LmL1, form->LmL2, form->LmL3, form->LmL4}) EXPECT_FALSE(l->Visible()) << l->Name();
    }
}

// With SCORE 1700, below grade 8's 1800, the low branch sets CertPending, so one click on the
// prompt closes the screen.
TEST_F(Certification, TheResultLineAndTheClickOnThePrompt) {
    Session(0, 0, 1700, 112, 3);
    Open();
    EXPECT_EQ(form->LmL4->Caption(), "SCORE:01700 GOOD:00112 MISS:00003");
    EXPECT_EQ(form->LmL3->Caption(), J("  合格級の得点を越えていません   "));
    form->LmP1->Click();
    EXPECT_EQ(Screen(), "title");
}

// Grades[0] is ABC at 30 s, the thresholds the endless length borrows; it stays 0 even though
// SCORE 5000 would pass them.
TEST_F(Certification, AnEndlessSessionClosesAtOnce) {
    Session(0, 3, 5000, 300, 0);
    EXPECT_EQ(form->CertifyStep(), 1);
    EXPECT_EQ(form->DataFile.Image.Get(field::Grades[0]), 0);
}

// ABC 30 s grade 3 and ｴﾗｲ 120 s grade 1 show up in the table. QUZ at 60 s with exactly 2400 meets
// grade 8's threshold but not grade 7's 2600.
TEST_F(Certification, TheCertificateOfAGrantedGrade) {
    Register("TARO      ");
    Hold(0, 0, 3);
    Hold(6, 2, 1);
    Session(1, 1, 2400, 150, 0);
    Open();  // grants grade 8 of QUZ at 60 s
    const LocalDateTime now = vclock::LocalNow();
    // The expected date line is built in the same shape from the same clock.
    char date[64];
    std::snprintf(date, sizeof date, "%04d%s %02d%s %02d%s quz develop", now.Year, J("年").c_str(), now.Month,
                  J("月").c_str(), now.Day, J("日").c_str());
    struct Line {
        int column, row;
        TColor colour;
        std::string text;
    };
    const std::vector<Line> certificate = {
        {0, 0, clWhite, J("++++++      認      定     ++++++")},
        {14, 2, clYellow, J("第８級 QUZ( 60)")},
        {3, 4, clLime, J("得点 02400      TARO      殿")},
        {1, 7, clAqua, J("　あなたは、キーボード練習[VRNQX] ")},
        {1, 9, clAqua, J("において、上記の位に値することを")},
        {1, 11, clAqua, J("ここに認定します.")},
        {1, 14, clWhite, date},
    };
    // Each text in drawing order, at its grid point, on the image's brush.
    auto expectTexts = [](TImage* image, const std::vector<Line>& lines, TColor brush) {
        SCOPED_TRACE(image->Name());
        const auto texts = vtest::Texts(*image->Picture()->Bitmap());
        ASSERT_EQ(texts.size(), lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(lines[i].text);
            EXPECT_EQ(texts[i]->text, lines[i].text);
            EXPECT_EQ(texts[i]->color, lines[i].colour);
            EXPECT_EQ(texts[i]->rect.Left, GridX(lines[i].column));
            EXPECT_EQ(texts[i]->rect.Top, GridY(lines[i].row));
            EXPECT_EQ(texts[i]->background, brush);
        }
    };
    // A granted grade shows the certificate image, drawn on its navy brush.
    EXPECT_TRUE(form->LmI1->Visible());
    expectTexts(form->LmI1, certificate, clNavy);

    // The threshold rows run from grade 8 on row 9 up to grade 1 on row 2, and the granted grade 8
    // is lime.
    const std::vector<Line> gradeTable = {
        {6, 0, clAqua, J("認定級")},
        {0, 2, clYellow, J("種別 [30][60][120]")},
        {0, 3, clWhite, J(" ABC  ３  --  --")},
        {0, 4, clWhite, J(" QUZ  --  ８  --")},
        {0, 5, clWhite, J(" RND  --  --  --")},
        {0, 6, clWhite, J(" ZYX  --  --  --")},
        {0, 7, clWhite, J(" ｱｲｳ  --  --  --")},
        {0, 8, clWhite, J(" ﾇﾎﾗ  --  --  --")},
        {0, 9, clWhite, J(" ｴﾗｲ  --  --  １")},
        {20, 0, clYellow, "QUZ( 60)"},
        {20, 1, clAqua, J("級 SCORE")},
        {20, 9, clLime, J("８ 02400")},
        {20, 8, clWhite, J("７ 02600")},
        {20, 7, clWhite, J("６ 02800")},
        {20, 6, clWhite, J("５ 03000")},
        {20, 5, clWhite, J("４ 03200")},
        {20, 4, clWhite, J("３ 03400")},
        {20, 3, clWhite, J("２ 03600")},
        {20, 2, clWhite, J("１ 03800")},
    };
    for (TImage* image : {form->LmI2, form->Image8}) expectTexts(image, gradeTable, clBlack);
}

// -1, 9 and -128 draw as "--" while grade 8 of QUZ at 30 s still shows; the stored bytes stay
// 0xFF, 9 and 0x80.
TEST_F(Certification, ADamagedGradeDrawsAsNoneWhileItsByteStays) {
    Hold(0, 0, -1);
    Hold(3, 1, 9);
    Hold(6, 2, -128);
    Hold(1, 0, 8);
    Session(0, 0, 0, 0, 0);
    form->DrawCertificate(0);  // as info page 4 draws it
    const std::pair<int, std::string> rows[] = {
        {0, J(" ABC  --  --  --")}, {1, J(" QUZ  ８  --  --")}, {3, J(" ZYX  --  --  --")}, {6, J(" ｴﾗｲ  --  --  --")}};
    for (TImage* image : {form->LmI2, form->Image8})
        for (const auto& [mode, row] : rows) EXPECT_EQ(TextAt(image, 0, 3 + mode)->text, row) << image->Name();
    const uint8_t* grades = form->DataFile.Image.Bytes() + 3437;
    EXPECT_EQ(grades[0], 0xFF);
    EXPECT_EQ(grades[7 + 3], 9);
    EXPECT_EQ(grades[14 + 6], 0x80);
}

// Two draws after a font change must still leave 7 certificate texts and 19 table texts, all in
// the form's font.
TEST_F(Certification, EveryImageTakesTheWindowsFontWhateverItHadBefore) {
    for (TImage* image : {form->LmI1, form->LmI2, form->Image8}) image->Canvas()->Font.SetHeight(-30);
    form->DrawCertificate(0);
    form->DrawCertificate(0);
    for (TImage* image : {form->LmI1, form->LmI2, form->Image8}) {
        SCOPED_TRACE(image->Name());
        EXPECT_EQ(Texts(image).size(), image == form->LmI1 ? 7u : 19u) << "a redraw replaces the last one";
        for (const DrawOp* op : Texts(image)) {
            EXPECT_EQ(op->font.Name(), form->Font().Name());
            EXPECT_EQ(op->font.Height(), form->Font().Height());
        }
    }
}

// "none" clears the name to NULs, so the score line stops before the name; ten spaces count as a
// registered name and keep 殿.
TEST_F(Certification, TheNameLinesWithAndWithoutARegisteredName) {
    struct Case {
        const char* what;
        const char* name;  // 10 bytes; nullptr: none registered
        std::string panelLine, scoreLine;
    } cases[] = {
        {"none", nullptr, J("< 未登録 >"), J("得点 01000      ")},
        {"TARO", "TARO      ", J("登録名:TARO      "), J("得点 01000      TARO      殿")},
        {"ten spaces", "          ", J("登録名:          "), J("得点 01000                殿")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char none[10] = {};
        form->DataFile.Image.SetRegisteredName(none);
        if (c.name) Register(c.name);
        Session(2, 0, 1000, 62, 0);
        form->DrawCertificate(0);
        EXPECT_FALSE(form->LmI1->Visible()) << "grade 0 shows the panel's name line";
        EXPECT_EQ(form->LmP3->Caption(), J("登録名:") + (c.name ? c.name : ""));
        EXPECT_EQ(form->Panel8->Caption(), c.panelLine);
        EXPECT_EQ(TextAt(form->LmI1, 3, 4)->text, c.scoreLine);
        // With grade 0 no table row is lime, since no row matches the drawn grade.
        for (const DrawOp* op : Texts(form->Image8)) EXPECT_NE(op->color, clLime) << "no grade granted";
    }
}

// The endless length lists the 30 s thresholds under "@30", and mode 7 lists 9999 for every grade.
TEST_F(Certification, TheThresholdColumnOfTheCurrentModeAndLength) {
    struct Case {
        int mode, lengthIndex;
        const char* head;
        int grade1, grade8;
    } cases[] = {
        {5, 2, "\xC7\xCE\xD7(120)", 5500, 4800},  // ﾇﾎﾗ
        {0, 3, "ABC(@30)", 3900, 1800},           // endless: the 30 s thresholds
        {7, 0, "***( 30)", 9999, 9999},           // the lessons have no grades
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        Session(c.mode, c.lengthIndex, 0, 0, 0);
        form->DrawCertificate(0);
        EXPECT_EQ(TextAt(form->Image8, 20, 0)->text, c.head);
        char line[16];
        std::snprintf(line, sizeof line, "%s %05d", J("１").c_str(), c.grade1);
        EXPECT_EQ(TextAt(form->Image8, 20, 2)->text, line);
        std::snprintf(line, sizeof line, "%s %05d", J("８").c_str(), c.grade8);
        EXPECT_EQ(TextAt(form->Image8, 20, 9)->text, line);
    }
}

TEST_F(Certification, EraseAsksThenClearsEveryGradeAndTheName) {
    // "No" goes first, so the "Yes" pass runs on freshly planted grades and name rather than on
    // already cleared ones.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        for (int m = 0; m < 7; ++m)
            for (int l = 0; l < 3; ++l) Hold(m, l, 1 + (m + l) % 8);
        Register("HANAKO    ");
        FillTable(4);
        form->DataFile.Image.Set(field::OptionBits, field::kOptionMaximize);
        form->Title.Switches[SW_L] = 1;
        form->UpdateSwitchLabels();
        const DataImage before = form->DataFile.Image;
        const size_t shown = vtest::ShownBoxes().size();
        vtest::QueueMessageBoxAnswer(answer);
        form->Button2->Click();
        ASSERT_EQ(vtest::ShownBoxes().size(), shown + 1);
        EXPECT_EQ(vtest::ShownBoxes().back().text, J("認定書の記録を消去してもよいですか？"));
        EXPECT_EQ(vtest::ShownBoxes().back().caption, "VRNQX32");
        EXPECT_EQ(vtest::ShownBoxes().back().flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        const DataImage& image = form->DataFile.Image;
        if (answer == IDNO) {
            // Declining leaves every byte and switch L as they were.
            EXPECT_EQ(std::memcmp(before.Bytes(), image.Bytes(), DataImage::kSize), 0);
            EXPECT_EQ(form->Title.Switches[SW_L], 1);
            continue;
        }
        for (size_t i = 0; i < field::Grades.Count; ++i) EXPECT_EQ(image.Get(field::Grades[i]), 0) << i;
        EXPECT_EQ(image.RegisteredName(), std::string(10, '\0'));
        // Every other byte stays: the tables, the option bits, the rest.
        DataImage expected = before;
        for (size_t i = 0; i < field::Grades.Count; ++i) expected.Set(field::Grades[i], int8_t{0});
        const char none[field::RegisteredNameBytes] = {};
        expected.SetRegisteredName(none);
        EXPECT_EQ(std::memcmp(expected.Bytes(), image.Bytes(), DataImage::kSize), 0);
        EXPECT_EQ(form->Title.Switches[SW_L], 0);
        // Label8 turns silver because switch L is now off.
        EXPECT_EQ(form->Label8->Font().Color(), clSilver);

        // Info page 4 afterwards.
        form->DrawCertificate(0);
        EXPECT_EQ(form->Panel8->Caption(), J("< 未登録 >"));
        // substr(4) skips the mode name, leaving the three grade cells.
        for (int m = 0; m < 7; ++m) EXPECT_EQ(TextAt(form->Image8, 0, 3 + m)->text.substr(4), "  --  --  --");
    }
}

// Both ways of closing the dialog, the button and Enter (key 13), store ten bytes padded with
// spaces, even when nothing was typed.
TEST_F(Certification, TheNameDialogStoresTenBytes) {
    TForm9 dialog(nullptr);
    form->SetNameDialog(&dialog);
    struct Case {
        const char* how;
        const char* typedText;
        std::string stored;
    } cases[] = {
        {"閉じる", "TARO", "TARO      "},
        {"Enter", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"閉じる, empty", "", "          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        char none[10] = {};
        form->DataFile.Image.SetRegisteredName(none);
        form->Title.Switches[SW_L] = 1;  // the labels follow only when the name is stored
        form->Label8->Font().SetColor(clSilver);
        dialog.F9M1->SetText(c.typedText);
        if (std::string(c.how) == "Enter") {
            WORD key = 13;
            dialog.F9M1KeyDown(dialog.F9M1, key, 0);
        } else {
            dialog.F9B1->Click();
        }
        EXPECT_EQ(form->DataFile.Image.RegisteredName(), c.stored);
        EXPECT_TRUE(form->DataFile.Image.HasRegisteredName());
        // The clear beforehand to NULs and the silver label show that storing the name is what
        // registers it and refreshes the labels.
        EXPECT_EQ(form->Label8->Font().Color(), clWhite);
    }
}

}  // namespace
