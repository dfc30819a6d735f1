#pragma once
// What only the X server knows about the desktop. Kept apart from the Qt
// code because the X headers define names that clash with Qt's.

namespace x11desk {

// A window manager runs on the display (an Xlib Display*): some client
// redirects the changes of the root window's children. Without one nobody
// maximises a window but the program itself.
bool WindowManagerRunning(void* display);

}  // namespace x11desk
