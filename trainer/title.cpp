// Title screen and switches: the keys and clicks of the home screen.
#include "trainer/form2.h"

#include <vector>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "trainer/form9.h"

// Each key on the title screen resets the idle counter and first takes down the top-10 page that
// idling put up. Letters are folded to upper case so that each switch answers both cases, while
// other keys, Escape included, pass through unchanged. Space opens mode select only while the info
// pages (Panel6) are closed. The switch labels are repainted after every key.
void TForm2::TitleKeyPress(uint8_t key) {
    Heartbeat.IdleCounter = 0;
    if (Heartbeat.IdleTop10Shown == 1) {
        Panel1->SetVisible(true);
        F4Panel->SetVisible(false);
        Heartbeat.IdleTop10Shown = 0;
    }
    if (key == ' ' && !Panel6->Visible()) ShowScreen(kModeSelectScreen);
    uint8_t* sw = Title.Switches;
    const uint8_t upper = key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
    switch (upper) {
    // Each switch holds 0 or 1, and ! flips between the two.
    case '+': sw[SW_PLUS] = !sw[SW_PLUS]; break;
    case 'R': sw[SW_R] = !sw[SW_R]; break;
    case 'C': sw[SW_C] = !sw[SW_C]; break;
    case 'S': sw[SW_S] = !sw[SW_S]; break;
    case 'K': sw[SW_K] = !sw[SW_K]; break;
    case 'B': sw[SW_B] = !sw[SW_B]; break;
    case 'T': sw[SW_T] = !sw[SW_T]; break;
    case 'L':
        // Turning the switch on and turning it off both ask for the name while none is registered.
        sw[SW_L] = !sw[SW_L];
        AskNameWhenUnregistered();
        break;
    case 'X':
        ShowScreen(kAboutScreen);
        break;
    case 'V': {
        const bool show = !Label4->Visible();
        Label4->SetVisible(show);
        Label5->SetVisible(show);
        break;
    }
    case 'Z':
        Image3->SetVisible(!Image3->Visible());
        break;
    case 'I':
        // When the pages have just opened, returning here skips the page turn below, so the
        // opening key leaves page 1 showing. When the pages were already open, the statistics are
        // redrawn and the key falls through to turn the page.
        if (OpenInfoPages()) return;
        break;
    case VK_ESCAPE:
        // If the answer is No, the key still falls through and turns an open info page.
        if (Application->MessageBox(J("終了しますか？"), "VRNQX32", MB_YESNO | MB_ICONQUESTION) == IDYES) Close();
        break;
    default:
        break;
    }
    // While the info pages are open every key also turns the page.
    if (Title.InfoPage >= 1 && Title.InfoPage <= 4) StepInfoPage();
    UpdateSwitchLabels();
}

void TForm2::TitleKeyUp(WORD key) {
    // Key releases do nothing until the heartbeat has opened the key gate.
    if (!Heartbeat.InputReady) return;
    if (key == VK_F1) ToggleExplanations();
    if (key == VK_F2) OpenSettingsScreen();
    if (key == VK_F10) RequestHelp();
    if (key == VK_F9) SpeedButton2Click(SpeedButton2);
}

bool TForm2::OpenInfoPages() {
    // The statistics are redrawn on every call, even while the pages are open. Only a first
    // opening draws the charts and the certificate and shows page 1.
    DrawStatistics();
    if (Panel6->Visible() || Title.InfoPage > 0) return false;
    DrawMissedKeyCharts();
    DrawCertificate(0);
    Panel6->SetVisible(true);
    Title.InfoPage = 1;
    return true;
}

// The pages change only by what is visible; nothing is redrawn.
void TForm2::StepInfoPage() {
    auto show = [](std::initializer_list<TControl*> controls, bool visible) {
        for (TControl* c : controls) c->SetVisible(visible);
    };
    // The pages come in this order: 1 is Image5, 2 is Panel7 with Image7, 3 is Panel7 with Image6,
    // and 4 is Image8 with Panel8. After page 4 they close. A page value of 0, or any other value,
    // leaves everything as it is.
    switch (Title.InfoPage) {
    case 1:
        show({Image5, Image8}, false);
        show({Panel7, Image7}, true);
        Title.InfoPage = 2;
        break;
    case 2:
        show({Image7}, false);
        show({Image6}, true);
        Title.InfoPage = 3;
        break;
    case 3:
        show({Panel7, Image6}, false);
        show({Image8, Panel8}, true);
        Title.InfoPage = 4;
        break;
    case 4:
        show({Panel6, Panel7, Image6, Image8, Panel8}, false);
        show({Image5}, true);  // ready for the next opening
        Title.InfoPage = 0;
        break;
    default:
        break;
    }
}

