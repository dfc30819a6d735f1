#include "trainer/form2.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/version.h"
#include "platform/files.h"

const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz";
const char ReverseAlphabet[] = "zyxwvutsrqponmlkjihgfedcba";
// ｱ..ﾜ (0xB1-0xDC), then ｦ and ﾝ.
const char KanaOrder[] =
    "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7"
    "\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xA6\xDD";

TForm2::TForm2(TComponent* owner) : TForm(owner) {
    BuildLayout(*this);
    BindEvents();
    // The layout asks for the old creation order: the create event runs
    // inside the construction, before the body.
    DoCreate();
    StartUp();
}

TForm2::~TForm2() = default;

void TForm2::BindEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnGetMinMaxInfo = [this](MinMaxInfo& info) { WMGetMinMaxInfo(info); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    F5P1->OnClick = [this](TObject* s) { F5P1Click(s); };
    Label1->OnClick = [this](TObject* s) { Label1Click(s); };
    Image2->OnDblClick = [this](TObject* s) { Image2DblClick(s); };
    F6L3->OnClick = [this](TObject* s) { F6L3Click(s); };
    F6L20->OnClick = [this](TObject* s) { F6L20Click(s); };
    F1P50->OnClick = [this](TObject* s) { F1P50Click(s); };
    FLP9->OnClick = [this](TObject* s) { FLP9Click(s); };
    Label48->OnClick = [this](TObject* s) { Label48Click(s); };
}

// ---------------------------------------------------------------- start-up
void TForm2::FormCreate(TObject*) {
    Label5->SetCaption("<20210714p>");
    FormatVersionLabels();
}

void TForm2::FormatVersionLabels() {
    std::string version;
    const std::string& exe = Application->ExeName();
    uint32_t handle = 0;
    uint32_t size = GetFileVersionInfoSizeA(exe, &handle);
    std::unique_ptr<uint8_t[]> block;
    if (size) {
        block.reset(new (std::nothrow) uint8_t[size]);
        if (!block || !GetFileVersionInfoA(exe, handle, size, block.get())) size = 0;
    }
    if (!size) {
        version = "...";
    } else {
        void* value = nullptr;
        unsigned len = 0;
        if (!VerQueryValueA(block.get(), "\\VarFileInfo\\Translation", &value, &len) || len < 4) {
            version = "...";
        } else {
            uint16_t lang, codePage;
            std::memcpy(&lang, value, 2);
            std::memcpy(&codePage, static_cast<uint8_t*>(value) + 2, 2);
            char sub[64];
            std::snprintf(sub, sizeof sub, "\\StringFileInfo\\%04x%04x\\FileVersion", lang, codePage);
            if (VerQueryValueA(block.get(), sub, &value, &len) && value)
                version = static_cast<const char*>(value);
            else
                version = "...";
        }
    }
    Label4->SetCaption("ver " + version);
}

