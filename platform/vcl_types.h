/*
 * Gives the library fixed-width byte and word aliases, a rectangle held by its four edges, and
 * bit-flag sets for shift states and font styles that callers combine with OR and test with AND.
 */
#pragma once
// The plain types and enumerations of our class library: byte and text
// types, rectangles, shift states and the property enumerations.
#include <cstdint>
#include <string>

using AnsiString = std::string;  // CP932 bytes
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;

// Width and Height come from the edges, so Rect(10, 20, 50, 80) is 40 wide and 60 high; nothing
// keeps Right at or above Left, so reversed edges give a negative width.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

using TShiftState = unsigned;
// Each flag is its own bit, so ssShift | ssCtrl is 5 and a test reads state & ssCtrl.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TFontStyles = unsigned;
enum : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// mrYes and mrNo are 6 and 7, not the values after mrCancel.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
