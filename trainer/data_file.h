#pragma once
// Data file: the file kept open from start-up to exit, and the image of its
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "trainer/data_image.h"

// How the open sequence ended; each but None shows on the settings screen.
enum class DataFileOutcome {
    ReadWrite,  // an existing file, ours until exit
    ReadOnly,   // read, never written back
    NewFile,    // created; the image keeps its defaults
    Failed,     // nothing could be opened or created
    NotUsed,    // the settings say to leave the file alone
    None,       // created but not opened again: nothing shown, nothing saved
};

// A program path or configured folder of this many bytes or more gives no
// data file at all (paths are CP932 bytes, so bytes are the characters).
inline constexpr size_t kDataPathLimit = 500;
inline constexpr char kDataFileName[] = "vrnqx32.dat";

struct DataFileState {
    DataImage Image;
    int DataFileHandle = 0;  // 0 = none open
    int DataNotSavable = 0;  // 1 = the image is not written back at exit
    std::string DataFilePath;
    uint8_t DataFileReady = 0;  // the open sequence has run through
    uint8_t MaximizeAtStart = 0;
};
