#pragma once
// Reads and drives the real widgets of realized forms, for tests and screen
// checks. Nothing here needs Qt's headers: the test programs do not include
// them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture_codec.h"
#include "platform/vcl.h"

namespace qtprobe {

// Widget state.
bool IsRealized(const TControl& c);
bool WidgetShown(const TControl& c);      // not hidden itself (follows Visible)
bool WidgetOnScreen(const TControl& c);   // shown, with all its parents
bool WidgetHasFocus(const TControl& c);   // the focus widget of its window
bool WindowActive(const TForm& form);     // its window has the keyboard focus
bool WidgetChecked(const TControl& c);
// UTF-8 text: edit and memo text, caption of buttons and check boxes,
// title of a form's window.
std::string WidgetText(const TControl& c);
TRect WidgetGeometry(const TControl& c);  // in its parent (a form: its client size)
TRect WindowFrame(const TForm& form);     // the form's window with its frame, on the screen
std::string WidgetToolTip(const TControl& c);
// The icon of the form's window at that size (empty when it has none).
PixelImage WindowIcon(const TForm& form, int size);
// A picture of the control's place as its widget draws it now (a form: its client
// area).
PixelImage Grab(const TControl& c);
// The width Qt gives a line of text in that font, from its glyphs (the
// layer may measure it without them).
int GlyphWidth(const TFont& font, const std::string& cp932Line);
// A text in that font, in the font's colour on `background`, as a label of
// that size draws it, but with nothing cut: the picture is `margin` pixels
// larger on every side.
PixelImage TextUnclipped(const TFont& font, const std::string& cp932, TColor background, int width, int height,
                         int margin);
// The rows of the picture within the box that hold anything but the
// background, counted from row `origin`; the columns, from column `origin`.
std::vector<int> InkRows(const PixelImage& img, const TRect& box, uint32_t background, int origin);
std::vector<int> InkColumns(const PixelImage& img, const TRect& box, uint32_t background, int origin);
// The bitmap's display list rendered as the image view does.
PixelImage RenderBitmap(const TBitmap& bmp);
// The list box's model, as its view reads it.
int ListRowCount(const TListBox& list);
std::string ListRowText(const TListBox& list, int row);
// The lines a memo shown as lines (read-only, not wrapped) draws now, in
// UTF-8; nullopt for a memo that Qt's editor shows.
std::optional<std::vector<std::string>> MemoLinesInSight(const TMemo& memo);

// What the user does.
void Click(TControl& c);          // left press and release in the middle
void DoubleClick(TControl& c);    // press, release, double-click, release
void PressMouse(TControl& c, bool left, bool down);
void ClickAt(TForm& form, int x, int y);  // a point of the client area, whatever lies there
void ClickListRow(TListBox& list, int row);  // in the middle of what shows of the row, scrolled into sight
// The view of a list or a memo scrolled as far right as its scroll bar goes.
void ScrollToRightEnd(TControl& c);
void CloseWindow(TForm& form);    // the window's close button
void ResizeWindow(TForm& form, int clientWidth, int clientHeight);  // as the user drags the frame
// A key event to the control's widget, through the same route as real keys.
// modifiers: qtkeys::kShift | kCtrl | kAlt. keycode and keysym: the X codes,
// 0 when there are none (offscreen).
void SendKey(TControl& receiver, bool press, int qtKey, const std::string& utf8Text, unsigned modifiers = 0,
             bool autoRepeat = false, uint32_t keycode = 0, uint32_t keysym = 0);
// A key event where the window system delivers it: to the focus widget of
// the form's window, or the window itself when it has none.
void SendKeyToFocus(TForm& form, bool press, int qtKey, const std::string& utf8Text, unsigned modifiers = 0);
// Types text into the control as key presses and releases.
void TypeText(TControl& receiver, const std::string& utf8);

// Paints: counted for every widget from StartCountingPaints on; the
// paints of a control's widget (and of the parts of it that Qt makes, such
// as a scroll area's viewport) since then.
void StartCountingPaints();
int PaintsSince(const TControl& c);

// The loop.
void ProcessEvents();
// Runs the event loop until done() or timeoutMs; answers done().
bool RunUntil(const std::function<bool()>& done, int timeoutMs);
// Clicks the button of that text on the next message box that opens.
void AnswerMessageBox(const std::string& utf8Button);
// The title and text of the message box open now ("" when none).
std::string OpenMessageBoxText();
// The frame of the message box open now on the screen (empty when none),
// and the part of the screen that windows may take.
TRect OpenMessageBoxFrame();
// Whether the text of the box open now is laid out within the width of the
// part of the box that shows it: no line reaches past the box's edge.
bool OpenMessageBoxTextFits();
TRect AvailableScreen();
// Answers the next file dialog that opens: types the name and accepts, or
// cancels for "" (and for a file to open that is not in the dialog's
// folder). The dialog's name filters go to *filters when given.
void AnswerFileDialog(const std::string& utf8Name, std::vector<std::string>* filters = nullptr);
// Types the name into the next file dialog that opens, key by key as the
// display delivers keys, waits up to 5 s for the list of completions under
// its name field, and presses Return. *listShown: whether the list showed
// at the Return.
void TypeIntoFileDialog(const std::string& utf8Name, bool* listShown);
// Clicks the control the moment the next file dialog's window hides: a
// click made right after the dialog has gone from the screen.
void ClickAsFileDialogHides(TControl& c);

}  // namespace qtprobe

// Saves a picture of the form's client area as PNG; false when the form has
// no window or the file cannot be written.
bool GrabFormToPng(TForm& form, const std::string& path);

// Brings the form's widgets up to date and paints what changed, now: what
// is posted is delivered as after any event, while timers and the window
// system wait for the event loop.
void RepaintNow(TForm& form);
