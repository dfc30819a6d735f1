#pragma once
// Window properties that Qt gives no way to set. Kept apart from the Qt code
// because the X headers define names that clash with Qt's.

namespace x11win {

// Gives a native window an empty title: Qt puts the program's name into a
// title left empty. display is the Xlib Display* Qt opened.
void ClearTitle(void* display, unsigned long window);

// Gives a window of the screen's own visual the screen's own colormap. Qt
// makes a colormap of its own for its windows, which only a window manager
// would install; without one the X server may leave such a window undrawn
// where it lies over others, as a box over its dialog.
void UseDefaultColormap(void* display, unsigned long window);

// Whether an X server answers at that display name (nullptr: $DISPLAY).
bool DisplayReachable(const char* name);

}  // namespace x11win
