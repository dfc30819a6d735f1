#pragma once
// The test library of the layer (platform_testing, linked by tests and
// benchmarks only): a display of its own that answers message boxes and
// dialogs as a test asks and records the boxes shown, key states, the
// program path, a frozen clock. A program without a display takes this one
// on the first call of a vtest function; one with a display keeps its own
// (there boxes are neither answered from here nor recorded). A program that
// never calls Reset keeps no record.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/frozen_clock.h"
#include "platform/vcl.h"

namespace vtest {
struct ShownBox {
    std::string text;     // CP932
    std::string caption;  // as given; "" where the box shows the default title
    std::string title;    // what the title bar shows
    unsigned flags = 0;
    int answer = 0;
};
// Queue the answers of the next message boxes (IDYES, IDNO, IDOK). With
// none queued, a YES/NO box answers IDNO and any other box IDOK.
void QueueMessageBoxAnswer(int answer);
// The boxes shown since the last Reset.
const std::vector<ShownBox>& ShownBoxes();
// Queue the answer of the next file dialog: a path as the file system names
// it (UTF-8), or "" for cancel.
void QueueFileDialogAnswer(const std::string& path);
// What a modal form does while it is shown headless (set a memo, click a
// button); without one ShowModal ends at once with mrCancel.
void SetModalHandler(std::function<void(TForm&)> handler);
// Help files asked for.
const std::vector<std::string>& HelpRequests();
// The program file's path for this test (its folder holds the settings,
// data file and dictionary).
void SetExeName(const std::string& path);
// The file system offers no unnamed temp files (saves take the named temp
// file beside the target) until Reset.
void UseNamedTempFilesOnly(bool on);
// The screen of a program without a display: 1920 x 1080 until set, and
// again after Reset.
void SetScreenSize(int width, int height);
// A fresh test state: no answers queued, the records empty, the boxes
// recorded from now on, the program's own path, nothing posted, no keys
// down, the clock unfrozen.
void Reset();
// Runs what the application has posted (synthesized keys and the like).
void ProcessPosted();

// Delivers a key the way the view does: key down, the typed character (when
// it types one) and key up, each through the form's dispatch.
void PressKey(TForm& form, uint8_t vk, char typed = 0, TShiftState shift = 0);
void TypeChar(TForm& form, char ch);  // just the typed character
}  // namespace vtest
