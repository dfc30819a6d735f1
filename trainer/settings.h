#pragma once
// Settings file and settings screen: the settings themselves live in the
// screen's controls.

struct SettingsState {
    int SettingsReadOnly = 0;  // the settings file exists and is read-only
};