// LICENCE's caption shows the + switch while its colours follow L, so this one label reports two
// switches.
void TForm2::UpdateSwitchLabels() {
    const uint8_t* sw = Title.Switches;
    Label8->SetCaption(sw[SW_PLUS] ? "LICEN +" : "LICENCE");
    struct SwitchLabel {
        TLabel* label;
        int sw;
        TColor onText;
    };
    const SwitchLabel labels[] = {{Label6, SW_R, clMaroon}, {Label7, SW_C, clBlack}, {Label2, SW_S, clWhite},
                                  {Label9, SW_K, clNavy},   {Label8, SW_L, clWhite}, {Label10, SW_B, clBlack},
                                  {Label11, SW_T, clBlack}};
    // A switch that is on makes its label opaque over its own background with text in its own
    // colour. A switch that is off gives silver text on a transparent label.
    for (const SwitchLabel& s : labels) {
        if (sw[s.sw]) {
            s.label->SetTransparent(false);
            s.label->Font().SetColor(s.onText);
        } else {
            s.label->Font().SetColor(clSilver);
            s.label->SetTransparent(true);
        }
    }
}

void TForm2::ToggleExplanations() {
    // Any stored value other than 1 counts as hidden, so the first toggle shows the labels.
    const bool show = Title.ExplanationsShown != 1;
    Title.ExplanationsShown = show ? 1 : 0;
    for (TLabel* l : {Label3,  Label14, Label15, Label16, Label17, Label18, Label19, Label20, Label23, Label26, Label27,
                      Label28, Label31, Label32, Label33, Label34, Label35, Label36, Label37, Label38, Label40})
        l->SetVisible(show);
    if (show) {
        Label51->SetColor(clYellow);
        Label51->Font().SetColor(clBlack);
        Label51->SetTransparent(false);
    } else {
        // Only transparency and text colour change here, so the yellow background set while shown
        // stays set under the transparent label.
        Label51->SetTransparent(true);
        Label51->Font().SetColor(clGreen);
    }
}

void TForm2::AskNameWhenUnregistered() {
    // Nothing is asked when no dialog has been set on the form. The memo is emptied before each
    // showing.
    if (DataFile.Image.HasRegisteredName() || !nameDialog_) return;
    nameDialog_->F9M1->SetText("");
    nameDialog_->ShowModal();
}

void TForm2::RequestHelp() {
    // The help file is the program's own path with its extension changed to .hlp.
    Application->HelpFile = ChangeFileExt(Application->ExeName(), ".hlp");
    Application->HelpCommand(HELP_FINDER, 0);
}

// The switch labels but "LICENCE", chosen by their Tag.
void TForm2::Label6Click(TObject* sender) {
    Heartbeat.IdleCounter = 0;
    // The table is indexed by Tag: tags 0 to 6 map to R, C, S, K, none, B and T. Tag 4 maps to -1,
    // so it flips nothing. A sender that is not a component, or whose tag lies outside 0 to 6,
    // only causes the labels to be repainted.
    static const int bySwitchTag[] = {SW_R, SW_C, SW_S, SW_K, -1, SW_B, SW_T};
    const auto* label = dynamic_cast<TComponent*>(sender);
    const int tag = label ? label->Tag() : -1;
    if (tag >= 0 && tag < 7 && bySwitchTag[tag] >= 0) {
        uint8_t& s = Title.Switches[bySwitchTag[tag]];
        s = !s;
    }
    UpdateSwitchLabels();
}

void TForm2::Label8Click(TObject*) {
    Title.Switches[SW_L] = !Title.Switches[SW_L];
    UpdateSwitchLabels();
    AskNameWhenUnregistered();
}

void TForm2::Label47Click(TObject*) {
    Heartbeat.IdleCounter = 0;
    // While the pages are open this click does nothing, and the pages turn only through keys and
    // SPC.
    if (Title.InfoPage != 0) return;
    OpenInfoPages();
}

