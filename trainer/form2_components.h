#pragma once
// Every component of the main window, as the window layout creates them.
// The form owns them all; these are plain pointers into its component list.
#include <array>

#include "platform/vcl.h"
#include "trainer/key_layout.h"

class LayoutBuilder;

struct Form2Components {
    // Creates every component on the form, in z order (later on top), and
    // sets the form's own layout properties. Binds no event handler.
    void BuildLayout(TForm& form);
    // The title controls that the splash hides and the reveal shows.
    std::array<TControl*, 20> RevealedTitleControls() const;

    // ---- timers
    TTimer* Timer1 = nullptr;  // heartbeat, 50 ms
    TTimer* F1T1 = nullptr;    // practice clock, 100 ms
    TTimer* F8T1 = nullptr;    // curtain, 1000 ms one-shot
    TTimer* FLT1 = nullptr;    // lesson timer, 100 ms

    // ---- screens (direct children of the form)
    TPanel* Panel1 = nullptr;   // title
    TPanel* F6Panel = nullptr;  // mode select
    TPanel* F1Panel = nullptr;  // practice
    TPanel* F8Panel = nullptr;  // curtain
    TPanel* F7Panel = nullptr;  // name entry
    TPanel* F4Panel = nullptr;  // top 10
    TPanel* LmPanel = nullptr;  // certification
    TPanel* FLPanel = nullptr;  // lessons
    TPanel* F5Panel = nullptr;  // about
    TPanel* Panel11 = nullptr;  // settings
    // All ten, exactly one visible at a time.
    std::array<TPanel*, 10> Screens() const {
        return {Panel1, F6Panel, F1Panel, F8Panel, F7Panel, F4Panel, LmPanel, FLPanel, F5Panel, Panel11};
    }

    // ---- title screen
    TImage* Image3 = nullptr;  // title picture
    TImage* Image2 = nullptr;  // logo
    TImage* Image1 = nullptr;  // blinking prompt picture
    TImage* Image4 = nullptr;  // "data cannot be saved" mark
    TLabel* Label1 = nullptr;  // credits
    TLabel* Label4 = nullptr;  // version
    TLabel* Label5 = nullptr;  // build date
    TLabel *Label6 = nullptr, *Label7 = nullptr, *Label2 = nullptr, *Label9 = nullptr, *Label8 = nullptr,
           *Label10 = nullptr, *Label11 = nullptr;  // switch labels R C S K L B T
    TLabel *Label21 = nullptr, *Label24 = nullptr, *Label25 = nullptr, *Label22 = nullptr;  // counters
    TLabel* Label45 = nullptr;  // star display
    TLabel *Label48 = nullptr, *Label49 = nullptr, *Label50 = nullptr, *Label47 = nullptr,
           *Label51 = nullptr;  // side labels ESC SPC 設定 情報 説明
    // explanation labels
    TLabel *Label3 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr,
           *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *Label23 = nullptr, *Label26 = nullptr,
           *Label27 = nullptr, *Label28 = nullptr, *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr,
           *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr,
           *Label40 = nullptr;
    TPanel* Panel4 = nullptr;  // "?" help panel
    TSpeedButton* SpeedButton2 = nullptr;  // 100%
    // info pages
    TPanel* Panel6 = nullptr;
    TImage* Image5 = nullptr;  // statistics
    TPanel* Panel7 = nullptr;
    TLabel *Label13 = nullptr, *Label29 = nullptr;
    TImage* Image6 = nullptr;  // kana chart
    TImage* Image7 = nullptr;  // ASCII chart
    TImage* Image8 = nullptr;  // grade table
    TPanel* Panel8 = nullptr;  // registered name
    TLabel* Label12 = nullptr; // prompt

    // ---- practice screen
    TLabel *F1L1 = nullptr, *F1L2 = nullptr, *F1L3 = nullptr, *F1L4 = nullptr, *F1L5 = nullptr, *F1L6 = nullptr,
           *F1L7 = nullptr, *F1L8 = nullptr;
    TLabel* F1L9 = nullptr;   // display window
    TLabel* F1L15 = nullptr;  // cursor overlay over F1L9
    TLabel* F1L10 = nullptr;  // caret
    TLabel* F1L23 = nullptr;  // key rate
    TLabel *F1L21 = nullptr, *F1L24 = nullptr, *F1L25 = nullptr, *F1L22 = nullptr;
    TPanel* F1P50 = nullptr;  // [ESC]
    TPanel* F1P3 = nullptr;   // practice keyboard
    TPanel* F1P1 = nullptr;   // keyboard lid
    TPanel* F1P2 = nullptr;   // lid header
    TLabel *F1L16 = nullptr, *F1L17 = nullptr, *F1L18 = nullptr, *F1L19 = nullptr, *F1L20 = nullptr;
    TLabel* Label39 = nullptr;  // live position
    TPanel* PracticeKeys[kKeyCount] = {};  // P_<name>, in kKeyPlaces order

