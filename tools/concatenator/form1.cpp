/*
 * A window of eight rows, each a button and a text box naming a dictionary file, plus a button
 * that joins the named files into one combined dictionary and saves it. The row texts come from an
 * ini file beside the program when the window is created. They are written back when it is
 * destroyed, unless that file could not be read at start. Picking a file through a row's button
 * stores a bare name when the file lies in the program's folder. Joining reads every non-empty
 * row, checks the combined size as it goes, builds the image and only then asks where to save it.
 */
#include "tools/concatenator/form1.h"

#include <optional>
#include <string>
#include <vector>

#include "dictionary/combined_dictionary.h"
#include "platform/clock.h"
#include "platform/component_builder.h"
#include "platform/datetime.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace vrndiccat {
namespace {
const char kSection[] = "VRNDICCAT";
std::string KeyOfRow(int row) { return "DICNAME" + std::to_string(row); }
std::string SettingsPath() { return ChangeFileExt(Application->ExeName(), ".ini"); }
}  // namespace

AnsiString ShortenDictionaryPath(const AnsiString& chosenPath) {
    // Only the folders are compared, so a file in a subfolder of the program's folder keeps its
    // full path.
    if (ExtractFileDir(chosenPath) == ExtractFileDir(Application->ExeName())) return ExtractFileName(chosenPath);
    return chosenPath;
}

std::string DictionaryRowPath(const AnsiString& rowText) {
    if (ExtractFileName(rowText) == rowText) return ExtractFilePath(Application->ExeName()) + rowText;
    return rowText;
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    BuildLayout();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    // All eight buttons share one handler, which tells the rows apart by the Tag set in
    // BuildLayout.
    for (TButton* b : rowButtons_) b->OnClick = [this](TObject* s) { Button1Click(s); };
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    // DoCreate comes last, so OnCreate, and with it FormCreate's loading of the rows, finds the
    // handlers and components already in place.
    DoCreate();
}

TForm1::~TForm1() {
    // The components still stand here; the base class frees them after us.
    if (OnDestroy) OnDestroy(this);
}

void TForm1::BuildLayout() {
    SetName("Form1");
    SetCaption("Form1");
    SetPosition(poScreenCenter);
    SetBorderStyle(bsSingle);
    Font().SetName("Tahoma");
    Font().SetHeight(-11);
    SetClientSize(476, 328);
    const ComponentBuilder b(*this);

    // Pointers to the named members let one loop fill both them and the row arrays that RowButton
    // and RowEdit index.
    TButton** buttons[8] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7, &Button8};
    TEdit** edits[8] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
    for (int k = 0; k < 8; ++k) {
        // Rows stand 32 pixels apart from 8: row 1 at 8, row 8 at 8 + 32 × 7 = 232, above BitBtn1
        // at 276; each edit sits 2 lower than its button.
        const int row = k + 1, top = 8 + 32 * k;
        const std::string n = std::to_string(row);
        TButton* button = b.Place<TButton>(this, "Button" + n, 8, top, 64, 25, J("辞書") + n);
        // The tag is the row number 1..8 that Button1Click reads back.
        button->SetTag(row);
        TEdit* edit = b.Place<TEdit>(this, "Edit" + n, 80, top + 2, 388, 21);
        *buttons[k] = rowButtons_[k] = button;
        *edits[k] = rowEdits_[k] = edit;
    }

    BitBtn1 = b.Place<TBitBtn>(this, "BitBtn1", 8, 276, 120, 40, J("連結保存"));
    Label1 = b.Place<TLabel>(this, "Label1", 0, 303, 0, 0, "v0.00 <20120614p>");
    // Right-aligns the label at 468, 8 pixels in from the 476-wide client area, using the width
    // the placed text gives it.
    Label1->SetLeft(468 - Label1->Width());

    OpenDialog1 = b.Component<TOpenDialog>("OpenDialog1");
    OpenDialog1->Filter = J("単辞書(*.bin)|*.bin|辞書(*.dic)|*.dic|すべて(*.*)|*.*");
    OpenDialog1->DefaultExt = "bin";

    SaveDialog1 = b.Component<TSaveDialog>("SaveDialog1");
    SaveDialog1->Filter = J("標準(vrnqx32.bin)|vrnqx32.bin|すべて(*.*)|*.*");
    SaveDialog1->DefaultExt = "dic";
    SaveDialog1->OverwritePrompt = true;
}

