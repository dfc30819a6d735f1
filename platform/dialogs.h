#pragma once
// The file dialogs; the backend shows them (without a display a dialog is
// cancelled).
#include "platform/component.h"

class TFileDialog : public TComponent {
public:
    using TComponent::TComponent;
    AnsiString Filter, DefaultExt, FileName, Title, InitialDir;
    bool OverwritePrompt = false;
    // Shows the dialog; true when the user chose a file (then FileName).
    bool Execute();
    virtual bool IsSave() const = 0;
};
class TOpenDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    const char* ClassName() const override { return "TOpenDialog"; }
    bool IsSave() const override { return false; }
};
class TSaveDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    const char* ClassName() const override { return "TSaveDialog"; }
    bool IsSave() const override { return true; }
};
