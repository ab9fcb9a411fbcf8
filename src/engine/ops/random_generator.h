#pragma once
#include <cstdint>

namespace vantrel {

// The program-wide random sequence of noise, spray and random placement: a 32-bit linear
// congruential generator whose seed starts at 0, so every run draws the same values.

// Advances the seed and answers a value from 0 to n - 1 (0 when n is 0).
uint32_t RandomBelow(uint32_t n);

// Restarts the sequence from the given seed.
void SetRandomSeed(uint32_t seed);

}  // namespace vantrel
