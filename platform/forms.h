#pragma once
// The form: a top-level window with its size limits, closing, modal loop
// and the class library's key dispatch.
#include <functional>

#include "platform/component.h"

struct MinMaxInfo {
    int MinTrackWidth = 0, MinTrackHeight = 0;
    int MaxTrackWidth = 0, MaxTrackHeight = 0;
    int MaxSizeWidth = 0, MaxSizeHeight = 0;
};

class TForm : public TControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    // Runs OnResize at once when the size changes, as the class library does.
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    void SetClientSize(int w, int h);
    // The window's place and outer size (client plus frame). A place set
    // before the window is first shown replaces the centring.
    int WindowLeft() const { return winLeft_; }
    int WindowTop() const { return winTop_; }
    void SetWindowPos(int l, int t);
    bool PlaceGiven() const { return placeGiven_; }
    int OuterWidth() const;
    int OuterHeight() const;
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool k) { keyPreview_ = k; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b) { Set(borderStyle_, b, chAppearance); }
    bool BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(bool b) { Set(borderIcons_, b, chAppearance); }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* c);
    // The size limits the window asks for (in place of WM_GETMINMAXINFO).
    std::function<void(MinMaxInfo&)> OnGetMinMaxInfo;
    MinMaxInfo QueryMinMaxInfo();

    TNotifyEvent OnCreate, OnShow, OnResize, OnDestroy;
    std::function<void(TObject*, TCloseAction&)> OnClose;

    void ShowForm();      // makes the window visible (and its view)
    void Close();         // OnClose, then hides; the main form ends the program
    int ShowModal();      // runs until ModalResult is set or the form closes
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool InModal() const { return inModal_; }

    // Keys, in the class library's order: the form first (with KeyPreview),
    // then the focused control. The view calls these; a key the handlers set
    // to 0 goes no further. They answer whether the key survived.
    bool DispatchKeyDown(WORD key, TShiftState s);
    bool DispatchKeyPress(char ch);
    bool DispatchKeyUp(WORD key, TShiftState s);
    // The focused control that keys go to after the form: none while it is
    // hidden, itself or through a parent.
    TControl* KeyControl() const;
    // The view reports a size change made by the user or the window system.
    void ClientResizedByUser(int w, int h);
    void WindowMovedByUser(int l, int t) { winLeft_ = l; winTop_ = t; }

    // Runs OnCreate; a form class calls it at the end of its construction
    // ("old creation order").
    void DoCreate() { if (OnCreate) OnCreate(this); }

protected:
    void DropOwnEventHandlers() override;

private:
    void FireResize() { if (OnResize) OnResize(this); }
    int winLeft_ = 0, winTop_ = 0;
    bool placeGiven_ = false;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool borderIcons_ = true;
    TPosition position_ = poScreenCenter;
    TControl* activeControl_ = nullptr;
    int modalResult_ = mrNone;
    bool inModal_ = false;
};
