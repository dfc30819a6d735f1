#include "tools/converter/form1.h"

#include <string>
#include <vector>

#include "dictionary/single_dictionary.h"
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

    // Left column: the three steps, then the file as loaded. Right column:
    // the conversion table above the working lines.
    Button1 = new TButton(this, this);
    Button1->SetName("Button1");
    Button1->SetBounds(8, 8, 150, 25);
    Button1->SetCaption(J("辞書の元を開く"));

    Label1 = new TLabel(this, this);
    Label1->SetName("Label1");
    Label1->SetBounds(168, 14, 0, 0);
    Label1->SetCaption(J("##以降はコメント"));

    Button3 = new TButton(this, this);
    Button3->SetName("Button3");
    Button3->SetBounds(8, 40, 150, 25);
    Button3->SetCaption(J("全角ひらカナ→半角カナへ"));

    Button2 = new TButton(this, this);
    Button2->SetName("Button2");
    Button2->SetBounds(8, 72, 150, 25);
    Button2->SetCaption(J("変換して保存"));

    Memo1 = new TMemo(this, this);
    Memo1->SetName("Memo1");
    Memo1->SetBounds(8, 104, 294, 348);
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(false);
    Memo1->SetScrollBars(ssBoth);
    Memo1->Lines()->SetText("Memo1");

    ListBox2 = new TListBox(this, this);
    ListBox2->SetName("ListBox2");
    ListBox2->SetBounds(312, 8, 294, 89);
    ListBox2->Items()->Assign({J(".cnvがない"), J("例"), J("あ:ｱ"), J("(左が変換元、右が変換後とする)")});

    ListBox1 = new TListBox(this, this);
    ListBox1->SetName("ListBox1");
    ListBox1->SetBounds(312, 104, 294, 348);
    ListBox1->Font().SetName(JapaneseFixedFontName());
    ListBox1->Font().SetHeight(-11);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->Filter = J("テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");
    OpenDialog1->DefaultExt = "txt";

    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->Filter = J("単辞書(*.bin)|*.bin|すべてのファイル(*.*)|*.*");
    SaveDialog1->DefaultExt = "bin";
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
        std::vector<uint8_t> bytes = ReadWholeFile(OpenDialog1->FileName);
        lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const Exception& e) {
        Application->ShowException(e);
        return;
    }
    Memo1->Lines()->Assign(lines);
    for (AnsiString& line : lines) line = CutComment(line);
    // One assignment: a list of a million lines is not redrawn per line.
    ListBox1->Items()->Assign(std::move(lines));
}

void TForm1::Button3Click(TObject*) {
    const std::vector<ConversionEntry> table = ParseConversionTable(ListBox2->Items()->Lines());
    std::vector<AnsiString> lines = ListBox1->Items()->Lines();
    for (AnsiString& line : lines) line = ConvertLine(line, table);
    ListBox1->Items()->Assign(std::move(lines));
}

void TForm1::Button2Click(TObject*) {
    const std::vector<AnsiString>& lines = ListBox1->Items()->Lines();
    TMemoryStream image;
    image.Bytes() = dic::BuildSingleDictionary(lines, [](int length) {
        Application->MessageBox(std::to_string(length) + J("文字の単語") + "32700" + J("以上"), kNoTitle,
                                MB_OK | MB_ICONERROR);
    });

    if (SaveDialog1->Execute()) {
        try {
            image.SaveToFile(SaveDialog1->FileName);
        } catch (const Exception& e) {
            Application->ShowException(e);
            return;
        }
        Application->MessageBox(J("完了"), kNoTitle, MB_OK | MB_EMPTYTITLE);
    }

    for (size_t number : dic::LongLines(lines)) {
        const AnsiString& line = lines[number - 1];
        Application->MessageBox(std::to_string(line.size()) + J("文字[") + line + "]" + J("行目[") +
                                    std::to_string(number) + "]",
                                kNoTitle, MB_OK | MB_ICONERROR);
    }
}

}  // namespace vdiccnv
