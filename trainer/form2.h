#pragma once
// The trainer's main window: the screens, the key routing, start-up and
// exit. Each concern of the program is a module beside this file with its
// own state struct (a member below) and its methods of TForm2, declared here
// by module and defined in the module's file.
#include <cstdint>

#include "platform/vcl.h"
#include "trainer/certification.h"
#include "trainer/data_file.h"
#include "trainer/dictionary_load.h"
#include "trainer/form2_components.h"
#include "trainer/heartbeat.h"
#include "trainer/lessons.h"
#include "trainer/mode_select.h"
#include "trainer/practice_clock.h"
#include "trainer/practice_keys.h"
#include "trainer/scaling.h"
#include "trainer/settings.h"
#include "trainer/title.h"
#include "trainer/top10_screen.h"
#include "trainer/top10_tables.h"

class TForm9;

class TForm2 : public TForm, public Form2Components {
public:
    explicit TForm2(TComponent* owner);
    ~TForm2() override;
    const char* ClassName() const override { return "TForm2"; }

    // ---- window, screens and key routing (form2.cpp)
    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormKeyPress(TObject* sender, char& key);
    void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void FormKeyUp(TObject* sender, WORD& key, TShiftState shift);
    // The screens that ShowScreen opens in place of the title; any other
    // number closes the window.
    static constexpr int kAboutScreen = 5, kModeSelectScreen = 6;
    void ShowScreen(int screen);
    void AboutKeyPress();
    void F5P1Click(TObject* sender);
    void Label1Click(TObject* sender);
    void Image2DblClick(TObject* sender);
    // The certificate-name dialog, created after this window.
    void SetNameDialog(TForm9* dialog);

    // ---- title screen and switches (title.cpp)
    void TitleKeyPress(uint8_t key);
    void TitleKeyUp(WORD key);
    void UpdateSwitchLabels();
    void ToggleExplanations();
    void StepInfoPage();
    void Label6Click(TObject* sender);
    void Label8Click(TObject* sender);
    void Label47Click(TObject* sender);
    void Label48Click(TObject* sender);
    void Label49Click(TObject* sender);
    void Label50Click(TObject* sender);
    void Label51Click(TObject* sender);
    void Label47MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Label47MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Panel4Click(TObject* sender);
    // Draws page 1 and, when the pages are closed, draws the rest and opens
    // them at page 1; answers whether it opened them.
    bool OpenInfoPages();
    void AskNameWhenUnregistered();
    void RequestHelp();

    // ---- heartbeat (heartbeat.cpp)
    void Timer1Timer(TObject* sender);
    bool RunSplashPhase();  // false while the splash lasts: the tick ends
    void RevealTitle();
    void ShowPromptsAndStars();
    float LayoutScale() const;
    void StepSpinner(float scale);
    void DropLogo();
    void ShowGoodCounters();
    void ShowTimeSinceStart();
    void AdvanceTotalRunTime();
    void StepIdleAlternation();

    // ---- statistics page (statistics.cpp)
    void DrawInfoText(int column, int row, TColor colour, const char* text);
    void DrawStatistics();

    // ---- mode select and session start (mode_select.cpp)
    void ModeSelectKeyPress(uint8_t key);
    void ModeSelectKeyUp(WORD key);
    void F6P3Click(TObject* sender);
    void F6L11Click(TObject* sender);
    void F6L11DblClick(TObject* sender);
    void F6P2Click(TObject* sender);
    void F6L3Click(TObject* sender);
    void F6L20Click(TObject* sender);
    void SetPracticeMode(int value);
    void ShowModeCaption(int mode);
    void StartPractice();
    void StartLessonMode();
    void SelectPracticeText();
    void MakeRandomTexts();
    void InitPracticeSession();
    void EndPracticeSession();

    // ---- practice key check and scoring (practice_keys.cpp)
    void PracticeKeyPress(uint8_t key);
    void CountMissedKey(uint8_t c);

    // ---- practice clock and practice screen (practice_clock.cpp)
    void F1T1Timer(TObject* sender);
    void RefreshPracticeScreen();
    void FormatRemainingTime();
    void F1P50Click(TObject* sender);
    void PushHistoryLine();

    // ---- on-screen keyboards (keyboards.cpp)
    void ResetKeyBackgrounds();
    void ResetKeyFonts();
    void SetKeyBackground(uint8_t c, TColor plain, TColor shifted);
    void SetKeyFont(uint8_t c, TColor plain, TColor shiftedKey, TColor shiftKey);
    void MarkKeyBackground(uint8_t c);
    void ClearKeyBackground(uint8_t c);
    void MarkKeyFont(uint8_t c);
    void ClearKeyFont(uint8_t c);
    void ResetLessonKeyBackgrounds();
    void ResetLessonKeyFonts();
    void SetLessonKeyBackground(uint8_t c, TColor colour);
    void SetLessonKeyFont(uint8_t c, TColor keyColour, TColor shiftColour);
    void MarkLessonKeyBackground(uint8_t c);
    void MarkLessonKeyFont(uint8_t c);