void TForm2::Label48Click(TObject*) {
    Heartbeat.IdleCounter = 0;
    SendKey(VK_ESCAPE);
}

void TForm2::Label49Click(TObject*) {
    Heartbeat.IdleCounter = 0;
    // With the pages open, SPC turns the page instead of leaving the title. Otherwise it shows
    // mode select by swapping the two panels directly.
    if (Panel6->Visible()) {
        StepInfoPage();
        return;
    }
    F6Panel->SetVisible(true);
    Panel1->SetVisible(false);
}

void TForm2::Label50Click(TObject*) {
    Heartbeat.IdleCounter = 0;
    OpenSettingsScreen();
}

void TForm2::Label51Click(TObject*) {
    Heartbeat.IdleCounter = 0;
    ToggleExplanations();
}

// Press feedback of "情報", "ESC" and "SPC": the title's white shows while
// the left button is down.
void TForm2::Label47MouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
    // Only the left button makes the label opaque, but the release of any button makes it
    // transparent again.
    if (auto* label = dynamic_cast<TLabel*>(sender); label && button == mbLeft) label->SetTransparent(false);
}

void TForm2::Label47MouseUp(TObject* sender, TMouseButton, TShiftState, int, int) {
    if (auto* label = dynamic_cast<TLabel*>(sender)) label->SetTransparent(true);
}

void TForm2::Panel4Click(TObject*) { RequestHelp(); }

namespace {
// Whether a point of c, in c's pixels, lies on `label`, a control of the
// same screen `screen`.
bool OnPlaceOf(const TControl& c, int x, int y, const TControl& label, const TControl& screen) {
    // The point is moved from c's pixels into the screen's by adding the offsets of c and of each
    // parent below `screen`. For example, (5, 5) on a part at (10, 20) inside Panel6 at (100, 50)
    // becomes (115, 75). The label's rectangle is half-open, so its right and bottom edges fall
    // outside it.
    for (const TControl* p = &c; p && p != &screen; p = p->Parent()) {
        x += p->Left();
        y += p->Top();
    }
    return x >= label.Left() && x < label.Left() + label.Width() && y >= label.Top() &&
           y < label.Top() + label.Height();
}
}  // namespace

void TForm2::BindTitleEvents() {
    // The six switch labels share one handler that picks the switch by Tag, and Label12 shares
    // SPC's handler.
    for (TLabel* l : {Label6, Label7, Label2, Label9, Label10, Label11})
        l->OnClick = [this](TObject* s) { Label6Click(s); };
    Label8->OnClick = [this](TObject* s) { Label8Click(s); };
    Label47->OnClick = [this](TObject* s) { Label47Click(s); };
    Label48->OnClick = [this](TObject* s) { Label48Click(s); };
    for (TLabel* l : {Label49, Label12}) l->OnClick = [this](TObject* s) { Label49Click(s); };
    Label50->OnClick = [this](TObject* s) { Label50Click(s); };
    Label51->OnClick = [this](TObject* s) { Label51Click(s); };
    for (TLabel* l : {Label47, Label48, Label49}) {
        l->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            Label47MouseDown(s, b, sh, x, y);
        };
        l->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            Label47MouseUp(s, b, sh, x, y);
        };
    }
    Panel4->OnClick = [this](TObject* s) { Panel4Click(s); };

    // The info pages cover the side labels. A click where "SPC" lies under
    // them still turns the page, whatever part of the page takes it; the
    // other side labels act only where they show.
    std::vector<TControl*> pages{Panel6};
    // Label12 is left out so that its own click handler, bound above, is not replaced by the page
    // handler.
    for (TControl* c : Panel6->Controls())
        if (c != Label12) pages.push_back(c);
    for (TControl* c : pages) {
        // c is captured so that the press point is read in that part's own pixels. Only a left
        // press sets or clears the flag.
        c->OnMouseDown = [this, c](TObject*, TMouseButton b, TShiftState, int x, int y) {
            if (b == mbLeft) Title.PressAtSpcPlace = OnPlaceOf(*c, x, y, *Label49, *Panel1);
        };
        c->OnClick = [this](TObject* s) {
            // The flag is cleared before the page turns, so a later click with no new press at the
            // SPC place does nothing. Label49Click also resets the idle counter.
            if (!Title.PressAtSpcPlace) return;
            Title.PressAtSpcPlace = 0;
            Label49Click(s);
        };
    }
}
