// Title screen and switches: the keys and clicks of the home screen.
#include "trainer/form2.h"

#include "platform/keyboard.h"
#include "platform/text.h"

void TForm2::TitleKeyPress(uint8_t key) {
    Heartbeat.IdleCounter = 0;
    if (Heartbeat.IdleTop10Shown == 1) {
        Panel1->SetVisible(true);
        F4Panel->SetVisible(false);
        Heartbeat.IdleTop10Shown = 0;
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

void TForm2::TitleKeyUp(WORD) {}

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

void TForm2::Label48Click(TObject*) {
    Heartbeat.IdleCounter = 0;
    SendKey(VK_ESCAPE);
}

void TForm2::ToggleExplanations() {}
void TForm2::StepInfoPage() {}
void TForm2::Label6Click(TObject*) {}
void TForm2::Label8Click(TObject*) {}
void TForm2::Label47Click(TObject*) {}
void TForm2::Label49Click(TObject*) {}
void TForm2::Label50Click(TObject*) {}
void TForm2::Label51Click(TObject*) {}
void TForm2::Label47MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm2::Label47MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm2::Panel4Click(TObject*) {}

void TForm2::BindTitleEvents() {
    Label48->OnClick = [this](TObject* s) { Label48Click(s); };
}
