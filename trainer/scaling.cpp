// Layout scaling: the design geometry, the window's size limits and the
// rescale.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "platform/text.h"
#include "trainer/form2.h"

float ScaleFactor(int size, int design) {
    const float percent = static_cast<float>(size * 100) / static_cast<float>(design);
    return static_cast<float>(percent * 0.01);
}

int ScaledBy(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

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

// Every size change scales from the recorded design geometry, never from
// the current one, so repeated resizes do not add up their rounding.
void TForm2::FormResize(TObject*) {
    if (!Heartbeat.InputReady) return;
    // No timer may run in the middle of a rescale; a nested resize finds
    // them off and leaves them off.
    TTimer* const timers[] = {Timer1, F8T1, F1T1, FLT1};
    bool enabled[std::size(timers)];
    for (size_t i = 0; i < std::size(timers); ++i) {
        enabled[i] = timers[i]->Enabled();
        timers[i]->SetEnabled(false);
    }
    if (Scaling.ScalingOn == 1 && Scaling.ScalingSuppressed == 0) {
        KeepClientInBounds();
        const float p = ScaleFactor(ClientWidth(), kDesignClientWidth);
        const float q = ScaleFactor(ClientHeight(), kDesignClientHeight);
        if (Scaling.LayoutRecorded == 1) ScaleRecordedControls(p, q);
        PlaceSpecialControls(p, q);
        RefreshPracticeScreen();
    }
    RedrawLessonScreen();
    for (size_t i = 0; i < std::size(timers); ++i) timers[i]->SetEnabled(enabled[i]);
}

// At least the design size, at most twice as wide as high and one and a
// half times as high as wide. Each change runs the resize again from here.
void TForm2::KeepClientInBounds() {
    if (ClientHeight() < kDesignClientHeight) SetClientHeight(kDesignClientHeight);
    if (ClientWidth() < kDesignClientWidth) SetClientWidth(kDesignClientWidth);
    float w = static_cast<float>(ClientWidth());
    const float h = static_cast<float>(ClientHeight());
    const float wide = w / h, tall = h / w;
    if (wide >= 2.0f) {
        SetClientWidth(static_cast<int>(2 * h));
        w = static_cast<float>(ClientWidth());
    }
    if (tall >= 1.5f) SetClientHeight(static_cast<int>(1.5f * w));
}

namespace {
// Width, height, font height, left and top of a control from its record.
void Place(TControl* c, int width, int height, int fontHeight, int left, int top, float p, float q) {
    c->Font().SetHeight(ScaledBy(fontHeight, p));
    c->SetBounds(ScaledBy(left, p), ScaledBy(top, q), ScaledBy(width, p), ScaledBy(height, q));
}
}  // namespace

// A component without an entry (the table freed at exit) stays as it is.
void TForm2::ScaleRecordedControls(float p, float q) {
    const size_t recorded = std::min(Scaling.ResizeTable.size(), static_cast<size_t>(ComponentCount()));
    for (size_t i = 0; i < recorded; ++i) {
        TComponent* comp = Components(static_cast<int>(i));
        const char* cls = comp->ClassName();
        const ResizeEntry& e = Scaling.ResizeTable[i];
        if (std::strcmp(cls, "TPanel") == 0) {
            auto* panel = static_cast<TPanel*>(comp);
            Place(panel, e.Width, e.Height, e.FontHeight, e.Left, e.Top, p, q);
            panel->SetBevelWidth(ScaledBy(e.BevelWidth, q));
        } else if (std::strcmp(cls, "TLabel") == 0) {
            // The label sizes itself to its text at once, so nothing else
            // runs in the middle of the rescale.
            auto* label = static_cast<TLabel*>(comp);
            label->SetAutoSize(false);
            Place(label, e.Width, e.Height, e.FontHeight, e.Left, e.Top, p, q);
            label->SetAutoSize(true);
        } else if (std::strcmp(cls, "TGroupBox") == 0 || std::strcmp(cls, "TCheckBox") == 0) {
            Place(static_cast<TControl*>(comp), e.Width, e.Height, e.FontHeight, e.Left, e.Top, p, q);
        } else if (std::strcmp(cls, "TImage") == 0) {
            static_cast<TControl*>(comp)->SetBounds(ScaledBy(e.Left, p), ScaledBy(e.Top, q), ScaledBy(e.Width, p),
                                                    ScaledBy(e.Height, q));
        }
    }
}

void TForm2::PlaceSpecialControls(float p, float q) {
    const SpecialLayoutRecord& s = Scaling.SpecialLayout;
    // The logo comes a little higher and never below its landing place, so
    // that the heartbeat lets it fall into place again.
    int top = static_cast<int>(static_cast<float>(s.Image2.Top) * q * 0.8);
    if (top > 16 * p) top = static_cast<int>(16 * p);
    Image2->SetBounds(ScaledBy(s.Image2.Left, p), top, ScaledBy(s.Image2.Width, p), ScaledBy(s.Image2.Height, q));
    const std::pair<TControl*, const SpecialEntry*> special[] = {
        {SpeedButton2, &s.SpeedButton2}, {Button1, &s.Button1}, {Button2, &s.Button2}, {Button3, &s.Button3},
        {Edit1, &s.Edit1},               {F7M1, &s.F7M1},       {FLM1, &s.FLM1},
    };
    for (const auto& [c, e] : special) Place(c, e->Width, e->Height, e->FontHeight, e->Left, e->Top, p, q);
}

void TForm2::SpeedButton2Click(TObject*) {
    if (WindowState() == wsMaximized) SetWindowState(wsNormal);
    // The height alone rescales nothing; the last call below does it all.
    Scaling.ScalingSuppressed = 1;
    SetClientHeight(kDesignClientHeight);
    Scaling.ScalingSuppressed = 0;
    SetClientWidth(kDesignClientWidth);
    FormResize(this);
}

void TForm2::BindScalingEvents() {
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
}
