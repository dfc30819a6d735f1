/*
 * Implements the top-level form: its size and place, showing, closing, the modal loop and key
 * routing. Size changes go through SetBounds and then fire OnResize. Showing asks the
 * application's backend to realise a view only when a display exists and none is there yet. Close
 * and ShowModal cooperate through inModal_ and modalResult_. Key dispatch offers each key to the
 * form first, then to KeyControl, stopping once a handler zeroes it.
 */
#include "platform/forms.h"

#include "platform/application.h"

TForm::TForm(TComponent* owner) : TControl(owner, nullptr) {
    // Forms start hidden; ShowForm or ShowModal makes them visible.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}
TForm::~TForm() {
    // The handlers reach into the form class's state, gone by now, while
    // the components still go away below (and their views with them).
    DropEventHandlers();
    // Clearing these keeps the application from holding a pointer to a destroyed form.
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    if (Application && Application->ModalForm() == this) Application->SetModalForm(nullptr);
}
void TForm::DropOwnEventHandlers() {
    TControl::DropOwnEventHandlers();
    OnGetMinMaxInfo = nullptr;
    OnCreate = OnShow = OnResize = OnDestroy = nullptr;
    OnClose = nullptr;
}
void TForm::SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
void TForm::SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
void TForm::SetClientSize(int w, int h) {
    // An unchanged size returns here, so OnResize fires only on a real change.
    if (w == ClientWidth() && h == ClientHeight()) return;
    SetBounds(Left(), Top(), w, h);
    FireResize();
}
void TForm::SetWindowPos(int l, int t) {
    winLeft_ = l;
    winTop_ = t;
    placeGiven_ = true;
    Changed(chGeometry);
}
// The frame adds 8 to the width and 27 to the height unless the border is bsNone; a 320x240 client
// gives 328x267 outer.
int TForm::OuterWidth() const { return ClientWidth() + (borderStyle_ == bsNone ? 0 : 8); }
int TForm::OuterHeight() const { return ClientHeight() + (borderStyle_ == bsNone ? 0 : 27); }
void TForm::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    Changed(chGeometry);
    if (!View() && s == wsMaximized) {
        // Headless: a maximised window takes the screen.
        SetClientSize(Screen->Width(), Screen->Height());
    }
}
void TForm::SetActiveControl(TControl* c) {
    if (c == activeControl_) return;
    TControl* old = activeControl_;
    activeControl_ = c;
    // Both the control losing focus and the one gaining it are told.
    if (old) old->Changed(chFocus);
    if (c) c->Changed(chFocus);
}
MinMaxInfo TForm::QueryMinMaxInfo() {
    MinMaxInfo info;
    // The limits default to the screen size; OnGetMinMaxInfo may narrow them.
    info.MaxTrackWidth = info.MaxSizeWidth = Screen->Width();
    info.MaxTrackHeight = info.MaxSizeHeight = Screen->Height();
    if (OnGetMinMaxInfo) OnGetMinMaxInfo(info);
    return info;
}
void TForm::ShowForm() {
    if (Application && Application->HasDisplay() && !View()) Application->Backend().Realize(*this);
    SetVisible(true);
    if (OnShow) OnShow(this);
}
void TForm::Close() {
    // Without a handler the form hides; a handler setting caNone cancels the close.
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    // Inside ShowModal, closing ends the loop instead, and ShowModal does the hiding; an unset
    // result becomes mrCancel.
    if (inModal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        Application->Backend().EndModal(*this);
        return;
    }
    SetVisible(false);
    if (Application && Application->MainForm() == this) Application->Terminate();
}
int TForm::ShowModal() {
    modalResult_ = mrNone;
    inModal_ = true;
    if (Application->HasDisplay() && !View()) Application->Backend().Realize(*this);
    SetVisible(true);
    // The outer modal form is saved and restored, so nested modal loops unwind correctly.
    TForm* outer = Application->ModalForm();
    Application->SetModalForm(this);
    int r = Application->Backend().RunModal(*this);
    Application->SetModalForm(outer);
    inModal_ = false;
    SetVisible(false);
    // A result set during the loop wins; otherwise the backend's result, and mrCancel when that is
    // 0.
    if (modalResult_ == mrNone) modalResult_ = r ? r : mrCancel;
    return modalResult_;
}
TControl* TForm::KeyControl() const {
    TControl* c = activeControl_;
    return c && c != this && c->VisibleOnForm() ? c : nullptr;
}
bool TForm::DispatchKeyDown(WORD key, TShiftState s) {
    if (keyPreview_ && OnKeyDown) OnKeyDown(this, key, s);
    if (key == 0) return false;
    TControl* c = KeyControl();
    if (c) {
        if (c->OnKeyDown) c->OnKeyDown(c, key, s);
        if (key == 0) return false;
        // Built-in handling runs only for controls without a view, since a view handles keys
        // itself.
        if (!c->View()) c->DefaultKeyDown(key, s);
    }
    return key != 0;
}
bool TForm::DispatchKeyPress(char ch) {
    if (keyPreview_ && OnKeyPress) OnKeyPress(this, ch);
    if (ch == 0) return false;
    TControl* c = KeyControl();
    if (c) {
        if (c->OnKeyPress) c->OnKeyPress(c, ch);
        if (ch == 0) return false;
        if (!c->View()) c->DefaultKeyPress(ch);
    }
    return ch != 0;
}
bool TForm::DispatchKeyUp(WORD key, TShiftState s) {
    if (keyPreview_ && OnKeyUp) OnKeyUp(this, key, s);
    if (key == 0) return false;
    TControl* c = KeyControl();
    if (c && c->OnKeyUp) c->OnKeyUp(c, key, s);
    return key != 0;
}
void TForm::ClientResizedByUser(int w, int h) {
    if (w == ClientWidth() && h == ClientHeight()) return;
    SetBounds(Left(), Top(), w, h);
    FireResize();
}
