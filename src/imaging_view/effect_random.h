#pragma once
#include <cstdint>
#include <random>

namespace vantrel {

// The random numbers of the transition effects: random(r) is uniform in 0..r - 1, 0 when r <= 0.
class TEffectRandom {
public:
    explicit TEffectRandom(uint32_t seed = std::random_device{}()) : engine_(seed) {}
    int32_t operator()(int32_t r) {
        if (r <= 0) return 0;
        return std::uniform_int_distribution<int32_t>(0, r - 1)(engine_);
    }
    // random(r) - random(r): the jitter of the shredded edges.
    int32_t Jitter(int32_t r) { return (*this)(r) - (*this)(r); }

private:
    std::minstd_rand engine_;
};

}  // namespace vantrel
