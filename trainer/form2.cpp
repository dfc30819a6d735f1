#include "trainer/form2.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/version.h"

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
    BindTitleEvents();
    BindModeSelectEvents();
    BindPracticeEvents();
    BindSettingsEvents();
    BindNameEntryEvents();
    BindTop10Events();
    BindCertificationEvents();
    BindLessonEvents();
    BindScalingEvents();
}

void TForm2::SetNameDialog(TForm9* dialog) {
    nameDialog_ = dialog;
    BindNameDialog();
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

// The order of these steps matters: the data file is open before anything
// reads its image, the design geometry is recorded at 480 x 300 before
// anything can rescale, and the heartbeat starts last.
void TForm2::StartUp() {
    Heartbeat.StartSecond = static_cast<int>(vclock::TickCount() / 1000);
    Heartbeat.SecondsSinceStart = 0;
    Label38->SetCaption(J("I ｷｰ 内部情報") + "\n" + J("+ ｷｰ MISSﾘﾐｯﾀｰ") + "\n" + J("X ｷｰ 著作情報") + "\n" +
                        J("V ｷｰ 版情報") + "\n" + J("Z ｷｰ ???"));
    PrepareScreens();
    Label45->SetCaption("");  // the star display
    OpenDataFile();

    ShowModeCaption(0);
    F6P3->Font().SetColor(clYellow);
    F6P2->SetCaption(" 30s");
    F8T1->SetEnabled(false);  // the curtain timer waits for a session's end
    F8T1->SetInterval(1000);
    DrawCurtainPicture();

    Cert.CertDrawn = 0;
    for (TLabel* l : {LmL1, LmL2, LmL3, LmL4}) l->SetVisible(false);

    // The lesson screen; its timer runs from here to exit.
    FLP10->SetLeft(8);
    FLP10->SetTop(104);
    FLM1->SetLeft(34);
    FLM1->SetTop(96);
    FLL10->SetVisible(false);
    BeginLessons();
    FLP10->SetColor(clBlack);

    F1L15->SetLeft(F1L9->Left());  // the cursor overlay lies on the display window
    F1L15->SetTop(F1L9->Top());
    InitPracticeState();
    MakeRandomTexts();
    F1P1->SetBevelOuter(bvNone);  // the keyboard lid
    F1P1->SetCaption("");
    F1P3->SetColor(clBlack);

    HideTitleForSplash();
    SetClientHeight(300);
    SetClientWidth(480);
    Image2->SetHeight(100);
    Image2->SetWidth(100);
    CloseInfoPages();

    Scaling.BaseClientWidth = 480;
    Scaling.BaseClientHeight = 300;
    AllocateResizeTable();
    RecordDesignLayout();
    RecordSpecialLayout();
    Scaling.ScalingOn = 1;

    PrepareDrawingSurfaces();
    crt::srand(static_cast<uint32_t>(vclock::CalendarSeconds()));
    LoadDictionary();
    DrawStatistics();
    SetDoubleBuffered(true);
    // Placed for the maximising that the heartbeat does on its first tick.
    if (DataFile.MaximizeAtStart) SetWindowPos(-4, 0);
    if (CheckBox7->Checked()) LoadBackgroundPicture();
    SetCaption("VRNQX32");
    Timer1->SetEnabled(true);
}

// Every screen at (0, 0) without an outer bevel (the title screen has none
// already).
void TForm2::PrepareScreens() {
    for (TPanel* screen : Screens()) {
        screen->SetLeft(0);
        screen->SetTop(0);
        screen->SetBevelOuter(bvNone);
    }
}

// The splash phase shows only the title picture; the heartbeat reveals the
// rest.
void TForm2::HideTitleForSplash() {
    Image2->SetTop(-100);
    Image2->SetVisible(false);
    for (TControl* c : RevealedTitleControls()) c->SetVisible(false);
    Panel4->SetVisible(false);
    Label3->SetVisible(false);
    for (TLabel* l : {Label1, Label4, Label5}) l->Font().SetColor(clNavy);
}

void TForm2::CloseInfoPages() {
    Panel6->SetVisible(false);
    Panel6->SetColor(clBlack);
    for (TControl* c : std::initializer_list<TControl*>{Panel7, Image6, Image7, Image8, Panel8}) c->SetVisible(false);
    Title.InfoPage = 0;
    Panel6->SetLeft(6);
    Panel6->SetTop(0);
    Image3->SetLeft(0);
    Image3->SetTop(0);
}

// The practice state before the first session: the ABC text in the window.
void TForm2::InitPracticeState() {
    PracticeState& p = Practice;
    std::memset(p.SplitTable, 0, sizeof p.SplitTable);
    p.PracticeText = Alphabet;
    p.Score = p.GoodCount = p.MissCount = 0;
    p.GoodSinceStart = 0;
    p.TypedChar = 0;
    std::memset(p.DisplayWindow, ' ', 11);
    p.DisplayWindow[11] = 0;
    std::memcpy(p.DisplayWindow + 5, p.PracticeText, 6);
    p.TextPos = 0;
    p.LookAheadPos = 5;
}

void TForm2::AllocateResizeTable() {
    try {
        Scaling.ResizeTable.resize(static_cast<size_t>(ComponentCount()));
        Scaling.ResizeTableAllocated = 1;
    } catch (const std::bad_alloc&) {
        Application->MessageBox(J("メモリ不足"), "", MB_OK | MB_ICONSTOP);
        Close();
    }
}

// Thousands of texts that many runs never show: drawn when the picture is
// first looked at, over the window's outer size of now.
void TForm2::DrawCurtainPicture() {
    const int w = OuterWidth(), h = OuterHeight();
    F8I1->Canvas();  // the bitmap, at the image's size
    F8I1->Picture()->Bitmap()->DrawWhenNeeded([w, h](TCanvas& c) {
        c.Brush.Color = clBlack;
        c.FillRect(Rect(0, 0, w, h));
        c.Font.SetColor(clWhite);
        c.Font.SetHeight(12);
        for (int x = 0; x <= w; x += 8)
            for (int y = 0; y <= h; y += 10) c.TextOut(x, y, "X");
    });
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
    if (Scaling.LayoutRecorded == 1) Scaling.ResizeTable = {};
}

// ---------------------------------------------------------------- keys
void TForm2::FormKeyPress(TObject*, char& key) {
    if (!Heartbeat.InputReady) return;
    uint8_t k = static_cast<uint8_t>(key);
    if (ShowingScreen(Panel1)) TitleKeyPress(k);
    else if (ShowingScreen(F6Panel)) ModeSelectKeyPress(k);
    else if (ShowingScreen(LmPanel)) CertificationKeyPress();
    else if (ShowingScreen(FLPanel)) LessonKeyPress(k);
    else if (ShowingScreen(F5Panel)) AboutKeyPress();
    else if (ShowingScreen(F1Panel)) PracticeKeyPress(k);
}

void TForm2::FormKeyUp(TObject*, WORD& key, TShiftState) {
    if (!Heartbeat.InputReady) return;
    uint8_t* sw = Title.Switches;
    if (ShowingScreen(FLPanel)) LessonKeyUp(key);
    else if (ShowingScreen(F4Panel)) Top10KeyUp(key);
    else if (ShowingScreen(Panel1)) TitleKeyUp(key);
    else if (ShowingScreen(F6Panel)) ModeSelectKeyUp(key);
    else if (key == VK_F3) {
        sw[SW_T] = !sw[SW_T];
        F1L23->SetVisible(sw[SW_T] != 0);
        UpdateSwitchLabels();
    } else if (key == VK_F4) {
        sw[SW_K] = !sw[SW_K];
        F1P1->SetVisible(sw[SW_K] != 0);
        UpdateSwitchLabels();
    }
}

void TForm2::FormKeyDown(TObject*, WORD& key, TShiftState shift) {
    if (!Heartbeat.InputReady) return;
    Practice.RoKeyFed = 0;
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
        Practice.RoKeyFed = 1;
    }
}

// ---------------------------------------------------------------- screens
void TForm2::ShowScreen(int screen) {
    if (screen == kAboutScreen) {
        F5Panel->SetVisible(true);
        Panel1->SetVisible(false);
    } else if (screen == kModeSelectScreen) {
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
void TForm2::Label1Click(TObject*) { ShowScreen(kAboutScreen); }
void TForm2::Image2DblClick(TObject*) { Image2->SetTop(-Image2->Height()); }

// A click that takes the path of a key: press and release, queued.
void TForm2::SendKey(uint8_t vk) {
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}
