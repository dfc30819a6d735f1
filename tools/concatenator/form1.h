#pragma once
// The concatenator's window: eight dictionary rows, each naming a file, and
// the button that joins them into a combined dictionary.
#include <array>

#include "platform/vcl.h"

namespace vrndiccat {

// The bare file name when the chosen file lies in the program's own folder
// (byte for byte, case counts), else the path as chosen.
AnsiString ShortenDictionaryPath(const AnsiString& chosenPath);

// Where a row's file is read from: a bare name from the program's folder,
// whatever the current folder; any other text as a path.
std::string DictionaryRowPath(const AnsiString& rowText);

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;
    const char* ClassName() const override { return "TForm1"; }

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void Button1Click(TObject* sender);  // all eight row buttons
    void BitBtn1Click(TObject* sender);

    void LoadDictionaryNames();
    void SaveDictionaryNames();

    // Row 1..8.
    TButton* RowButton(int row) const { return rowButtons_.at(row - 1); }
    TEdit* RowEdit(int row) const { return rowEdits_.at(row - 1); }

    TButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
            *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
          *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TLabel* Label1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

private:
    void BuildLayout();
    std::array<TButton*, 8> rowButtons_{};
    std::array<TEdit*, 8> rowEdits_{};
    // The settings file was there but could not be read at start (held by
    // another program past the wait): its rows are unknown, so it is kept.
    bool settingsUnread_ = false;
};

}  // namespace vrndiccat
