#pragma once
// The check byte closing a combined dictionary, and the trainer's test of an
// image read from disk.
#include <cstddef>
#include <cstdint>

namespace dic {

// XOR of the n bytes at data, starting from 0.
uint8_t CheckByte(const uint8_t* data, size_t n);

// True when the last byte equals the XOR of all bytes before it. An empty
// image has no check byte: false, and nothing is read.
bool CheckByteMatches(const uint8_t* data, size_t n);

// The trainer's acceptance test: 1 when the image is shorter than 512 bytes
// or its check byte is wrong, else 0. Nothing else is looked at.
int IsDictionaryInvalid(const uint8_t* data, size_t n);

}  // namespace dic
