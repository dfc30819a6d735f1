/*
 * Runs the dictionary tester: it loads the image file from the program's folder, marks Button1 by
 * its check byte, and builds sample word texts from the image to test byte by byte. Button2 and
 * Button3 first select their kind's radio button and build a sample into the shared SampleText
 * buffer through ChooseAndBuildWordText. ShowAndCheckSample then shows the sample in the memo and
 * lists every byte that is invalid for the selected kind in one error box. Once SpeedButton3
 * enables Timer1, each 50 ms tick clicks the button of the selected kind, and the busy flags stop
 * a tick from starting a build of a kind already under way. FormCreate must run before any
 * handler, since it creates the stream they read.
 */
#include "tools/tester/form1.h"

#include <cstring>
#include <string>

#include "dictionary/check_byte.h"
#include "dictionary/sample_check.h"
#include "platform/clock.h"
#include "platform/component_builder.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"

namespace vrndictest {

// Shared by both kinds, so a build of one kind overwrites the other's sample.
char SampleText[kSampleTextSize];
int EnglishBusy = 0;
int KanaBusy = 0;

namespace {
// The memo's starting size in points, and the size SpeedButton2 goes back to.
constexpr int kMemoPoints = 10;

// Clears a busy flag however the build ends.
struct BusyScope {
    // Sets the flag on entry, so a click of the same kind made while this build runs returns at
    // once.
    explicit BusyScope(int& flag) : flag_(flag) { flag_ = 1; }
    ~BusyScope() { flag_ = 0; }
    int& flag_;
};
}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    BuildLayout();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // DoCreate comes after OnCreate is set, so FormCreate creates DictionaryStream before any
    // handler can run.
    DoCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
    SetName("Form1");
    SetCaption("Form1");
    SetPosition(poScreenCenter);
    Font().SetName("Tahoma");
    Font().SetHeight(-11);
    SetClientSize(595, 482);
    const ComponentBuilder b(*this);
    auto hint = [](TControl* c, const char* utf8) { ComponentBuilder::Hint(c, J(utf8)); };

    Panel1 = b.Place<TPanel>(this, "Panel1", 0, 0, 595, 73);
    Panel1->SetAlign(alTop);

    // Upper row: loading, the two builds and their kind, font size,
    // auto-check and the sub-dictionary number; lower row: the disclaimer.
    Button1 = b.Place<TButton>(Panel1, "Button1", 8, 8, 92, 25, "LoadDIC");
    hint(Button1, "vrndictestと同じ場所のvrnqx32.bin読込");
    Button2 = b.Place<TButton>(Panel1, "Button2", 104, 8, 80, 25, J("作成(eng)"));
    hint(Button2, "手動作成");
    Button3 = b.Place<TButton>(Panel1, "Button3", 188, 8, 80, 25, J("作成(カナ)"));
    hint(Button3, "手動作成");

    RadioButton1 = b.Place<TRadioButton>(Panel1, "RadioButton1", 280, 12, 48, 17, "eng");
    RadioButton1->SetChecked(true);
    RadioButton2 = b.Place<TRadioButton>(Panel1, "RadioButton2", 332, 12, 48, 17, "nhr");
    hint(RadioButton2, "カナ");

    Button4 = b.Place<TButton>(Panel1, "Button4", 512, 40, 75, 25, J("ダミー"));
    Button4->SetVisible(false);

    SpeedButton1 = b.Place<TSpeedButton>(Panel1, "SpeedButton1", 392, 9, 23, 22, J("大"));
    hint(SpeedButton1, "文字拡大");
    SpeedButton2 = b.Place<TSpeedButton>(Panel1, "SpeedButton2", 416, 9, 23, 22, "*");
    hint(SpeedButton2, "文字大きさ初期");
    SpeedButton3 = b.Place<TSpeedButton>(Panel1, "SpeedButton3", 448, 9, 23, 22);
    hint(SpeedButton3, "タイマーによる自動検査");

    Label1 = b.Place<TLabel>(Panel1, "Label1", 484, 14, 0, 0, "Label1");
    hint(Label1, "使用辞書番号");
    Label2 = b.Place<TLabel>(Panel1, "Label2", 8, 48, 0, 0,
                             J("vrndictest: vrnqx32.bin の検査用です。使用者の責任において使用してください。"));

    Memo1 = b.Place<TMemo>(this, "Memo1", 0, 73, 595, 409, "Memo1");
    Memo1->SetAlign(alClient);
    Memo1->Font().SetName(JapaneseFixedFontName());
    Memo1->Font().SetSize(kMemoPoints);
    Memo1->SetScrollBars(ssVertical);

