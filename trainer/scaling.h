#pragma once
// Layout scaling: the design geometry recorded once at start-up.
#include <cstdint>
#include <vector>

// The design geometry of one control.
struct ResizeEntry {
    int32_t Width, Height, FontHeight, Left, Top, BevelWidth;
};
struct SpecialEntry {
    int32_t Width = 0, Height = 0, FontHeight = 0, Left = 0, Top = 0;
};
// The controls placed by hand instead of from the resize table.
struct SpecialLayoutRecord {
    SpecialEntry Image2, SpeedButton2, Edit1, Button1, Button2, Button3, F7M1, FLM1;
};

// The design size of the client area.
constexpr int kDesignClientWidth = 480, kDesignClientHeight = 300;

// The scale of a client size against the design size, in single precision
// as the rescale and the heartbeat both use it: 528 of 480 gives 1.1.
float ScaleFactor(int size, int design);
// A design value at a scale, cut toward zero: -12 at 1.1 gives -13.
int ScaledBy(int value, float factor);

struct ScalingState {
    int BaseClientWidth = 0, BaseClientHeight = 0;
    std::vector<ResizeEntry> ResizeTable;  // one entry per component of the form; empty after exit
    uint8_t ResizeTableAllocated = 0;
    uint8_t LayoutRecorded = 0;
    int ScalingOn = 0;
    int ScalingSuppressed = 0;
    SpecialLayoutRecord SpecialLayout;
};
