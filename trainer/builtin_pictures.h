#pragma once
// The pictures the window layout carries, drawn with canvas operations so
// that they stay sharp at any window size. Each function draws the whole
// picture into a bitmap of the size named beside it.
#include "platform/vcl.h"

namespace pictures {
constexpr int kTitleW = 480, kTitleH = 300;  // Image3
constexpr int kLogoSize = 100;               // Image2
constexpr int kPromptW = 126, kPromptH = 12; // Image1
constexpr int kNoSaveW = 17, kNoSaveH = 16;  // Image4
constexpr int kIconSize = 32;                // F5I1 and the application icon
constexpr int kMakerSize = 48;               // F5I2
constexpr int kGlyphSize = 16;               // SpeedButton2

void DrawTitlePicture(TBitmap& bmp);
void DrawLogo(TBitmap& bmp);
void DrawSpacePrompt(TBitmap& bmp);
void DrawNoSaveMark(TBitmap& bmp);
void DrawAboutIcon(TBitmap& bmp);
void DrawMakerMark(TBitmap& bmp);
void DrawFullSizeGlyph(TBitmap& bmp);
// The window's icon: the about screen's icon at 32 x 32.
void DrawApplicationIcon(TBitmap& bmp);
}  // namespace pictures
