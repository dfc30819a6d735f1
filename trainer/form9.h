#pragma once
// The certificate-name dialog: asks for the name the certificate carries.
#include <functional>

#include "platform/vcl.h"

class TForm9 : public TForm {
public:
    explicit TForm9(TComponent* owner);
    const char* ClassName() const override { return "TForm9"; }

    void F9B1Click(TObject* sender);
    void F9M1KeyDown(TObject* sender, WORD& key, TShiftState shift);

    // Receives the name, always 10 bytes (filled with spaces); the main
    // window stores it and repaints.
    std::function<void(const AnsiString& tenBytes)> OnNameStored;

    TLabel* F9L1 = nullptr;
    TMemo* F9M1 = nullptr;
    TButton* F9B1 = nullptr;

private:
    void StoreNameAndClose();
};
