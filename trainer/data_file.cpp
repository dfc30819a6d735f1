// Data file: opened at start-up, written back at exit.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "trainer/form2.h"

namespace {
DataDate Today() {
    const LocalDateTime now = vclock::LocalNow();
    return DataDate{static_cast<uint16_t>(now.Year), static_cast<uint8_t>(now.Month), static_cast<uint8_t>(now.Day)};
}

struct OutcomeLook {
    const char* caption;
    TColor colour;
    bool fontChanged;
    TColor font;
    const char* hint;
    bool markShown;  // the title's "cannot be saved" mark
};
OutcomeLook LookOf(DataFileOutcome o) {
    switch (o) {
    case DataFileOutcome::ReadWrite:
        return {"読み書き可能", clBlue, true, clWhite, "現存のファイルを開いています.", false};
    case DataFileOutcome::ReadOnly:
        return {"読み込みのみ可能", clYellow, true, clBlack, "権限がないか、他でvrnqx32が使用中です.", true};
    case DataFileOutcome::NewFile:
        return {"読み書き可能(新規)", clLime, false, clWindowText, "新規にファイルが作成されました.", false};
    case DataFileOutcome::Failed:
        return {"読み書き不可", clRed, true, clWhite, "権限がないか、またはパス名が無効", true};
    default:
        return {"読み書きしない", clWhite, false, clWindowText, "データを保存しない設定になっています.", true};
    }
}

// A file that did not exist, made and then held with sharing denied as
// every data file is: its handle, 0 when it was made but would not open
// again, -1 when it could not be made. errno tells why.
int CreateAndHold(const std::string& path) {
    int h = crt::creatnew(path);
    if (h <= 0) return -1;
    crt::close(h);
    h = crt::sopen(path, crt::ReadWrite, crt::DenyReadWrite);
    return h > 0 ? h : 0;
}

void ReportFailedSave(const std::string& path, const std::string& reason) {
    Application->MessageBox(J("記録を vrnqx32.dat に保存できませんでした.") + "\r\n" + path + "\r\n(" + reason + ")",
                            "VRNQX32", MB_OK | MB_ICONSTOP);
}
}  // namespace

void TForm2::OpenDataFile() {
    DataFileState& d = DataFile;
    Edit1->SetMaxLength(250);
    Edit1->SetText("");
    LoadSettings();

    F4I2->SetLeft(16);
    F4I2->SetTop(80);
    F4I1->SetLeft(24);
    F4I1->SetTop(80);

    d.DataNotSavable = 0;
    Image4->SetVisible(false);
    MissCounts = MissCountsState{};
    ResetDataImage();
    Top10.NewScorePos = 0;

    // The file lies beside the program, or in the folder the settings name.
    const std::string& exe = Application->ExeName();
    if (exe.size() >= kDataPathLimit) return;
    std::string path = ExtractFilePath(exe);
    if (CheckBox1->Checked()) {
        path = Edit1->Text();
        if (path.size() >= kDataPathLimit) {
            d.DataNotSavable = 1;
            return;
        }
        if (path.empty() || path.back() != PathDelim) path += PathDelim;  // "" is the root
    }
    d.DataFilePath = path + kDataFileName;
    Panel12->SetCaption(d.DataFilePath);

    ShowDataFileOutcome(CheckBox4->Checked() ? DataFileOutcome::NotUsed : TryDataFileOpens());

    d.DataFileReady = 1;
    ShowTop10Table(0);  // the idle alternation needs a table to show
    for (TControl* c : std::initializer_list<TControl*>{F4I1, F4I2, F4P3}) c->SetVisible(false);
    RestoreSwitches();
    UpdateSwitchLabels();
    ClearTodayGoodOnNewDay();
}

DataFileOutcome TForm2::TryDataFileOpens() {
    DataFileState& d = DataFile;
    if (int h = crt::sopen(d.DataFilePath, crt::ReadWrite, crt::DenyReadWrite); h > 0) {
        d.DataFileHandle = h;
        if (!ReadDataImage()) return DataFileOutcome::Failed;
        // Guards the score tables of modes 0-2; a mismatch is taken silently.
        if (ComputeCheckWord(d.Image) != d.Image.Get(field::CheckWord)) ResetDataImage();
        return DataFileOutcome::ReadWrite;
    }
    if (int h = crt::sopen(d.DataFilePath, crt::ReadOnly, crt::DenyNone); h > 0) {
        d.DataFileHandle = h;
        d.DataNotSavable = 1;
        if (!ReadDataImage()) return DataFileOutcome::Failed;
        return DataFileOutcome::ReadOnly;
    }
    // Only a missing file is created: one that exists but would not open
    // (held by another trainer, unreadable) keeps its records.
    const int h = CreateAndHold(d.DataFilePath);
    if (h < 0) {
        d.DataNotSavable = 1;
        return DataFileOutcome::Failed;
    }
    if (h == 0) return DataFileOutcome::None;
    d.DataFileHandle = h;
    return DataFileOutcome::NewFile;
}

