/*
 * Declares a list of CP932 text lines that reports changes through one callback, and a byte buffer
 * with a read position that loads and saves whole files. TStrings cannot be copied. Text and
 * SetText convert between the list and one block of text, and SaveToFile writes that text.
 * TStringList is only another name for TStrings.
 */
#pragma once
// The string list (TStrings, TStringList) and the memory stream.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl_types.h"

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    int Count() const { return static_cast<int>(items_.size()); }
    // at() throws std::out_of_range for an index below 0 or at Count or above, because a negative
    // int converts to a huge size_t.
    const AnsiString& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
    const AnsiString& Strings(int i) const { return (*this)[i]; }
    void Clear();
    void Assign(std::vector<AnsiString> lines);
    const std::vector<AnsiString>& Lines() const { return items_; }
    // Lines joined with CR LF after each; setting splits on CR LF, LF or CR.
    AnsiString Text() const;
    void SetText(const AnsiString& text);
    void LoadFromFile(const std::string& path);  // throws EFOpenError
    void SaveToFile(const std::string& path) const;
    void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

private:
    void Changed();
    std::vector<AnsiString> items_;
    std::function<void()> onChange_;
};
using TStringList = TStrings;

class TMemoryStream {
public:
    int64_t Size() const { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t n);
    int64_t Position() const { return pos_; }
    // A negative position is clamped to 0. A position past Size is kept, and Read then returns 0.
    void SetPosition(int64_t p) { pos_ = p < 0 ? 0 : p; }
    uint8_t* Memory() { return data_.data(); }
    const uint8_t* Memory() const { return data_.data(); }
    void Clear() { data_.clear(); pos_ = 0; }
    int64_t Read(void* buf, int64_t n);
    void LoadFromFile(const std::string& path);  // throws EFOpenError / EInOutError
    void SaveToFile(const std::string& path) const;  // written whole, atomically
    std::vector<uint8_t>& Bytes() { return data_; }
    const std::vector<uint8_t>& Bytes() const { return data_; }

private:
    std::vector<uint8_t> data_;
    int64_t pos_ = 0;
};
