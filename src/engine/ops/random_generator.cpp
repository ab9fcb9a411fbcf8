#include "engine/ops/random_generator.h"

namespace vantrel {
namespace {

uint32_t randomSeed = 0;

}  // namespace

uint32_t RandomBelow(uint32_t n) {
    randomSeed = randomSeed * 134775813u + 1u;
    return static_cast<uint32_t>((uint64_t{n} * randomSeed) >> 32);
}

void SetRandomSeed(uint32_t seed) { randomSeed = seed; }

}  // namespace vantrel