    // ---- key legends (legends.cpp)
    void ShowAsciiLegends();
    void ShowKanaLegends();

    // ---- data file (data_file.cpp)
    void OpenDataFile();
    void ResetDataImage();
    void SaveDataFile();
    void CloseDataFile();
    DataFileOutcome TryDataFileOpens();
    bool ReadDataImage();
    void ShowDataFileOutcome(DataFileOutcome outcome);
    void RestoreSwitches();
    void ClearTodayGoodOnNewDay();

    // ---- settings file and settings screen (settings.cpp)
    void LoadSettings();
    void ReadSettingsFile();
    void SaveSettings();
    void WriteSettingsFile();
    void OpenSettingsScreen();
    void CheckBox1Click(TObject* sender);
    void Button1Click(TObject* sender);

    // ---- top-10 tables and name entry (top10_tables.cpp)
    void StoreNewScore();
    void NameEntryKeyDown(WORD key);
    void F7P1Click(TObject* sender);
    void Button3Click(TObject* sender);

    // ---- top-10 screen, curtain and missed-key charts (top10_screen.cpp)
    void F8T1Timer(TObject* sender);
    void PlaceNewScore();
    void ShowTop10Table(int table);
    void Top10KeyUp(WORD key);
    void F4P1Click(TObject* sender);
    void CloseTop10Screen();
    void ShowTop10Screen();
    void ShowTop10TablePage();
    void DrawMissedKeyCharts();

    // ---- certification and certificate (certification.cpp)
    void ResetCertStep();
    int CertifyStep();
    void CertificationKeyPress();
    void LmP1Click(TObject* sender);
    void DrawCertificate(int grade);
    void DrawCertText(int column, int row, TColor colour, const char* text);
    void DrawGradeTableText(int column, int row, TColor colour, const char* text);
    void Button2Click(TObject* sender);
    void StoreRegisteredName(const AnsiString& tenBytes);

    // ---- lesson course (lessons.cpp)
    void LessonKeyPress(uint8_t key);
    void LessonKeyUp(WORD key);
    void FLT1Timer(TObject* sender);
    void FLP9Click(TObject* sender);
    void BeginLessons();
    void SkipToNextLesson();
    void ShowGuidedStep(int lesson, int step);
    int CheckGuidedKey(int lesson, int step, uint8_t c);
    int DrillStep(int lesson, uint8_t c);
    void ShowDrillTitle(int lesson);
    void ClearGuidedLines();
    void ClearLessonLines();
    void HideGuidedLines();
    void ShowGuidedLines();
    void HideDrillLine();
    void ShowDrillLine();
    void RedrawLessonScreen();

    // ---- layout scaling (scaling.cpp)
    void RecordDesignLayout();
    void RecordSpecialLayout();
    void FormResize(TObject* sender);
    void WMGetMinMaxInfo(MinMaxInfo& info);
    void SpeedButton2Click(TObject* sender);
    void KeepClientInBounds();
    void ScaleRecordedControls(float p, float q);
    void PlaceSpecialControls(float p, float q);

    // ---- dictionary and word texts (dictionary_load.cpp)
    void LoadDictionary();
    void MakeEnglishText();
    void MakeKanaText();

    // ---- the modules' state
    TitleState Title;
    HeartbeatState Heartbeat;
    PracticeState Practice;
    MissCountsState MissCounts;
    PracticeClockState PracticeClock;
    DataFileState DataFile;
    SettingsState Settings;
    Top10State Top10;
    Top10ScreenState Top10Screen;
    CertificationState Cert;
    LessonState Lessons;
    ScalingState Scaling;
    DictionaryState Dictionary;
    uint8_t FedKey = 0;  // what the key-down route hands to the key check

private:
    // Each module binds the events of its components.
    void BindEvents();
    void BindTitleEvents();
    void BindModeSelectEvents();
    void BindPracticeEvents();
    void BindSettingsEvents();
    void BindNameEntryEvents();
    void BindTop10Events();
    void BindCertificationEvents();
    void BindNameDialog();
    void BindLessonEvents();
    void BindScalingEvents();
    void StartUp();
    void FormatVersionLabels();
    void PrepareScreens();
    void HideTitleForSplash();
    void CloseInfoPages();
    void InitPracticeState();
    void AllocateResizeTable();
    void DrawCurtainPicture();
    void PrepareDrawingSurfaces();
    void LoadBackgroundPicture();
    bool ShowingScreen(TPanel* screen) const { return screen->Visible(); }
    void SendKey(uint8_t vk);

    TForm9* nameDialog_ = nullptr;
};
