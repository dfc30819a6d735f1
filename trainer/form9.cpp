/*
 * Asks for the certificate name in a small centred tool window holding a label, a one-line memo
 * and a close button. A click on the button and Enter in the memo both end in StoreNameAndClose,
 * which passes the memo's first line through StoredName to OnNameStored, when a handler is set,
 * and then closes the form with mrOk.
 */
#include "trainer/form9.h"

#include "platform/keyboard.h"
#include "platform/text.h"
#include "trainer/data_image.h"

TForm9::TForm9(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(false);
    SetPosition(poScreenCenter);
    Font().SetName(JapaneseFixedFontName());
    Font().SetHeight(-11);
    SetClientSize(191, 67);
    SetCaption("VRNQX32");

    F9L1 = new TLabel(this, this);
    F9L1->SetName("F9L1");
    F9L1->SetCaption(J("認定書用の名前を入力してください"));
    F9L1->SetBounds((191 - F9L1->Width()) / 2, 8, F9L1->Width(), F9L1->Height());

    F9M1 = new TMemo(this, this);
    F9M1->SetName("F9M1");
    F9M1->SetBounds(10, 30, 100, 22);
    F9M1->SetColor(clWhite);
    F9M1->Font().SetColor(clGreen);
    F9M1->SetWordWrap(false);
    F9M1->SetWantReturns(false);
    F9M1->SetScrollBars(ssNone);
    F9M1->SetMaxLength(static_cast<int>(kNameBytes));

    F9B1 = new TButton(this, this);
    F9B1->SetName("F9B1");
    F9B1->SetBounds(118, 29, 63, 24);
    F9B1->SetCaption(J("閉じる"));

    F9B1->OnClick = [this](TObject* s) { F9B1Click(s); };
    // Enter is handled on key-down, so it closes the form before the memo can act on it.
    F9M1->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { F9M1KeyDown(s, k, sh); };
    SetActiveControl(F9M1);
}

void TForm9::F9B1Click(TObject*) { StoreNameAndClose(); }

void TForm9::F9M1KeyDown(TObject*, WORD& key, TShiftState) {
    if (key != VK_RETURN) return;
    key = 0;  // the memo must not take the Enter as a line break
    StoreNameAndClose();
}

void TForm9::StoreNameAndClose() {
    // One line only: a pasted line break must not end up in the name.
    const AnsiString name = F9M1->Lines()->Count() > 0 ? (*F9M1->Lines())[0] : AnsiString();
    // Without a handler the name is dropped, but the form still closes with mrOk; an empty memo
    // passes an empty string to StoredName.
    if (OnNameStored) OnNameStored(StoredName(name));
    SetModalResult(mrOk);
    Close();
}
