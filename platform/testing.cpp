// The test seams and the headless display that answers from them.
#include "platform/testing.h"

#include <deque>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/seams.h"

namespace {
// Only what tests set and read; the real state of the program (posted
// work, the program path) lives in the application.
struct Seams {
    bool recordBoxes = false;
    std::deque<int> boxAnswers;
    std::vector<vtest::ShownBox> boxes;
    std::deque<std::string> dialogAnswers;
    std::function<void(TForm&)> modalHandler;
    std::vector<std::string> helpRequests;
    std::string exeName;
    bool namedTempFilesOnly = false;
    int screenWidth = 1920, screenHeight = 1080;
};
Seams& S() {
    static Seams s;
    return s;
}

class HeadlessBackend : public IBackend {
public:
    void Realize(TForm&) override {}
    void AttachControl(TControl&) override {}
    int MessageBox(const AnsiString&, const AnsiString&, unsigned flags) override {
        if (!S().boxAnswers.empty()) {
            int a = S().boxAnswers.front();
            S().boxAnswers.pop_front();
            return a;
        }
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    bool RunFileDialog(TFileDialog& d) override {
        if (S().dialogAnswers.empty()) return false;
        std::string a = S().dialogAnswers.front();
        S().dialogAnswers.pop_front();
        if (a.empty()) return false;
        d.FileName = a;
        return true;
    }
    int RunModal(TForm& f) override {
        if (S().modalHandler) S().modalHandler(f);
        Application->DrainPosted();
        return f.ModalResult() != mrNone ? f.ModalResult() : mrCancel;
    }
    void EndModal(TForm&) override {}
    void Run() override { Application->DrainPosted(); }
    void Terminate() override {}
    void ProcessMessages() override { Application->DrainPosted(); }
    void Wake() override {}
    void OpenHelpFile(const std::string& path) override { S().helpRequests.push_back(path); }
    void ScreenSize(int& w, int& h) override {
        w = S().screenWidth;
        h = S().screenHeight;
    }
    void SetIcon(const TBitmap&) override {}
};
}  // namespace

namespace vseams {
std::unique_ptr<IBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
bool IsHeadless(const IBackend& backend) { return dynamic_cast<const HeadlessBackend*>(&backend) != nullptr; }
void NoteMessageBox(const AnsiString& text, const AnsiString& caption, const AnsiString& title, unsigned flags, int answer) {
    if (S().recordBoxes) S().boxes.push_back(vtest::ShownBox{text, caption, title, flags, answer});
}
const std::string& ExeNameOverride() { return S().exeName; }
bool NamedTempFilesOnly() { return S().namedTempFilesOnly; }
}  // namespace vseams

namespace vtest {
void UseNamedTempFilesOnly(bool on) { S().namedTempFilesOnly = on; }
void QueueMessageBoxAnswer(int answer) { S().boxAnswers.push_back(answer); }
const std::vector<ShownBox>& ShownBoxes() { return S().boxes; }
void QueueFileDialogAnswer(const std::string& path) { S().dialogAnswers.push_back(path); }
void SetModalHandler(std::function<void(TForm&)> handler) { S().modalHandler = std::move(handler); }
const std::vector<std::string>& HelpRequests() { return S().helpRequests; }
void SetExeName(const std::string& path) { S().exeName = path; }
void SetScreenSize(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}
void Reset() {
    S() = Seams{};
    S().recordBoxes = true;
    Application->DiscardPosted();
    vkeys::Reset();
    vclock::Unfreeze();
}
void ProcessPosted() { Application->DrainPosted(); }
void PressKey(TForm& form, uint8_t vk, char typed, TShiftState shift) {
    vkeys::SetDown(vk, true);
    form.DispatchKeyDown(vk, shift);
    if (typed) form.DispatchKeyPress(typed);
    vkeys::SetDown(vk, false);
    form.DispatchKeyUp(vk, shift);
}
void TypeChar(TForm& form, char ch) { form.DispatchKeyPress(ch); }
}  // namespace vtest
