// The test seams and the display without windows that answers from them.
#include "platform/testing.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <deque>

#include "platform/files.h"
#include "platform/keyboard.h"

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
    int screenWidth = 1920, screenHeight = 1080;
};
Seams& State() {
    static Seams s;
    return s;
}

class HeadlessBackend : public NoDisplayBackend {
public:
    int MessageBox(const AnsiString& text, const AnsiString& title, unsigned flags) override {
        int answer = NoDisplayBackend::MessageBox(text, title, flags);
        if (!State().boxAnswers.empty()) {
            answer = State().boxAnswers.front();
            State().boxAnswers.pop_front();
        }
        if (State().recordBoxes) {
            const AnsiString caption = title == MessageBoxTitle("", flags) ? AnsiString() : title;
            State().boxes.push_back(vtest::ShownBox{text, caption, title, flags, answer});
        }
        return answer;
    }
    bool RunFileDialog(TFileDialog& d) override {
        if (State().dialogAnswers.empty()) return false;
        std::string a = State().dialogAnswers.front();
        State().dialogAnswers.pop_front();
        if (a.empty()) return false;
        d.FileName = PathFromSystem(a);  // as the real dialog hands it over
        return true;
    }
    int RunModal(TForm& f) override {
        if (State().modalHandler) State().modalHandler(f);
        return NoDisplayBackend::RunModal(f);
    }
    void OpenHelpFile(const std::string& path) override { State().helpRequests.push_back(path); }
    void ScreenSize(int& w, int& h) override {
        w = State().screenWidth;
        h = State().screenHeight;
    }
};

// The seams, with the headless display in place of a program's own
// display-less one.
Seams& S() {
    if (!Application->HasDisplay() && !dynamic_cast<const HeadlessBackend*>(&Application->Backend()))
        Application->SetBackend(std::make_unique<HeadlessBackend>());
    return State();
}

// The program's calls of openat come here first: while a test asks, the
// file system offers no unnamed temp files, as some do not. (A plain flag:
// it may be read before and after any other static of the test.)
bool namedTempFilesOnly = false;
}  // namespace

extern "C" int openat(int dir, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE && namedTempFilesOnly) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(syscall(SYS_openat, dir, path, flags, mode));
}

namespace vtest {
void UseNamedTempFilesOnly(bool on) { namedTempFilesOnly = on; }
void QueueMessageBoxAnswer(int answer) { S().boxAnswers.push_back(answer); }
const std::vector<ShownBox>& ShownBoxes() { return S().boxes; }
void QueueFileDialogAnswer(const std::string& path) { S().dialogAnswers.push_back(path); }
void SetModalHandler(std::function<void(TForm&)> handler) { S().modalHandler = std::move(handler); }
const std::vector<std::string>& HelpRequests() { return S().helpRequests; }
void SetExeName(const std::string& path) { Application->SetExeName(path); }
void SetScreenSize(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}
void Reset() {
    S() = Seams{};
    State().recordBoxes = true;
    namedTempFilesOnly = false;
    Application->SetExeName("");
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
