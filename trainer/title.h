#pragma once
// Title screen and switches: state.
#include <cstdint>

// Switch indexes in `Switches` (and bits of the stored switch byte).
enum SwitchIndex { SW_R = 0, SW_C, SW_S, SW_K, SW_L, SW_PLUS, SW_B, SW_T };

struct TitleState {
    uint8_t Switches[8] = {};  // R C S K L + B T, 1 = on
    int InfoPage = 0;          // 0 closed, else the info page shown (1-4)
    uint8_t ExplanationsShown = 0;
    uint8_t PressAtSpcPlace = 0;  // the info pages were pressed where "SPC" lies under them
};
