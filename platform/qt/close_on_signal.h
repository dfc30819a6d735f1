#pragma once
// The signals by which a desktop ends a program (SIGTERM and SIGHUP at
// logout or shutdown) and Ctrl+C in a terminal (SIGINT) close the main
// form on the UI thread, as its window's close button does: the program
// ends through its close event and keeps what it saves there.
class QObject;

namespace qtvcl {
// Installs the handlers once (a signal the program was started with ignored
// stays ignored); the notifier lives as long as `parent`.
void CloseMainFormOnSignals(QObject* parent);
}  // namespace qtvcl
