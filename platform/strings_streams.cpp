/*
 * TStrings holds lines and turns them to and from text with the shared line split and join. It
 * fires its change callback after each replace. TMemoryStream holds bytes with a read position.
 * Both load whole files and save through WriteFileAtomically.
 */
#include "platform/strings_streams.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/text.h"

// ---------------------------------------------------------------- strings
void TStrings::Changed() {
    if (onChange_) onChange_();
}
// Clearing an empty list fires no change.
void TStrings::Clear() { if (!items_.empty()) { items_.clear(); Changed(); } }
void TStrings::Assign(std::vector<AnsiString> lines) { items_ = std::move(lines); Changed(); }
AnsiString TStrings::Text() const { return JoinTextLines(items_); }
void TStrings::SetText(const AnsiString& text) { Assign(SplitTextLines(text)); }
void TStrings::LoadFromFile(const std::string& path) {
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    Assign(SplitTextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}
void TStrings::SaveToFile(const std::string& path) const {
    AnsiString t = Text();
    WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(t.data()), t.size());
}

// ---------------------------------------------------------------- streams
void TMemoryStream::SetSize(int64_t n) {
    // A negative size becomes 0, and the position is pulled back to the new end.
    data_.resize(static_cast<size_t>(n < 0 ? 0 : n));
    if (pos_ > Size()) pos_ = Size();
}
int64_t TMemoryStream::Read(void* buf, int64_t n) {
    // Reads only what lies past the position; for example, size 10, pos 8 and n 5 copies 2 bytes
    // and returns 2.
    int64_t avail = std::max<int64_t>(0, Size() - pos_);
    int64_t k = std::min(n, avail);
    if (k > 0) std::memcpy(buf, data_.data() + pos_, static_cast<size_t>(k));
    pos_ += k;
    return k;
}
void TMemoryStream::LoadFromFile(const std::string& path) {
    data_ = ReadWholeFile(path);
    pos_ = 0;
}
void TMemoryStream::SaveToFile(const std::string& path) const { WriteFileAtomically(path, data_.data(), data_.size()); }
