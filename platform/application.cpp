/*
 * Holds the application object and the global Application and Screen pointers, and routes every
 * display action through a replaceable backend. A NoDisplayBackend is used by default and whenever
 * SetBackend gets nullptr; it gives each box its default answer and lets loops and modal forms
 * return once posted work has drained. Posted work is kept in a FIFO that DrainPosted empties.
 */
#include "platform/application.h"

#include <unistd.h>

#include "platform/files.h"
#include "platform/forms.h"
#include "platform/text.h"

namespace {
std::string SelfPath() {
    char buf[4096];
    // readlink writes no terminating NUL, so exactly n bytes are taken; on failure or an empty
    // result the bare program name stands in.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? PathFromSystem(std::string(buf, static_cast<size_t>(n))) : std::string("vrnqx32");
}
}  // namespace

int NoDisplayBackend::MessageBox(const AnsiString&, const AnsiString&, unsigned flags) {
    // Only the low four bits select the button set: MB_YESNO | MB_ICONQUESTION = 0x24, and 0x24 &
    // 0xF = 4, so the answer is IDNO.
    return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
}
int NoDisplayBackend::RunModal(TForm& form) {
    Application->DrainPosted();
    // Posted work may have set the form's result; if it has not, the form counts as cancelled.
    return form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
}
void NoDisplayBackend::Run() { Application->DrainPosted(); }
void NoDisplayBackend::ProcessMessages() { Application->DrainPosted(); }
void NoDisplayBackend::ScreenSize(int& w, int& h) {
    w = 1920;
    h = 1080;
}

AnsiString MessageBoxTitle(const AnsiString& caption, unsigned flags) {
    return caption.empty() && !(flags & MB_EMPTYTITLE) ? J("エラー") : caption;
}

TApplication::TApplication() : TComponent(nullptr), backend_(std::make_unique<NoDisplayBackend>()) {}

const std::string& TApplication::ExeName() const {
    // Cached in the mutable field, so a const call can fill it, and SetExeName("") makes the next
    // call read the system again.
    if (exeName_.empty()) exeName_ = SelfPath();
    return exeName_;
}
void TApplication::Run() {
    terminated_ = false;
    if (mainForm_) mainForm_->ShowForm();
    backend_->Run();
}
void TApplication::Terminate() {
    terminated_ = true;
    backend_->Terminate();
}
void TApplication::ProcessMessages() { backend_->ProcessMessages(); }
int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    return backend_->MessageBox(text, MessageBoxTitle(caption, flags), flags);
}
void TApplication::ShowException(const Exception& e) { MessageBox(e.Message(), title_, MB_OK | MB_ICONERROR); }
bool TApplication::HelpCommand(unsigned, long) {
    if (HelpFile.empty()) return false;
    backend_->OpenHelpFile(HelpFile);
    return true;
}
IBackend& TApplication::Backend() { return *backend_; }
void TApplication::SetBackend(std::unique_ptr<IBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<NoDisplayBackend>();
    // A null argument is replaced first, so hasDisplay_ is false exactly when a NoDisplayBackend
    // is in use.
    hasDisplay_ = !dynamic_cast<const NoDisplayBackend*>(backend_.get());
}
void TApplication::Post(std::function<void()> message) {
    posted_.push_back(std::move(message));
    backend_->Wake();
}
void TApplication::DrainPosted() {
    while (!posted_.empty()) {
        // The front is moved out and popped before it runs, so whatever it posts lands behind it
        // and runs in this same drain.
        auto m = std::move(posted_.front());
        posted_.pop_front();
        m();
    }
}

namespace {
TApplication& TheApplication() {
    static TApplication app;
    return app;
}
TScreen theScreen;
}  // namespace
TApplication* Application = &TheApplication();
TScreen* Screen = &theScreen;

int TScreen::Width() const {
    int w = 0, h = 0;
    Application->Backend().ScreenSize(w, h);
    return w;
}
int TScreen::Height() const {
    int w = 0, h = 0;
    Application->Backend().ScreenSize(w, h);
    return h;
}
