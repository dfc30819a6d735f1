#pragma once
// The dictionary tester's window: loads vrnqx32.bin from the program's
// folder, tests its check byte, and builds and checks sample word texts, on
// request or every 50 ms.
#include <cstdint>
#include <memory>

#include "dictionary/word_text.h"
#include "platform/vcl.h"

namespace vrndictest {

inline constexpr size_t kSampleTextSize = 2000;
// The current sample, ended by a NUL; cleared before every build.
extern char SampleText[kSampleTextSize];
// 1 while a build-and-test of that kind runs.
extern int EnglishBusy;
extern int KanaBusy;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;
    const char* ClassName() const override { return "TForm1"; }

    void FormCreate(TObject* sender);
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
    void Button3Click(TObject* sender);
    void Button4Click(TObject* sender);
    void SpeedButton1Click(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void SpeedButton3Click(TObject* sender);
    void Timer1Timer(TObject* sender);

    // 1 when b is not allowed for the kind whose radio button is selected.
    int IsInvalidChar(uint8_t b) const;
    void MakeEnglishSample();
    void MakeKanaSample();

    const TMemoryStream* Dictionary() const { return DictionaryStream.get(); }

    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TMemo* Memo1 = nullptr;
    TTimer* Timer1 = nullptr;

private:
    void BuildLayout();
    void MakeSample(dic::WordKind kind);
    // Shows the sample, reports its bad bytes; an error stops the auto-check.
    void ShowAndCheckSample();

    std::unique_ptr<TMemoryStream> DictionaryStream;
    dic::WordTextState wordTextState_;
};

}  // namespace vrndictest