    // Interval 50, created disabled: automatic checks start only from SpeedButton3.
    Timer1 = b.Timer("Timer1", 50, false);
}

void TForm1::FormCreate(TObject*) {
    // Seeds rand from the calendar clock, so the samples differ between runs.
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    DictionaryStream = std::make_unique<TMemoryStream>();
}

void TForm1::Button1Click(TObject*) {
    // Cleared first, so a failed load leaves an empty image while Button1 keeps its old caption.
    DictionaryStream->Clear();
    try {
        // The folder keeps its trailing separator: two in a row, which the
        // file system takes as one.
        DictionaryStream->LoadFromFile(ExtractFilePath(Application->ExeName()) + "/vrnqx32.bin");
    } catch (const Exception& e) {
        Application->ShowException(e);
        return;
    }
    const std::vector<uint8_t>& image = DictionaryStream->Bytes();
    // An empty file has no check byte to compare: it counts as not matching.
    const bool ok = dic::CheckByteMatches(image.data(), image.size());
    // The image is kept whether it matches or not; only the caption shows the result.
    Button1->SetCaption(ok ? "LoadDIC(OK)" : "LoadDIC(NG)");
}

void TForm1::MakeSample(dic::WordKind kind) {
    const std::vector<uint8_t>& image = DictionaryStream->Bytes();
    // wordTextState_ carries over from one build to the next, and the callback puts the
    // sub-dictionary number it receives into Label1.
    dic::ChooseAndBuildWordText(kind, image.data(), image.size(), SampleText, sizeof SampleText, wordTextState_,
                                [] { return crt::rand(); },
                                [this](int d) { Label1->SetCaption(std::to_string(d)); });
}

void TForm1::MakeEnglishSample() { MakeSample(dic::WordKind::English); }
void TForm1::MakeKanaSample() { MakeSample(dic::WordKind::Kana); }

int TForm1::IsInvalidChar(uint8_t b) const {
    // The kind comes from the radio button, which both build handlers set before building, so the
    // check matches the sample's kind.
    return dic::IsInvalidChar(b, RadioButton2->Checked() ? dic::WordKind::Kana : dic::WordKind::English);
}

void TForm1::ShowAndCheckSample() {
    // strnlen bounds the length by the buffer, so a sample without a NUL shows at most
    // kSampleTextSize bytes.
    const size_t n = strnlen(SampleText, sizeof SampleText);
    Memo1->SetText(std::string(SampleText, n));
    std::string errors;
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(SampleText[i]);
        // Each bad byte adds p[index]NG(byte), with the index counted from 0 in the sample.
        if (IsInvalidChar(b)) errors += "p[" + std::to_string(i) + "]NG(" + std::string(1, SampleText[i]) + ")";
    }
    if (errors.empty()) return;
    Application->MessageBox(errors, "", MB_OK | MB_ICONERROR);
    // The timer stops only after the modal box closes; SpeedButton3 keeps its caption, so its next
    // click finds the timer off and turns it on again.
    Timer1->SetEnabled(false);
}

void TForm1::Button2Click(TObject*) {
    // Ticks that come while the error box is open find the flag set.
    if (EnglishBusy) return;
    BusyScope busy(EnglishBusy);
    RadioButton1->SetChecked(true);
    MakeEnglishSample();
    ShowAndCheckSample();
}

void TForm1::Button3Click(TObject*) {
    if (KanaBusy) return;
    BusyScope busy(KanaBusy);
    RadioButton2->SetChecked(true);
    MakeKanaSample();
    ShowAndCheckSample();
}

void TForm1::Button4Click(TObject*) { Application->MessageBox(J("この機能は無効"), "", MB_OK); }

// Each click adds 5 points with no upper bound; 10 points become 25 after three clicks.
void TForm1::SpeedButton1Click(TObject*) { Memo1->Font().SetSize(Memo1->Font().Size() + 5); }

void TForm1::SpeedButton2Click(TObject*) { Memo1->Font().SetSize(kMemoPoints); }

void TForm1::SpeedButton3Click(TObject*) {
    if (!Timer1->Enabled()) {
        Timer1->SetEnabled(true);
        SpeedButton3->SetCaption("1");
    } else {
        Timer1->SetEnabled(false);
        SpeedButton3->SetCaption("0");
    }
}

void TForm1::Timer1Timer(TObject*) {
    if (RadioButton1->Checked()) {
        // Click goes through OnClick, so the busy check and the radio-button selection apply to
        // ticks just as to clicks.
        Button2->Click();
    } else {
        Button3->Click();
    }
}

}  // namespace vrndictest
