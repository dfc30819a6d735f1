#pragma once
// The converter's window: open a word list, rewrite its kana through the
// conversion table, build the single dictionary and save it.
#include "platform/vcl.h"

namespace vdiccnv {

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    const char* ClassName() const override { return "TForm1"; }

    void FormCreate(TObject* sender);
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
    void Button3Click(TObject* sender);

    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button2 = nullptr;
    TMemo* Memo1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TListBox* ListBox2 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

private:
    void BuildLayout();
};

}  // namespace vdiccnv
