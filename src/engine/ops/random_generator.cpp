/*
 * Steps the seed modulo 2^32 and answers the high word of n x seed.
 */
#include "engine/ops/random_generator.h"

namespace vantrel {

uint32_t TRandomSequence::Below(uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<uint32_t>((uint64_t{n} * seed_) >> 32);
}

}  // namespace vantrel
