#pragma once
// Data file: state of the file kept open from start-up to exit, and the
// image of its bytes.
#include <cstdint>

#include "trainer/data_image.h"

struct DataFileState {
    DataImage Image;
    uint8_t MaximizeAtStart = 0;
    uint8_t DataFileReady = 0;  // the open sequence has run through
};
