/*
 * Reads and writes the data image's composite fields and builds stored names and the check word. A
 * date or run time starts with a 16-bit word kept low byte first through ReadLE and WriteLE, then
 * single bytes at fixed steps from the field's offset; a top-10 entry is 10 name bytes and three
 * such words, placed by Top10EntryOffset. ComputeCheckWord works on the raw bytes from Bytes().
 */
#include "trainer/data_image.h"

#include "platform/text.h"

std::string StoredName(std::string_view name) {
    std::string stored(name.substr(0, Cp932PrefixLength(name, kNameBytes)));
    // A shorter prefix is filled with spaces, so "ab" becomes "ab" followed by 8 spaces.
    stored.resize(kNameBytes, ' ');
    return stored;
}

DataDate DataImage::Get(DataField<DataDate> f) const {
    // Bytes 0-1 hold the year low byte first, byte 2 the month and byte 3 the day.
    return DataDate{static_cast<uint16_t>(ReadLE(f.Offset, 2)), bytes_[f.Offset + 2], bytes_[f.Offset + 3]};
}

RunTime DataImage::Get(DataField<RunTime> f) const {
    return RunTime{static_cast<uint16_t>(ReadLE(f.Offset, 2)), bytes_[f.Offset + 2], bytes_[f.Offset + 3],
                   bytes_[f.Offset + 4]};
}

void DataImage::Set(DataField<DataDate> f, const DataDate& d) {
    WriteLE(f.Offset, d.Year, 2);
    bytes_[f.Offset + 2] = d.Month;
    bytes_[f.Offset + 3] = d.Day;
}

void DataImage::Set(DataField<RunTime> f, const RunTime& t) {
    WriteLE(f.Offset, t.Hours, 2);
    bytes_[f.Offset + 2] = t.Minutes;
    bytes_[f.Offset + 3] = t.Seconds;
    bytes_[f.Offset + 4] = t.Hundredths;
}

Top10Entry DataImage::Entry(int table, int position) const {
    const size_t at = Top10EntryOffset(table, position);
    Top10Entry e;
    std::memcpy(e.Name, bytes_ + at, sizeof e.Name);
    // The three words sit at 10, 12 and 14 inside the 16-byte entry, right behind the name.
    e.Score = static_cast<uint16_t>(ReadLE(at + 10, 2));
    e.Good = static_cast<uint16_t>(ReadLE(at + 12, 2));
    e.Miss = static_cast<uint16_t>(ReadLE(at + 14, 2));
    return e;
}

void DataImage::SetEntry(int table, int position, const Top10Entry& e) {
    const size_t at = Top10EntryOffset(table, position);
    std::memcpy(bytes_ + at, e.Name, sizeof e.Name);
    WriteLE(at + 10, e.Score, 2);
    WriteLE(at + 12, e.Good, 2);
    WriteLE(at + 14, e.Miss, 2);
}

uint16_t ComputeCheckWord(const DataImage& image) {
    const uint8_t* b = image.Bytes();
    uint16_t x = 0;
    // Each pair is read low byte first. CheckedBytes is even, so b[i + 1] stays below 1440 and the
    // check word itself is never folded in.
    for (size_t i = 0; i < field::CheckedBytes; i += 2) x ^= static_cast<uint16_t>(b[i] | (b[i + 1] << 8));
    return x;
}
