/*
 * Asks the X server whether any client redirects the root window's children.
 */
#include "platform/qt/x11_desktop.h"

#include <X11/Xlib.h>

namespace x11desk {

bool WindowManagerRunning(void* display) {
    auto* d = static_cast<Display*>(display);
    if (!d) return false;
    XWindowAttributes root{};
    // Unreadable root attributes count as a running manager.
    if (!XGetWindowAttributes(d, DefaultRootWindow(d), &root)) return true;
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

}  // namespace x11desk
