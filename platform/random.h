#pragma once
// The run-time library's random numbers: one generator per program, seeded
// from the clock, 0..32767 like the C run-time's rand.
#include <cstdint>

namespace crt {
void srand(uint32_t seed);
int rand();
constexpr int RAND_MAX_ = 32767;
}  // namespace crt
