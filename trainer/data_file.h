#pragma once
// Data file: the file kept open from start-up to exit, and the image of its
// bytes.
#include <cstdint>
#include <string>

#include "trainer/data_image.h"

struct DataFileState {
    DataImage Image;
    int DataFileHandle = 0;  // 0 = none open
    int DataNotSavable = 0;  // 1 = the image is not written back at exit
    std::string DataFilePath;
    uint8_t DataFileReady = 0;  // the open sequence has run through
    uint8_t MaximizeAtStart = 0;
};
