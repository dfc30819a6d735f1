#pragma once
// The signals by which a desktop ends a program (SIGTERM and SIGHUP at
// logout or shutdown) and Ctrl+C in a terminal (SIGINT) close the main
// form on the UI thread, as its window's close button does: the program
// ends through its close event and keeps what it saves there. So does the
// X server going away (logout, crash), which ends the program through Qt.
class QObject;

namespace qtvcl {
// Installs the handlers once (a signal the program was started with ignored
// stays ignored); the notifier lives as long as `parent`.
void CloseMainFormOnSignals(QObject* parent);
// Once Qt has connected to the X server: when the connection breaks, Qt's
// display plugin warns and ends the program with exit(1). At that warning
// the main form's close event runs first, with nothing shown and nothing
// sent to the display any more.
void RunCloseEventWhenDisplayLost();
}  // namespace qtvcl
