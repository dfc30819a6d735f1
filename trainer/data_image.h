#pragma once
// The data file's 4,095 bytes as the program keeps them in memory: packed,
// little-endian, several fields at odd offsets. Each field is named once
// below by its offset and type; reads and writes go through DataImage, and
// counters stop at their largest value instead of wrapping.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// year, month (1-12), day (1-31) as stored.
struct DataDate {
    uint16_t Year = 0;
    uint8_t Month = 0, Day = 0;
    bool operator==(const DataDate&) const = default;
};

struct RunTime {
    uint16_t Hours = 0;
    uint8_t Minutes = 0, Seconds = 0, Hundredths = 0;
    bool operator==(const RunTime&) const = default;
};

// The bytes of a stored name: a top-10 entry's and the registered one.
inline constexpr size_t kNameBytes = 10;
// A name as it is stored: its longest start of at most 10 bytes that holds
// no half of a double-byte character, filled up with spaces to 10 bytes.
std::string StoredName(std::string_view name);

// One place of a top-10 table: the name is space padded, no terminator.
struct Top10Entry {
    char Name[kNameBytes] = {};
    uint16_t Score = 0, Good = 0, Miss = 0;
};

template <class T>
struct DataField {
    size_t Offset;
};

template <class T, size_t N>
struct DataArray {
    size_t Offset;
    static constexpr size_t Count = N;
    constexpr DataField<T> operator[](size_t i) const { return {Offset + i * sizeof(T)}; }
};

namespace field {
inline constexpr size_t kTop10TableBytes = 160;
inline constexpr size_t kTop10EntryBytes = 16;
inline constexpr int kTop10Tables = 21;

inline constexpr DataField<uint16_t> CheckWord{1440};  // XOR of the words at 0..1439
inline constexpr size_t CheckedBytes = 1440;
inline constexpr DataField<DataDate> ResetDate{3362};
inline constexpr DataField<uint32_t> TotalKeys{3366};
inline constexpr DataField<uint32_t> TotalGood{3370};
inline constexpr DataField<uint32_t> TotalMiss{3374};
inline constexpr DataField<RunTime> TotalRunTime{3378};
inline constexpr DataArray<uint16_t, 21> ModeStarts{3383};  // length index x 7 + mode
inline constexpr DataField<uint16_t> LessonStarts{3425};
inline constexpr DataField<uint32_t> TotalStarts{3427};
inline constexpr DataField<DataDate> LastUseDate{3431};
inline constexpr DataField<uint16_t> TodayGood{3435};
inline constexpr DataArray<int8_t, 21> Grades{3437};  // length index x 7 + mode
inline constexpr size_t RegisteredName = 3458;        // 10 bytes; first byte 0 = none
inline constexpr size_t RegisteredNameBytes = kNameBytes;
inline constexpr DataField<uint8_t> SwitchBits{3468};
inline constexpr DataField<uint8_t> OptionBits{3469};  // bit 2: maximise at start
inline constexpr uint8_t kOptionMaximize = 0x04;
inline constexpr size_t Reserved = 3470;  // 625 bytes, kept as read
}  // namespace field

// Where entry `position` (0-9) of top-10 table `table` (mode x 3 + length
// index) starts: the tables of modes 3-6 lie behind the check word.
constexpr size_t Top10EntryOffset(int table, int position) {
    return static_cast<size_t>(table) * field::kTop10TableBytes + (table >= 9 ? 2 : 0) +
           static_cast<size_t>(position) * field::kTop10EntryBytes;
}

class DataImage {
public:
    static constexpr size_t kSize = 4095;

    uint8_t* Bytes() { return bytes_; }
    const uint8_t* Bytes() const { return bytes_; }
    void Clear() { std::memset(bytes_, 0, kSize); }

    uint8_t Get(DataField<uint8_t> f) const { return bytes_[f.Offset]; }
    int8_t Get(DataField<int8_t> f) const { return static_cast<int8_t>(bytes_[f.Offset]); }
    uint16_t Get(DataField<uint16_t> f) const { return static_cast<uint16_t>(ReadLE(f.Offset, 2)); }
    uint32_t Get(DataField<uint32_t> f) const { return ReadLE(f.Offset, 4); }
    DataDate Get(DataField<DataDate> f) const;
    RunTime Get(DataField<RunTime> f) const;

    void Set(DataField<uint8_t> f, uint8_t v) { bytes_[f.Offset] = v; }
    void Set(DataField<int8_t> f, int8_t v) { bytes_[f.Offset] = static_cast<uint8_t>(v); }
    void Set(DataField<uint16_t> f, uint16_t v) { WriteLE(f.Offset, v, 2); }
    void Set(DataField<uint32_t> f, uint32_t v) { WriteLE(f.Offset, v, 4); }
    void Set(DataField<DataDate> f, const DataDate& d);
    void Set(DataField<RunTime> f, const RunTime& t);

    // +1, staying at the largest value once there.
    void Increment(DataField<uint16_t> f) {
        if (Get(f) != UINT16_MAX) Set(f, static_cast<uint16_t>(Get(f) + 1));
    }
    void Increment(DataField<uint32_t> f) {
        if (Get(f) != UINT32_MAX) Set(f, Get(f) + 1);
    }

    Top10Entry Entry(int table, int position) const;
    void SetEntry(int table, int position, const Top10Entry& e);

    // The registered name's 10 bytes as stored.
    std::string RegisteredName() const {
        return std::string(reinterpret_cast<const char*>(bytes_ + field::RegisteredName), field::RegisteredNameBytes);
    }
    bool HasRegisteredName() const { return bytes_[field::RegisteredName] != 0; }
    void SetRegisteredName(const char (&name)[field::RegisteredNameBytes]) {
        std::memcpy(bytes_ + field::RegisteredName, name, field::RegisteredNameBytes);
    }

private:
    uint32_t ReadLE(size_t off, int n) const {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | bytes_[off + static_cast<size_t>(i)];
        return v;
    }
    void WriteLE(size_t off, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_[off + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint8_t bytes_[kSize] = {};
};

// The check word: XOR of the 720 little-endian words of the first 1440 bytes.
uint16_t ComputeCheckWord(const DataImage& image);
