#pragma once
// The application object: the main form, the message loop, message boxes,
// help, posted work and the backend that shows it all; the screen.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/exceptions.h"
#include "platform/forms.h"

class TBitmap;
class TFileDialog;

enum : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    // Ours: a title bar without text. A caption of "" instead means no title
    // of its own, and the box shows the default title.
    MB_EMPTYTITLE = 0x10000000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum : unsigned { HELP_FINDER = 11 };

// What a display adds to the component model.
class IBackend {
public:
    virtual ~IBackend() = default;
    virtual void Realize(TForm& form) = 0;           // create the views of a form
    virtual void AttachControl(TControl& control) = 0;  // a control made after Realize
    virtual int MessageBox(const AnsiString& text, const AnsiString& title, unsigned flags) = 0;  // title as shown
    virtual bool RunFileDialog(TFileDialog& dialog) = 0;
    virtual int RunModal(TForm& form) = 0;           // returns when the form's modal loop ends
    virtual void EndModal(TForm& form) = 0;
    virtual void Run() = 0;                          // the message loop, until Terminate
    virtual void Terminate() = 0;
    virtual void ProcessMessages() = 0;
    virtual void Wake() = 0;                         // posted messages or timers changed
    virtual void OpenHelpFile(const std::string& path) = 0;
    virtual void ScreenSize(int& w, int& h) = 0;
    virtual void SetIcon(const TBitmap& picture) = 0;  // of every window of the program
};

// The backend of a program without a display (until it starts one): forms
// get no windows, a box takes its default answer, a file dialog is
// cancelled, and a modal form or the loop returns once the posted work has
// run. The screen is taken as 1920 x 1080.
class NoDisplayBackend : public IBackend {
public:
    void Realize(TForm&) override {}
    void AttachControl(TControl&) override {}
    int MessageBox(const AnsiString& text, const AnsiString& title, unsigned flags) override;
    bool RunFileDialog(TFileDialog&) override { return false; }
    int RunModal(TForm& form) override;
    void EndModal(TForm&) override {}
    void Run() override;
    void Terminate() override {}
    void ProcessMessages() override;
    void Wake() override {}
    void OpenHelpFile(const std::string&) override {}
    void ScreenSize(int& w, int& h) override;
    void SetIcon(const TBitmap&) override {}
};

// The title a box shows for its caption: the caption, or for "" the
// default title unless the flags ask for an empty one.
AnsiString MessageBoxTitle(const AnsiString& caption, unsigned flags);

class TApplication : public TComponent {
public:
    TApplication();
    const char* ClassName() const override { return "TApplication"; }
    void Initialize() {}
    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& t) { title_ = t; }
    // The program's icon, shown by each of its windows.
    void SetIcon(const TBitmap& picture) { Backend().SetIcon(picture); }
    // The program file's full path, as our text (CP932, see PathFromSystem):
    // the running file's unless another was set ("" sets the running file's
    // again).
    const std::string& ExeName() const;
    void SetExeName(const std::string& path) { exeName_ = path; }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* f) { mainForm_ = f; }
    // Where synthesized keys go: the form in a modal loop, else the main form.
    TForm* KeyTarget() const { return modalForm_ ? modalForm_ : mainForm_; }
    void SetModalForm(TForm* f) { modalForm_ = f; }
    TForm* ModalForm() const { return modalForm_; }
    // Makes a form; the first becomes the main form.
    template <class T>
    void CreateForm(T*& ref) {
        ref = new T(this);
        if (!mainForm_) mainForm_ = ref;
    }
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);
    // The standard exception box: the message with the title as caption.
    void ShowException(const Exception& e);
    AnsiString HelpFile;
    bool HelpCommand(unsigned command, long data);

    IBackend& Backend();
    // nullptr: no display (a NoDisplayBackend).
    void SetBackend(std::unique_ptr<IBackend> b);
    bool HasDisplay() const { return hasDisplay_; }

    // Posted work runs after the current event, in order.
    void Post(std::function<void()> message);
    // Runs everything posted so far (and whatever that posts).
    void DrainPosted();
    bool HasPosted() const { return !posted_.empty(); }
    // Drops what is posted and has not run, as when the state it was meant
    // for is thrown away.
    void DiscardPosted() { posted_.clear(); }

private:
    AnsiString title_;
    TForm* mainForm_ = nullptr;
    TForm* modalForm_ = nullptr;
    bool terminated_ = false;
    bool hasDisplay_ = false;
    std::unique_ptr<IBackend> backend_;
    std::deque<std::function<void()>> posted_;
    mutable std::string exeName_;  // read from the system on first use when not set
};

extern TApplication* Application;

struct TScreen {
    int Width() const;
    int Height() const;
};
extern TScreen* Screen;
