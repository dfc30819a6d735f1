#pragma once
// The trainer's main window: every screen of the program lives in it, and
// its handlers and methods hold the program's logic.
#include <cstdint>
#include <memory>

#include "dictionary/word_text.h"
#include "platform/vcl.h"
#include "trainer/form2_components.h"

class TForm9;

// Switch indexes in `Switches` (and bits of the stored switch byte).
enum SwitchIndex { SW_R = 0, SW_C, SW_S, SW_K, SW_L, SW_PLUS, SW_B, SW_T };

// The design geometry of one control, recorded once at start-up.
struct ResizeEntry {
    int32_t Width, Height, FontHeight, Left, Top, BevelWidth;
};
struct SpecialEntry {
    int32_t Width = 0, Height = 0, FontHeight = 0, Left = 0, Top = 0;
};
struct SpecialLayoutRecord {
    SpecialEntry Image2, SpeedButton2, Edit1, Button1, Button2, Button3, F7M1, FLM1;
};

class TForm2 : public TForm, public Form2Components {
public:
    explicit TForm2(TComponent* owner);
    ~TForm2() override;
    const char* ClassName() const override { return "TForm2"; }

    // ---- window events
    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormKeyPress(TObject* sender, char& key);
    void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void FormKeyUp(TObject* sender, WORD& key, TShiftState shift);
    void FormResize(TObject* sender);
    void WMGetMinMaxInfo(MinMaxInfo& info);
    void Timer1Timer(TObject* sender);

    // ---- screens
    void ShowScreen(int screen);
    void AboutKeyPress();
    void F5P1Click(TObject* sender);
    void Label1Click(TObject* sender);
    void Image2DblClick(TObject* sender);

    // ---- clickable labels that send a key
    void F6L3Click(TObject* sender);
    void F6L20Click(TObject* sender);
    void F1P50Click(TObject* sender);
    void FLP9Click(TObject* sender);
    void Label48Click(TObject* sender);

    // ---- per-screen key handlers (virtual so the routing can be watched)
    virtual void TitleKeyPress(uint8_t key);
    virtual void TitleKeyUp(WORD key);
    virtual void ModeSelectKeyPress(uint8_t key);
    virtual void ModeSelectKeyUp(WORD key);
    virtual void CertificationKeyPress();
    virtual void LessonKeyPress(uint8_t key);
    virtual void LessonKeyUp(WORD key);
    virtual void PracticeKeyPress(uint8_t key);
    virtual void Top10KeyUp(WORD key);
    virtual void NameEntryKeyDown(WORD key);

    // ---- start-up and exit steps
    void OpenDataFile();
    void SaveDataFile();
    void CloseDataFile();
    void ShowModeCaption(int mode);
    void BeginLessons();
    void MakeRandomTexts();
    void RecordDesignLayout();
    void LoadDictionary();
    void DrawStatistics();
    void UpdateSwitchLabels();

    // ---- word texts
    void MakeEnglishText();
    void MakeKanaText();

    // The certificate-name dialog, created after this window.
    void SetNameDialog(TForm9* dialog) { nameDialog_ = dialog; }

    // ---- state the other parts of the program read and change
    // Key gate: set by the first heartbeat tick.
    int InputReady = 0;
    uint8_t FedKey = 0;
    uint8_t Switches[8] = {};

    int StartSecond = 0;
    int SecondsSinceStart = 0;
    int CertDrawn = 0;
    uint16_t SplitTable[105] = {};
    const char* PracticeText = nullptr;
    int PracticeMode = 0;
    int LengthIndex = 0;
    int RemainingTenths = 300;
    int Score = 0, GoodCount = 0, MissCount = 0;
    int GoodSinceStart = 0;
    uint8_t TypedChar = 0;
    char DisplayWindow[12] = {};
    int TextPos = 0;
    int LookAheadPos = 5;
    int InfoPage = 0;
    int IdleCounter = 0;
    uint8_t IdleTop10Shown = 0;
    uint8_t MaximizeAtStart = 0;
    uint8_t DataFileReady = 0;

    char RandomLetterText[1024] = {};
    char RandomKanaText[1024] = {};
    char EnglishWordText[65000] = {};
    char KanaWordText[65000] = {};

    int BaseClientWidth = 0, BaseClientHeight = 0;
    std::unique_ptr<ResizeEntry[]> ResizeTable;
    uint8_t ResizeTableAllocated = 0;
    uint8_t LayoutRecorded = 0;
    int ScalingOn = 0;
    SpecialLayoutRecord SpecialLayout;

    TMemoryStream* DictionaryStream = nullptr;
    dic::WordTextState WordTextState;

private:
    void BindEvents();
    void StartUp();
    void FormatVersionLabels();
    void DrawCurtainPicture();
    void PrepareDrawingSurfaces();
    void LoadBackgroundPicture();
    bool ShowingScreen(TPanel* screen) const { return screen->Visible(); }
    void SendKey(uint8_t vk);

    TForm9* nameDialog_ = nullptr;
    std::unique_ptr<TMemoryStream> dictionaryStream_;
};

extern const char Alphabet[];
extern const char ReverseAlphabet[];
extern const char KanaOrder[];