    // ---- mode select
    TLabel *F6L11 = nullptr, *F6L12 = nullptr, *F6L13 = nullptr, *F6L14 = nullptr, *F6L15 = nullptr,
           *F6L16 = nullptr, *F6L17 = nullptr, *F6L5 = nullptr;
    TPanel* F6P2 = nullptr;  // length
    TPanel* F6P3 = nullptr;  // mode indicator
    TPanel* F6P6 = nullptr;  // "TIME"
    TLabel *F6L18 = nullptr, *F6L19 = nullptr, *F6L20 = nullptr, *F6L3 = nullptr;
    TLabel* F6L1 = nullptr;  // spinner

    // ---- curtain
    TImage* F8I1 = nullptr;

    // ---- name entry
    TLabel *F7L1 = nullptr, *F7L2 = nullptr, *F7L3 = nullptr, *F7L4 = nullptr, *F7L5 = nullptr, *F7L6 = nullptr;
    TMemo* F7M1 = nullptr;
    TPanel* F7P1 = nullptr;  // [Enter]

    // ---- top 10
    TLabel *F4L13 = nullptr, *F4L14 = nullptr;
    TPanel* F4P2 = nullptr;  // table page
    TLabel* F4L15 = nullptr;
    TLabel *c_no1 = nullptr, *c_no2 = nullptr, *c_no3 = nullptr, *c_no4 = nullptr, *c_no5 = nullptr,
           *c_no6 = nullptr, *c_no7 = nullptr, *c_no8 = nullptr, *c_no9 = nullptr, *c_no10 = nullptr;
    TLabel *F4L36 = nullptr, *F4L37 = nullptr, *F4L26 = nullptr;
    TPanel* F4P3 = nullptr;  // missed-key page
    TLabel *F4L2 = nullptr, *F4L29 = nullptr;
    TImage* F4I1 = nullptr;  // ASCII chart
    TImage* F4I2 = nullptr;  // kana chart
    TPanel* F4P1 = nullptr;  // PRESS SPACE KEY

    // ---- certification
    TPanel* LmP3 = nullptr;
    TImage* LmI1 = nullptr;  // certificate
    TLabel *LmL1 = nullptr, *LmL2 = nullptr, *LmL3 = nullptr, *LmL4 = nullptr;
    TPanel* LmP2 = nullptr;
    TImage* LmI2 = nullptr;  // grade table
    TPanel* LmP1 = nullptr;

    // ---- lessons
    TLabel* FLL5 = nullptr;
    TLabel *FLL1 = nullptr, *FLL2 = nullptr, *FLL3 = nullptr, *FLL4 = nullptr;
    TLabel *FLL6 = nullptr, *FLL7 = nullptr, *FLL8 = nullptr, *FLL9 = nullptr;
    TLabel *FLL10 = nullptr, *FLL11 = nullptr, *FLL12 = nullptr, *FLL13 = nullptr;
    TPanel *FLP7 = nullptr, *FLP8 = nullptr, *FLP9 = nullptr;
    TPanel* FLP10 = nullptr;  // lesson keyboard
    TMemo* FLM1 = nullptr;    // ending text
    TPanel* LessonKeys[kKeyCount] = {};  // FLP_<name>, in kKeyPlaces order

    // ---- about
    TPanel* F5P2 = nullptr;  // frame of the product line
    TLabel *F5L1 = nullptr, *F5L4 = nullptr, *F5L9 = nullptr, *F5L2 = nullptr;
    TLabel *Label44 = nullptr, *Label30 = nullptr;
    TImage *F5I1 = nullptr, *F5I2 = nullptr;
    TPanel *F5P7 = nullptr, *F5P1 = nullptr;

    // ---- settings
    TGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr,
              *GroupBox5 = nullptr;
    TLabel* Label42 = nullptr;
    TCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr;
    TEdit* Edit1 = nullptr;
    TPanel *Panel12 = nullptr, *Panel13 = nullptr;
    TLabel *Label43 = nullptr, *Label46 = nullptr, *Label41 = nullptr;
    TButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

private:
    // One builder per screen, in z order.
    void BuildTitleScreen(const LayoutBuilder& b);
    void BuildPracticeScreen(const LayoutBuilder& b);
    void BuildModeSelectScreen(const LayoutBuilder& b);
    void BuildCurtainScreen(const LayoutBuilder& b);
    void BuildNameEntryScreen(const LayoutBuilder& b);
    void BuildTop10Screen(const LayoutBuilder& b);
    void BuildCertificationScreen(const LayoutBuilder& b);
    void BuildLessonScreen(const LayoutBuilder& b);
    void BuildAboutScreen(const LayoutBuilder& b);
    void BuildSettingsScreen(const LayoutBuilder& b);
};
