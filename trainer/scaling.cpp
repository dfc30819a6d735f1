// Layout scaling: the design geometry, the window's size limits and the
// rescale.
#include <string>

#include "platform/text.h"
#include "trainer/form2.h"

void TForm2::RecordDesignLayout() {
    if (!Scaling.ResizeTableAllocated) {
        Application->MessageBox(J("リサイズ用未確保"), "", MB_OK | MB_ICONSTOP);
        return;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* comp = Components(i);
        const std::string cls = comp->ClassName();
        auto* c = dynamic_cast<TControl*>(comp);
        if (!c) continue;
        ResizeEntry& e = Scaling.ResizeTable[static_cast<size_t>(i)];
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
    Scaling.LayoutRecorded = 1;
}

// The controls that a rescale places by hand.
void TForm2::RecordSpecialLayout() {
    auto special = [](TControl* c, bool withFont = true) {
        return SpecialEntry{c->Width(), c->Height(), withFont ? c->Font().Height() : 0, c->Left(), c->Top()};
    };
    SpecialLayoutRecord& s = Scaling.SpecialLayout;
    s.Image2 = special(Image2, false);
    s.SpeedButton2 = special(SpeedButton2);
    s.Edit1 = special(Edit1);
    s.Button1 = special(Button1);
    s.Button2 = special(Button2);
    s.Button3 = special(Button3);
    s.F7M1 = special(F7M1);
    s.FLM1 = special(FLM1);
}

void TForm2::WMGetMinMaxInfo(MinMaxInfo& info) {
    info.MinTrackWidth = 480;
    info.MinTrackHeight = 300;
    info.MaxTrackWidth = info.MaxSizeWidth = Screen->Width();
    info.MaxTrackHeight = info.MaxSizeHeight = Screen->Height();
}

void TForm2::FormResize(TObject*) {
    if (!Heartbeat.InputReady) return;
}

void TForm2::SpeedButton2Click(TObject*) {}

void TForm2::BindScalingEvents() {}