void TForm2::StartUp() {
    // 1
    StartSecond = static_cast<int>(vclock::TickCount() / 1000);
    SecondsSinceStart = 0;
    // 2
    Label38->SetCaption(J("I ｷｰ 内部情報") + "\n" + J("+ ｷｰ MISSﾘﾐｯﾀｰ") + "\n" + J("X ｷｰ 著作情報") + "\n" +
                        J("V ｷｰ 版情報") + "\n" + J("Z ｷｰ ???"));
    // 3
    for (TPanel* screen : {Panel1, Panel11, F4Panel, F5Panel, F6Panel, F8Panel, F7Panel, LmPanel, FLPanel, F1Panel}) {
        screen->SetLeft(0);
        screen->SetTop(0);
    }
    // 4
    for (TPanel* screen : {F4Panel, F5Panel, F6Panel, F7Panel, F8Panel, LmPanel, Panel11, FLPanel, F1Panel})
        screen->SetBevelOuter(bvNone);
    // 5
    Label45->SetCaption("");
    // 6
    OpenDataFile();
    // 7
    ShowModeCaption(0);
    F6P3->Font().SetColor(clYellow);
    F6P2->SetCaption(" 30s");
    // 8
    F8T1->SetEnabled(false);
    F8T1->SetInterval(1000);
    // 9
    DrawCurtainPicture();
    // 10
    CertDrawn = 0;
    for (TLabel* l : {LmL1, LmL2, LmL3, LmL4}) l->SetVisible(false);
    // 11
    FLP10->SetLeft(8);
    FLP10->SetTop(104);
    FLM1->SetLeft(34);
    FLM1->SetTop(96);
    FLL10->SetVisible(false);
    BeginLessons();
    FLP10->SetColor(clBlack);
    // 12
    F1L15->SetLeft(F1L9->Left());
    F1L15->SetTop(F1L9->Top());
    // 13
    std::memset(SplitTable, 0, sizeof SplitTable);
    PracticeText = Alphabet;
    Score = GoodCount = MissCount = 0;
    GoodSinceStart = 0;
    TypedChar = 0;
    std::memset(DisplayWindow, ' ', 11);
    DisplayWindow[11] = 0;
    std::memcpy(DisplayWindow + 5, PracticeText, 6);
    TextPos = 0;
    LookAheadPos = 5;
    // 14
    MakeRandomTexts();
    // 15
    F1P1->SetBevelOuter(bvNone);
    F1P1->SetCaption("");
    F1P3->SetColor(clBlack);
    // 16
    Image2->SetTop(-100);
    Image2->SetVisible(false);
    for (TControl* c : std::initializer_list<TControl*>{Image1, Label1, Panel4, Label3, Label6, Label7, Label2, Label8,
                                                        Label9, Label10, Label11, Label21, Label24, Label25, Label22,
                                                        Label45, Label47, Label48, Label49, Label50, Label51})
        c->SetVisible(false);
    for (TLabel* l : {Label1, Label4, Label5}) l->Font().SetColor(clNavy);
    // 17
    SetClientHeight(300);
    SetClientWidth(480);
    Image2->SetHeight(100);
    Image2->SetWidth(100);
    // 18
    Panel6->SetVisible(false);
    Panel6->SetColor(clBlack);
    for (TControl* c : std::initializer_list<TControl*>{Panel7, Image6, Image7, Image8, Panel8}) c->SetVisible(false);
    InfoPage = 0;
    Panel6->SetLeft(6);
    Panel6->SetTop(0);
    Image3->SetLeft(0);
    Image3->SetTop(0);
    // 19
    BaseClientWidth = 480;
    BaseClientHeight = 300;
    // 20
    ResizeTable.reset(new (std::nothrow) ResizeEntry[static_cast<size_t>(ComponentCount())]);
    if (ResizeTable) {
        ResizeTableAllocated = 1;
    } else {
        Application->MessageBox(J("メモリ不足"), "", MB_OK | MB_ICONSTOP);
        Close();
    }
    // 21
    RecordDesignLayout();
    auto special = [](TControl* c, bool withFont = true) {
        return SpecialEntry{c->Width(), c->Height(), withFont ? c->Font().Height() : 0, c->Left(), c->Top()};
    };
    SpecialLayout.Image2 = special(Image2, false);
    SpecialLayout.SpeedButton2 = special(SpeedButton2);
    SpecialLayout.Edit1 = special(Edit1);
    SpecialLayout.Button1 = special(Button1);
    SpecialLayout.Button2 = special(Button2);
    SpecialLayout.Button3 = special(Button3);
    SpecialLayout.F7M1 = special(F7M1);
    SpecialLayout.FLM1 = special(FLM1);
    ScalingOn = 1;
    // 22
    PrepareDrawingSurfaces();
    // 23
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    // 24
    LoadDictionary();
    // 25
    DrawStatistics();
    // 26
    SetDoubleBuffered(true);
    // 27
    if (MaximizeAtStart) SetWindowPos(-4, 0);
    // 28
    if (CheckBox7->Checked()) LoadBackgroundPicture();
    // 29
    SetCaption("VRNQX32");
    // 30
    Timer1->SetEnabled(true);
}

void TForm2::DrawCurtainPicture() {
    TCanvas* c = F8I1->Canvas();
    c->Brush.Color = clBlack;
    int w = OuterWidth(), h = OuterHeight();
    c->FillRect(Rect(0, 0, w, h));
    c->Font.SetColor(clWhite);
    c->Font.SetHeight(12);
    for (int x = 0; x <= w; x += 8)
        for (int y = 0; y <= h; y += 10) c->TextOut(x, y, "X");
}

void TForm2::PrepareDrawingSurfaces() {
    // Drawn at the layout's resolution whatever the window size later:
    // each image stretches its bitmap.
    for (TImage* image : {LmI1, LmI2, F4I2, F4I1, Image7, Image6, Image8}) {
        TBitmap* bmp = image->Picture()->CreateBitmap(image->Width(), image->Height());
        bmp->Canvas()->Brush.Color = clBlack;
    }
}

