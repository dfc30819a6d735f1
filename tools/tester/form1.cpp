#include "tools/tester/form1.h"

#include <cstring>
#include <string>

#include "dictionary/check_byte.h"
#include "dictionary/sample_check.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"

namespace vrndictest {

char SampleText[kSampleTextSize];
int EnglishBusy = 0;
int KanaBusy = 0;

namespace {
constexpr int kMemoPoints = 10;

// Clears a busy flag however the build ends.
struct BusyScope {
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

    Panel1 = new TPanel(this, this);
    Panel1->SetName("Panel1");
    Panel1->SetCaption("");
    Panel1->SetBounds(0, 0, 595, 73);
    Panel1->SetAlign(alTop);

    // Upper row: loading, the two builds and their kind, font size,
    // auto-check and the sub-dictionary number; lower row: the disclaimer.
    auto hint = [](TControl* c, const char* utf8) {
        c->SetHint(J(utf8));
        c->SetShowHint(true);
    };
    Button1 = new TButton(this, Panel1);
    Button1->SetName("Button1");
    Button1->SetBounds(8, 8, 92, 25);
    Button1->SetCaption("LoadDIC");
    hint(Button1, "vrndictestと同じ場所のvrnqx32.bin読込");

    Button2 = new TButton(this, Panel1);
    Button2->SetName("Button2");
    Button2->SetBounds(104, 8, 80, 25);
    Button2->SetCaption(J("作成(eng)"));
    hint(Button2, "手動作成");

    Button3 = new TButton(this, Panel1);
    Button3->SetName("Button3");
    Button3->SetBounds(188, 8, 80, 25);
    Button3->SetCaption(J("作成(カナ)"));
    hint(Button3, "手動作成");

    RadioButton1 = new TRadioButton(this, Panel1);
    RadioButton1->SetName("RadioButton1");
    RadioButton1->SetBounds(280, 12, 48, 17);
    RadioButton1->SetCaption("eng");
    RadioButton1->SetChecked(true);

    RadioButton2 = new TRadioButton(this, Panel1);
    RadioButton2->SetName("RadioButton2");
    RadioButton2->SetBounds(332, 12, 48, 17);
    RadioButton2->SetCaption("nhr");
    hint(RadioButton2, "カナ");

    Button4 = new TButton(this, Panel1);
    Button4->SetName("Button4");
    Button4->SetBounds(512, 40, 75, 25);
    Button4->SetCaption(J("ダミー"));
    Button4->SetVisible(false);

    SpeedButton1 = new TSpeedButton(this, Panel1);
    SpeedButton1->SetName("SpeedButton1");
    SpeedButton1->SetBounds(392, 9, 23, 22);
    SpeedButton1->SetCaption(J("大"));
    hint(SpeedButton1, "文字拡大");

    SpeedButton2 = new TSpeedButton(this, Panel1);
    SpeedButton2->SetName("SpeedButton2");
    SpeedButton2->SetBounds(416, 9, 23, 22);
    SpeedButton2->SetCaption("*");
    hint(SpeedButton2, "文字大きさ初期");

    SpeedButton3 = new TSpeedButton(this, Panel1);
    SpeedButton3->SetName("SpeedButton3");
    SpeedButton3->SetBounds(448, 9, 23, 22);
    SpeedButton3->SetCaption("");
    hint(SpeedButton3, "タイマーによる自動検査");

    Label1 = new TLabel(this, Panel1);
    Label1->SetName("Label1");
    Label1->SetBounds(484, 14, 0, 0);
    Label1->SetCaption("Label1");
    hint(Label1, "使用辞書番号");

    Label2 = new TLabel(this, Panel1);
    Label2->SetName("Label2");
    Label2->SetBounds(8, 48, 0, 0);
    Label2->SetCaption(J("vrndictest: vrnqx32.bin の検査用です。使用者の責任において使用してください。"));

    Memo1 = new TMemo(this, this);
    Memo1->SetName("Memo1");
    Memo1->SetBounds(0, 73, 595, 409);
    Memo1->SetAlign(alClient);
    Memo1->Font().SetName(JapaneseFixedFontName());
    Memo1->Font().SetSize(kMemoPoints);
    Memo1->SetScrollBars(ssVertical);
    Memo1->Lines()->SetText("Memo1");

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(50);
}

void TForm1::FormCreate(TObject*) {
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    DictionaryStream = std::make_unique<TMemoryStream>();
}

void TForm1::Button1Click(TObject*) {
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
    Button1->SetCaption(ok ? "LoadDIC(OK)" : "LoadDIC(NG)");
}

void TForm1::MakeSample(dic::WordKind kind) {
    const std::vector<uint8_t>& image = DictionaryStream->Bytes();
    dic::ChooseAndBuildWordText(kind, image.data(), image.size(), SampleText, sizeof SampleText, wordTextState_,
                                [] { return crt::rand(); },
                                [this](int d) { Label1->SetCaption(std::to_string(d)); });
}

void TForm1::MakeEnglishSample() { MakeSample(dic::WordKind::English); }
void TForm1::MakeKanaSample() { MakeSample(dic::WordKind::Kana); }

int TForm1::IsInvalidChar(uint8_t b) const {
    return dic::IsInvalidChar(b, RadioButton2->Checked() ? dic::WordKind::Kana : dic::WordKind::English);
}

void TForm1::ShowAndCheckSample() {
    const size_t n = strnlen(SampleText, sizeof SampleText);
    Memo1->SetText(std::string(SampleText, n));
    std::string errors;
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(SampleText[i]);
        if (IsInvalidChar(b)) errors += "p[" + std::to_string(i) + "]NG(" + std::string(1, SampleText[i]) + ")";
    }
    if (errors.empty()) return;
    Application->MessageBox(errors, "", MB_OK | MB_ICONERROR);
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
        Button2->Click();
    } else {
        Button3->Click();
    }
}

}  // namespace vrndictest
