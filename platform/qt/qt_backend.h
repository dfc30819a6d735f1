#pragma once
// The Qt 6 Widgets display of the component model. A program calls
// InstallQtBackend first thing in main; from then on forms that are shown
// get real windows. Nothing here needs Qt's headers.
#include "platform/vcl.h"

// Creates the application object of Qt (kept for the life of the process)
// and installs the backend, the text measurer and the key-state providers.
// A second call does nothing.
void InstallQtBackend(int& argc, char** argv);
