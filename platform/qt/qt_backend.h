#pragma once
// The Qt 6 Widgets display of the component model. A program calls
// InstallQtBackend first thing in main; from then on forms that are shown
// get real windows. Nothing here needs Qt's headers.
#include <string>

#include "platform/vcl.h"

// Creates the application object of Qt (kept for the life of the process)
// and installs the backend, the text measurer and the key-state providers.
// A second call does nothing.
void InstallQtBackend(int& argc, char** argv);

// Saves a picture of the form's client area as PNG; false when the form has
// no window or the file cannot be written.
bool GrabFormToPng(TForm& form, const std::string& path);

// Brings the form's widgets up to date and paints what changed, now: what
// is posted is delivered as after any event, while timers and the window
// system wait for the event loop.
void RepaintNow(TForm& form);
