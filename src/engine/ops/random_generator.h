#pragma once
#include <cstdint>

namespace vantrel {

// The random sequence of noise, spray and random placement: a 32-bit linear congruential
// generator. Each job owns one that starts from seed 0, so a job draws the same values
// whatever ran before it.
class TRandomSequence {
public:
    // Advances the seed and answers a value from 0 to n - 1 (0 when n is 0).
    uint32_t Below(uint32_t n);

private:
    uint32_t seed_ = 0;
};

}  // namespace vantrel