void TForm2::LoadBackgroundPicture() {
    // Each picture that cannot be read leaves the title picture as it was,
    // so the BMP wins when both load.
    for (const char* ext : {".jpg", ".bmp"}) {
        try {
            Image3->Picture()->LoadFromFile(ChangeFileExt(Application->ExeName(), ext));
        } catch (...) {
        }
    }
}

void TForm2::FormClose(TObject*, TCloseAction&) {
    SaveDataFile();
    CloseDataFile();
    if (LayoutRecorded == 1) ResizeTable.reset();
}

void TForm2::RecordDesignLayout() {
    if (!ResizeTableAllocated) {
        Application->MessageBox(J("リサイズ用未確保"), "", MB_OK | MB_ICONSTOP);
        return;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* comp = Components(i);
        const std::string cls = comp->ClassName();
        auto* c = dynamic_cast<TControl*>(comp);
        if (!c) continue;
        ResizeEntry& e = ResizeTable[static_cast<size_t>(i)];
        if (cls == "TPanel") {
            auto* p = static_cast<TPanel*>(c);
            e = ResizeEntry{c->Width(), c->Height(), c->Font().Height(), c->Left(), c->Top(), p->BevelWidth()};
            c->SetDoubleBuffered(true);
        } else if (cls == "TLabel" || cls == "TGroupBox" || cls == "TCheckBox") {
            e = ResizeEntry{c->Width(), c->Height(), c->Font().Height(), c->Left(), c->Top(), 0};
        } else if (cls == "TImage") {
            e = ResizeEntry{c->Width(), c->Height(), 0, c->Left(), c->Top(), 0};
        }
    }
    LayoutRecorded = 1;
}

void TForm2::WMGetMinMaxInfo(MinMaxInfo& info) {
    info.MinTrackWidth = 480;
    info.MinTrackHeight = 300;
    info.MaxTrackWidth = info.MaxSizeWidth = Screen->Width();
    info.MaxTrackHeight = info.MaxSizeHeight = Screen->Height();
}

void TForm2::FormResize(TObject*) {
    if (!InputReady) return;
}

// ---------------------------------------------------------------- heartbeat
void TForm2::Timer1Timer(TObject*) {
    InputReady = 1;
}

// ---------------------------------------------------------------- keys
void TForm2::FormKeyPress(TObject*, char& key) {
    if (!InputReady) return;
    uint8_t k = static_cast<uint8_t>(key);
    if (ShowingScreen(Panel1)) TitleKeyPress(k);
    else if (ShowingScreen(F6Panel)) ModeSelectKeyPress(k);
    else if (ShowingScreen(LmPanel)) CertificationKeyPress();
    else if (ShowingScreen(FLPanel)) LessonKeyPress(k);
    else if (ShowingScreen(F5Panel)) AboutKeyPress();
    else if (ShowingScreen(F1Panel)) PracticeKeyPress(k);
}

void TForm2::FormKeyUp(TObject*, WORD& key, TShiftState) {
    if (!InputReady) return;
    if (ShowingScreen(FLPanel)) LessonKeyUp(key);
    else if (ShowingScreen(F4Panel)) Top10KeyUp(key);
    else if (ShowingScreen(Panel1)) TitleKeyUp(key);
    else if (ShowingScreen(F6Panel)) ModeSelectKeyUp(key);
    else if (key == VK_F3) {
        Switches[SW_T] = !Switches[SW_T];
        F1L23->SetVisible(Switches[SW_T] != 0);
        UpdateSwitchLabels();
    } else if (key == VK_F4) {
        Switches[SW_K] = !Switches[SW_K];
        F1P1->SetVisible(Switches[SW_K] != 0);
        UpdateSwitchLabels();
    }
}

void TForm2::FormKeyDown(TObject*, WORD& key, TShiftState shift) {
    if (!InputReady) return;
    if (ShowingScreen(F7Panel)) {
        NameEntryKeyDown(key);
        return;
    }
    if (GetKeyState(VK_KANA) & 1) return;
    if (!ShowingScreen(F1Panel)) return;
    if ((shift & ssShift) && key == '0') {
        FedKey = '0';
        PracticeKeyPress(FedKey);
    }
    if (key == VK_OEM_102) {
        FedKey = '_';
        PracticeKeyPress(FedKey);
    }
}

// ---------------------------------------------------------------- screens
void TForm2::ShowScreen(int screen) {
    if (screen == 5) {
        F5Panel->SetVisible(true);
        Panel1->SetVisible(false);
    } else if (screen == 6) {
        F6Panel->SetVisible(true);
        Panel1->SetVisible(false);
    } else {
        Close();
    }
}

