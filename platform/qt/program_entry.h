#pragma once
// The program entry of a window program.
#include <functional>

// Starts the display, sets the application title, lets createForms make
// the program's forms and runs the message loop until the main form
// closes; a signal that ends the program while the forms are made (from a
// start-up box) ends it before the loop. The forms are destroyed while the
// display still stands. An exception that escapes is shown in the
// exception box and the program ends with 1 instead of 0: a failed start is
// no success. Without an X display (DISPLAY not set, or its server out of
// reach) it says so on stderr instead of Qt's messages and ends with 1.
int RunWindowProgram(int& argc, char** argv, const char* title, const std::function<void()>& createForms);