// A shorter file fills only its own length; the rest keeps the defaults.
// A file that cannot be read is let go and never written: the run keeps the
// defaults, whatever part of the file had come in.
bool TForm2::ReadDataImage() {
    DataFileState& d = DataFile;
    if (crt::read(d.DataFileHandle, d.Image.Bytes(), DataImage::kSize) >= 0) {
        crt::lseek(d.DataFileHandle, 0, SEEK_SET);
        return true;
    }
    ResetDataImage();
    crt::close(d.DataFileHandle);
    d.DataFileHandle = 0;
    d.DataNotSavable = 1;
    return false;
}

void TForm2::ShowDataFileOutcome(DataFileOutcome outcome) {
    if (outcome == DataFileOutcome::None) return;
    const OutcomeLook look = LookOf(outcome);
    Panel13->SetCaption(J(look.caption));
    Panel13->SetColor(look.colour);
    if (look.fontChanged) Panel13->Font().SetColor(look.font);
    Panel13->SetHint(J(look.hint));
    Panel13->SetShowHint(true);
    Image4->SetVisible(look.markShown);
}

void TForm2::RestoreSwitches() {
    const uint8_t bits = DataFile.Image.Get(field::SwitchBits);
    if (!CheckBox2->Checked())
        for (int i = 0; i < 8; ++i)
            if (bits & (1u << i)) Title.Switches[i] = 1;
    if (DataFile.Image.Get(field::OptionBits) & field::kOptionMaximize) DataFile.MaximizeAtStart = 1;
}

// A date that goes backwards is a new day too.
void TForm2::ClearTodayGoodOnNewDay() {
    const DataDate today = Today();
    if (DataFile.Image.Get(field::LastUseDate) != today) DataFile.Image.Set(field::TodayGood, 0);
    DataFile.Image.Set(field::LastUseDate, today);
}

void TForm2::ResetDataImage() {
    DataImage& image = DataFile.Image;
    image.Clear();
    for (int t = 0; t < field::kTop10Tables; ++t)
        for (int p = 0; p < 10; ++p) std::memset(image.Bytes() + Top10EntryOffset(t, p), ' ', sizeof Top10Entry::Name);
    image.Set(field::ResetDate, Today());
    ResetTop10Tables(image);
}

void TForm2::SaveDataFile() {
    DataFileState& d = DataFile;
    d.Image.Set(field::CheckWord, ComputeCheckWord(d.Image));
    uint8_t bits = 0;
    for (int i = 0; i < 8; ++i)
        if (Title.Switches[i]) bits |= static_cast<uint8_t>(1u << i);
    d.Image.Set(field::SwitchBits, bits);
    const uint8_t options = d.Image.Get(field::OptionBits) & ~field::kOptionMaximize;
    d.Image.Set(field::OptionBits, static_cast<uint8_t>(options | (d.MaximizeAtStart ? field::kOptionMaximize : 0)));
    if (d.DataNotSavable || !d.DataFileHandle) return;

    // The open file's name may have gone while we ran (removed by another
    // program, or something else put in its place): a removed file is made
    // again for the run's records, whatever took its place is left alone.
    switch (crt::WhatPathNames(d.DataFileHandle, d.DataFilePath)) {
    case crt::TheOpenFile:
        break;
    case crt::NoFile:
        if (const int h = CreateAndHold(d.DataFilePath); h > 0) {
            crt::close(d.DataFileHandle);
            d.DataFileHandle = h;
            break;
        }
        ReportFailedSave(d.DataFilePath, SysErrorMessage(errno));
        return;
    case crt::SomethingElse:
        ReportFailedSave(d.DataFilePath, J("vrnqx32の実行中にファイルが置き換えられました"));
        return;
    }

    // In place, since the lock belongs to the open file; a longer file keeps
    // its tail. The run's records must not vanish without a word.
    const int h = d.DataFileHandle;
    if (crt::lseek(h, 0, SEEK_SET) == 0 && crt::write(h, d.Image.Bytes(), DataImage::kSize) == int(DataImage::kSize) &&
        crt::commit(h) == 0)
        return;
    ReportFailedSave(d.DataFilePath, SysErrorMessage(errno));
}

void TForm2::CloseDataFile() {
    if (!DataFile.DataFileHandle) return;
    crt::close(DataFile.DataFileHandle);
    DataFile.DataFileHandle = 0;
}
