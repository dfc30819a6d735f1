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
#include "trainer/mode_select.h"
#include "trainer/scaling.h"
#include "trainer/title.h"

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
    void ShowScreen(int screen);
    void AboutKeyPress();
    void F5P1Click(TObject* sender);
    void Label1Click(TObject* sender);
    void Image2DblClick(TObject* sender);
    // The certificate-name dialog, created after this window.
    void SetNameDialog(TForm9* dialog) { nameDialog_ = dialog; }

    // ---- title screen and switches (title.cpp)
    virtual void TitleKeyPress(uint8_t key);
    virtual void TitleKeyUp(WORD key);
    void UpdateSwitchLabels();
    void Label48Click(TObject* sender);

    // ---- heartbeat (heartbeat.cpp)
    void Timer1Timer(TObject* sender);

    // ---- mode select and session start (mode_select.cpp)
    virtual void ModeSelectKeyPress(uint8_t key);
    virtual void ModeSelectKeyUp(WORD key);
    void ShowModeCaption(int mode);
    void MakeRandomTexts();
    void F6L3Click(TObject* sender);
    void F6L20Click(TObject* sender);

    // ---- practice key check (practice_keys.cpp)
    virtual void PracticeKeyPress(uint8_t key);

    // ---- practice clock and screen (practice_clock.cpp)
    void F1P50Click(TObject* sender);

    // ---- data file (data_file.cpp)
    void OpenDataFile();
    void SaveDataFile();
    void CloseDataFile();

    // ---- statistics page (statistics.cpp)
    void DrawStatistics();

    // ---- top-10 screen (top10_screen.cpp) and name entry (top10_tables.cpp)
    virtual void Top10KeyUp(WORD key);
    virtual void NameEntryKeyDown(WORD key);

    // ---- certification (certification.cpp)
    virtual void CertificationKeyPress();

    // ---- lesson course (lessons.cpp)
    virtual void LessonKeyPress(uint8_t key);
    virtual void LessonKeyUp(WORD key);
    void BeginLessons();
    void FLP9Click(TObject* sender);

    // ---- layout scaling (scaling.cpp)
    void RecordDesignLayout();
    void RecordSpecialLayout();
    void FormResize(TObject* sender);
    void WMGetMinMaxInfo(MinMaxInfo& info);

    // ---- dictionary and word texts (dictionary_load.cpp)
    void LoadDictionary();
    void MakeEnglishText();
    void MakeKanaText();

    // ---- the modules' state
    TitleState Title;
    HeartbeatState Heartbeat;
    PracticeState Practice;
    DataFileState DataFile;
    CertificationState Cert;
    ScalingState Scaling;
    DictionaryState Dictionary;
    uint8_t FedKey = 0;  // what the key-down route hands to the key check

private:
    void BindEvents();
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
