#pragma once
// Settings file and settings screen: the settings themselves live in the
// screen's controls.

struct SettingsState {
    // The settings file is never written: it is read-only, or it was there
    // but could not be read at start (held by another program past the wait).
    int SettingsReadOnly = 0;
};
