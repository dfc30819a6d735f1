/*
 * Xlib calls on the display Qt opened. Each call that takes a display or window returns at once
 * when it is null or 0.
 */
#include "platform/qt/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace x11win {

void ClearTitle(void* display, unsigned long window) {
    auto* d = static_cast<Display*>(display);
    if (!d || !window) return;
    static const unsigned char empty[] = "";
    // Both the old WM_NAME and the UTF-8 _NET_WM_NAME are set to zero elements.
    XChangeProperty(d, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, empty, 0);
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, empty, 0);
    // Flushing sends the change to the server without waiting for a later request.
    XFlush(d);
}

void UseDefaultColormap(void* display, unsigned long window) {
    auto* d = static_cast<Display*>(display);
    if (!d || !window) return;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a) || !a.screen) return;
    const int screen = XScreenNumberOfScreen(a.screen);
    // Only windows of the default visual are switched, and only when their colormap differs.
    if (a.visual != DefaultVisual(d, screen) || a.colormap == DefaultColormap(d, screen)) return;
    XSetWindowColormap(d, window, DefaultColormap(d, screen));
}

bool DisplayReachable(const char* name) {
    Display* d = XOpenDisplay(name);
    if (d) XCloseDisplay(d);
    return d != nullptr;
}

}  // namespace x11win