void TForm2::AboutKeyPress() {
    Panel1->SetVisible(true);
    F5Panel->SetVisible(false);
}

void TForm2::F5P1Click(TObject*) { AboutKeyPress(); }
void TForm2::Label1Click(TObject*) { ShowScreen(5); }
void TForm2::Image2DblClick(TObject*) { Image2->SetTop(-Image2->Height()); }

void TForm2::SendKey(uint8_t vk) {
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}
void TForm2::F6L3Click(TObject*) { SendKey(VK_ESCAPE); }
void TForm2::F6L20Click(TObject*) { SendKey(VK_RETURN); }
void TForm2::F1P50Click(TObject*) { SendKey(VK_ESCAPE); }
void TForm2::FLP9Click(TObject*) { SendKey(VK_ESCAPE); }
void TForm2::Label48Click(TObject*) {
    IdleCounter = 0;
    SendKey(VK_ESCAPE);
}

// ---------------------------------------------------------------- title
void TForm2::TitleKeyPress(uint8_t key) {
    IdleCounter = 0;
    if (IdleTop10Shown == 1) {
        Panel1->SetVisible(true);
        F4Panel->SetVisible(false);
        IdleTop10Shown = 0;
    }
    if (key == ' ' && !Panel6->Visible()) ShowScreen(6);
    switch (key) {
    case 'X':
    case 'x':
        ShowScreen(5);
        break;
    case 27:
        if (Application->MessageBox(J("終了しますか？"), "VRNQX32", MB_YESNO | MB_ICONQUESTION) == IDYES) Close();
        break;
    default:
        break;
    }
    UpdateSwitchLabels();
}

void TForm2::UpdateSwitchLabels() {
    Label8->SetCaption(Switches[SW_PLUS] ? "LICEN +" : "LICENCE");
    struct SwitchLabel {
        TLabel* label;
        int sw;
        TColor onText;
    };
    const SwitchLabel labels[] = {{Label6, SW_R, clMaroon}, {Label7, SW_C, clBlack}, {Label2, SW_S, clWhite},
                                  {Label9, SW_K, clNavy},   {Label8, SW_L, clWhite}, {Label10, SW_B, clBlack},
                                  {Label11, SW_T, clBlack}};
    for (const SwitchLabel& s : labels) {
        if (Switches[s.sw]) {
            s.label->SetTransparent(false);
            s.label->Font().SetColor(s.onText);
        } else {
            s.label->Font().SetColor(clSilver);
            s.label->SetTransparent(true);
        }
    }
}

void TForm2::ShowModeCaption(int mode) {
    static const char* const kModeNames[8] = {"ABC", "QUZ", "RND", "ZYX", "\xB1\xB2\xB3", "\xC7\xCE\xD7",
                                              "\xB4\xD7\xB2", "***"};
    if (mode < 0 || mode > 7) return;
    F6P3->SetCaption(std::string("[ ") + kModeNames[mode] + " ]");
}

void TForm2::ModeSelectKeyPress(uint8_t key) {
    if (key == 27) {
        Panel1->SetVisible(true);
        F6Panel->SetVisible(false);
    }
}

void TForm2::MakeRandomTexts() {
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
    for (int i = 0; i < 1021; ++i) {
        char c;
        do {
            c = static_cast<char>(crt::rand() & 0xFF);
        } while (!std::memchr(kLetters, c, sizeof kLetters - 1) || c == 0);
        RandomLetterText[i] = c;
    }
    RandomLetterText[1021] = 0;
    for (int i = 0; i < 1022; ++i) RandomKanaText[i] = KanaOrder[crt::rand() % 46];
    RandomKanaText[1022] = 0;
}

// Routes of the screens whose behaviour is built on top of this window.
void TForm2::TitleKeyUp(WORD) {}
void TForm2::ModeSelectKeyUp(WORD) {}
void TForm2::CertificationKeyPress() {}
void TForm2::LessonKeyPress(uint8_t) {}
void TForm2::LessonKeyUp(WORD) {}
void TForm2::PracticeKeyPress(uint8_t) {}
void TForm2::Top10KeyUp(WORD) {}
void TForm2::NameEntryKeyDown(WORD) {}
void TForm2::OpenDataFile() {}
void TForm2::SaveDataFile() {}
void TForm2::CloseDataFile() {}
void TForm2::BeginLessons() { FLT1->SetEnabled(true); }
void TForm2::DrawStatistics() {
    if (Image5->Picture()->Empty()) Image5->Picture()->CreateBitmap(Image5->Width(), Image5->Height());
}