void TForm1::FormCreate(TObject*) {
    for (TEdit* e : rowEdits_) e->SetText("");
    LoadDictionaryNames();
}

void TForm1::FormDestroy(TObject*) {
    try {
        SaveDictionaryNames();
    } catch (const Exception& e) {
        // The program ends all the same.
        Application->ShowException(e);
    }
}

void TForm1::LoadDictionaryNames() {
    // A missing or unreadable file reads as empty rows. Read once: each read
    // may wait for another program that holds the file.
    const TMemIniFile ini(SettingsPath());
    settingsUnread_ = ini.Unreadable();
    // Each row reads key DICNAME1..DICNAME8 of the section; an absent key gives an empty row.
    for (int row = 1; row <= 8; ++row) RowEdit(row)->SetText(ini.ReadString(kSection, KeyOfRow(row), ""));
}

void TForm1::SaveDictionaryNames() {
    // Empty rows written now would replace the user's, which were never read.
    if (settingsUnread_) return;
    TIniFile ini(SettingsPath());
    // All eight keys are written, empty rows too, so a row the user cleared is also cleared in the
    // file.
    for (int row = 1; row <= 8; ++row) ini.WriteString(kSection, KeyOfRow(row), RowEdit(row)->Text());
}

void TForm1::Button1Click(TObject* sender) {
    // Cancelling the dialog leaves the row as it was.
    if (!OpenDialog1->Execute()) return;
    auto* button = dynamic_cast<TComponent*>(sender);
    // A sender that is not a component, or whose tag lies outside 1..8, falls back to row 1.
    int row = button ? button->Tag() : 0;
    if (row < 1 || row > 8) row = 1;
    RowEdit(row)->SetText(ShortenDictionaryPath(OpenDialog1->FileName));
}

void TForm1::BitBtn1Click(TObject*) {
    const LocalDateTime now = vclock::LocalNow();
    std::array<std::string, 8> names;
    // The version text carries only the file names, without folders, of all eight rows, empty ones
    // included.
    for (int k = 0; k < 8; ++k) names[k] = dic::FileNameWithoutFolder(rowEdits_[k]->Text());
    const std::string version = dic::ComposeVersionText(ShortDateText(now), LongTimeText(now), names);
    std::array<std::optional<std::vector<uint8_t>>, 8> rows;
    std::array<std::optional<size_t>, 8> sizes;
    try {
        // Every row file is read before the save dialog opens.
        for (int k = 0; k < 8; ++k) {
            const AnsiString text = rowEdits_[k]->Text();
            // An empty row stays nullopt in both rows and sizes, so it adds nothing to the image
            // or to the size check.
            if (text.empty()) continue;
            // A bare name is read from the program's folder and any other text as a path; a failed
            // read goes to the first handler below.
            rows[k] = ReadWholeFile(DictionaryRowPath(text));
            sizes[k] = rows[k]->size();
            // The trainer and the tester read the dictionary whole: one they
            // would refuse is not made, and no further row is read for it.
            dic::CombinedDictionarySize(version, sizes, kWholeFileLimit);
        }
    } catch (const Exception& e) {
        // A failed read is shown, and nothing is built or saved.
        Application->ShowException(e);
        return;
    } catch (const dic::ImageTooLarge&) {
        // The size check ends the loop with ImageTooLarge; the box names the limit.
        Application->ShowException(EInOutError(J("連結した辞書が ") + kWholeFileLimitText + J(" を超えるため作れません")));
        return;
    }
    TMemoryStream image;
    // The image is built from the rows already read and before the save dialog, so cancelling that
    // dialog writes nothing.
    image.Bytes() = dic::BuildCombinedDictionary(version, rows);

    if (!SaveDialog1->Execute()) return;
    try {
        // A failed write shows its error and skips the done message.
        image.SaveToFile(SaveDialog1->FileName);
    } catch (const Exception& e) {
        Application->ShowException(e);
        return;
    }
    Application->MessageBox(J("保存完了"), J("確認"), MB_OK);
}

}  // namespace vrndiccat
