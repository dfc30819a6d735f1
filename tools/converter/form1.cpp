/*
 * Builds the converter's window and runs its three steps on a word list. Button1 reads a text file
 * into the read-only memo and puts each line, as CutComment returns it, into ListBox1. Button3
 * rewrites every ListBox1 line through the table parsed from ListBox2. Button2 builds the single
 * dictionary from the ListBox1 lines and saves it. ListBox1 is the working copy that both later
 * steps read, so each step acts on what the earlier clicks left there, and a second Button3 click
 * runs the table over lines it has already converted.
 */
#include "tools/converter/form1.h"

#include <string>
#include <vector>

#include "dictionary/single_dictionary.h"
#include "platform/component_builder.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tools/converter/conversion.h"

namespace vdiccnv {
namespace {
// Message boxes without a title of their own.
const AnsiString kNoTitle;
}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    BuildLayout();
    // OnCreate is set before DoCreate, so FormCreate, and with it the .cnv load, runs inside the
    // constructor.
    OnCreate = [this](TObject* s) { FormCreate(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    DoCreate();
}

void TForm1::BuildLayout() {
    SetName("Form1");
    SetCaption("Form1");
    SetPosition(poScreenCenter);
    Font().SetName("Tahoma");
    Font().SetHeight(-11);
    SetClientSize(614, 460);
    const ComponentBuilder b(*this);

    // Left column: the three steps, then the file as loaded. Right column:
    // the conversion table above the working lines.
    Button1 = b.Place<TButton>(this, "Button1", 8, 8, 150, 25, J("辞書の元を開く"));
    Label1 = b.Place<TLabel>(this, "Label1", 168, 14, 0, 0, J("##以降はコメント"));
    Button3 = b.Place<TButton>(this, "Button3", 8, 40, 150, 25, J("全角ひらカナ→半角カナへ"));
    Button2 = b.Place<TButton>(this, "Button2", 8, 72, 150, 25, J("変換して保存"));

    Memo1 = b.Place<TMemo>(this, "Memo1", 8, 104, 294, 348, "Memo1");
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(false);
    Memo1->SetScrollBars(ssBoth);

    ListBox2 = b.Place<TListBox>(this, "ListBox2", 312, 8, 294, 89);
    ListBox2->Items()->Assign({J(".cnvがない"), J("例"), J("あ:ｱ"), J("(左が変換元、右が変換後とする)")});

    ListBox1 = b.Place<TListBox>(this, "ListBox1", 312, 104, 294, 348);
    ListBox1->Font().SetName(JapaneseFixedFontName());
    ListBox1->Font().SetHeight(-11);

    OpenDialog1 = b.Component<TOpenDialog>("OpenDialog1");
    OpenDialog1->Filter = J("テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");
    OpenDialog1->DefaultExt = "txt";

    SaveDialog1 = b.Component<TSaveDialog>("SaveDialog1");
    SaveDialog1->Filter = J("単辞書(*.bin)|*.bin|すべてのファイル(*.*)|*.*");
    SaveDialog1->DefaultExt = "bin";
    // Saving over an existing file asks no question.
    SaveDialog1->OverwritePrompt = false;
}

void TForm1::FormCreate(TObject*) {
    try {
        ListBox2->Items()->LoadFromFile(ChangeFileExt(Application->ExeName(), ".cnv"));
    } catch (const Exception& e) {
        // The built-in lines stay, so only "あ:ｱ" converts.
        Application->ShowException(e);
    }
}

void TForm1::Button1Click(TObject*) {
    if (!OpenDialog1->Execute()) return;
    std::vector<AnsiString> lines;
    try {
        // A read failure leaves the memo and ListBox1 as they were, since the return comes before
        // either is assigned.
        std::vector<uint8_t> bytes = ReadWholeFile(OpenDialog1->FileName);
        lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const Exception& e) {
        Application->ShowException(e);
        return;
    }
    Memo1->Lines()->Assign(std::move(lines));
    std::vector<AnsiString> words;
    // Line i of ListBox1 is line i of the memo with its comment cut, so the two columns stay
    // aligned line for line.
    words.reserve(Memo1->Lines()->Lines().size());
    for (const AnsiString& line : Memo1->Lines()->Lines()) words.push_back(CutComment(line));
    // One assignment: a list of a million lines is not redrawn per line.
    ListBox1->Items()->Assign(std::move(words));
}

void TForm1::Button3Click(TObject*) {
    // The table is parsed again on every click, so it always follows ListBox2's current lines.
    const std::vector<ConversionEntry> table = ParseConversionTable(ListBox2->Items()->Lines());
    std::vector<AnsiString> lines = ListBox1->Items()->Lines();
    for (AnsiString& line : lines) line = ConvertLine(line, table);
    ListBox1->Items()->Assign(std::move(lines));
}

void TForm1::Button2Click(TObject*) {
    const std::vector<AnsiString>& lines = ListBox1->Items()->Lines();
    TMemoryStream image;
    // The image is built before the save dialog opens, so any box the callback raises for a long
    // word, showing the length it is given, appears even if the save is then cancelled.
    image.Bytes() = dic::BuildSingleDictionary(lines, [](int length) {
        Application->MessageBox(std::to_string(length) + J("文字の単語") + "32700" + J("以上"), kNoTitle,
                                MB_OK | MB_ICONERROR);
    });

    // A cancelled dialog skips the save and the completion box, but not the long-line report
    // below.
    if (SaveDialog1->Execute()) {
        try {
            image.SaveToFile(SaveDialog1->FileName);
        } catch (const Exception& e) {
            Application->ShowException(e);
            // A failed save returns before the long-line report.
            return;
        }
        Application->MessageBox(J("完了"), kNoTitle, MB_OK | MB_EMPTYTITLE);
    }

    // LongLines gives line numbers counted from 1, hence number - 1 when indexing lines.
    for (size_t number : dic::LongLines(lines)) {
        const AnsiString& line = lines[number - 1];
        Application->MessageBox(std::to_string(line.size()) + J("文字[") + line + "]" + J("行目[") +
                                    std::to_string(number) + "]",
                                kNoTitle, MB_OK | MB_ICONERROR);
    }
}

}  // namespace vdiccnv
