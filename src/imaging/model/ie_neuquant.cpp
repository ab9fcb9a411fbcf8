// NeuQuant colour learning for the quantizer.
#include "imaging/model/ie_neuquant.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "imaging/model/ie_bitmap.h"

namespace vantrel {

namespace {

// Learning rate scale: the winner moves alpha / 1024 of the way towards a sample, so at the start
// alpha 1024 puts the winner right on it.
constexpr int32_t kInitAlpha = 1024;
// Neighbour weights in radPower_ are fractions of 2^18.
constexpr int32_t kRadBias = 1 << 18;

// The radius is kept times 64; a radius of 1 or less means no neighbours move. netsize 256 starts
// at 32 × 64 = 2048, i.e. rad 32.
int RadiusOf(int32_t radius) {
    const int rad = radius / 64;
    return rad <= 1 ? 0 : rad;
}

}  // namespace

// Quality 100 gives trunc(0) + 1 = 1, 50 gives trunc(14.5) + 1 = 15, 0 gives 30. Any negative
// quality uses the pixel count: 150000 pixels give nearbyint(148000 × 13 / 148000 + 2) = 15.
int IENeuQuantSampleFactor(int64_t pixelCount, int quality) {
    if (quality >= 0) return static_cast<int>((100 - std::min(quality, 100)) / 100.0 * 29) + 1;
    if (pixelCount < 2000) return 1;
    const double factor = std::nearbyint(static_cast<double>(pixelCount - 2000) * 13 / 148000 + 2);
    return static_cast<int>(std::clamp(factor, 1.0, 30.0));
}

// The order is required. Learn, then Unbias scales colours to 0..255 and records home. The palette
// is read in network order before BuildIndex sorts network_, so palette index i is the neuron
// whose home is i.
TIENeuQuant::TIENeuQuant(TIEBitmap& bitmap, int netsize, int sampleFactor)
    : netsize_(std::clamp(netsize, 8, 256)), sampleFactor_(std::clamp(sampleFactor, 1, 30)) {
    network_.resize(static_cast<size_t>(netsize_));
    // Starting colours lie on the grey diagonal in the ×16 scale, e.g. netsize 8 gives 0, 512, …,
    // 3584.
    for (int i = 0; i < netsize_; ++i) network_[i].c.fill(i * 4096 / netsize_);
    bias_.assign(static_cast<size_t>(netsize_), 0);
    freq_.assign(static_cast<size_t>(netsize_), 65536 / netsize_);
    // netsize / 8 entries suffice, since rad never exceeds the starting radius netsize / 8.
    radPower_.assign(static_cast<size_t>(netsize_ / 8), 0);
    Learn(bitmap);
    Unbias();
    palette_.resize(static_cast<size_t>(netsize_));
    for (int i = 0; i < netsize_; ++i) {
        const auto& c = network_[i].c;
        palette_[i] = TBGRPixel{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
    }
    BuildIndex();
}

void TIENeuQuant::ComputeRadPower(int rad, int32_t alpha) {
    // Weight alpha × (rad² − k²) × 256 / rad² falls off with distance k: with rad 2 and alpha
    // 1024, k 0 gives 262144 (a full move) and k 1 gives 196608.
    for (int k = 0; k < rad; ++k) radPower_[k] = alpha * (((rad * rad - k * k) * 256) / (rad * rad));
}

void TIENeuQuant::Learn(TIEBitmap& bitmap) {
    const int width = bitmap.GetWidth();
    const int64_t total = int64_t{width} * bitmap.GetHeight();
    if (total == 0) return;
    const int64_t lengthCount = total * 3;
    // alphaDec is 30 for sampleFactor 1 and 39 for 30. Alpha and radius shrink every delta
    // samples, about 100 times over the run.
    const int alphaDec = 30 + (sampleFactor_ - 1) / 3;
    const int64_t samples = lengthCount / (3 * sampleFactor_);
    const int64_t delta = std::max<int64_t>(samples / 100, 1);
    int32_t alpha = kInitAlpha;
    int32_t radius = (netsize_ / 8) * 64;
    int rad = RadiusOf(radius);
    ComputeRadPower(rad, alpha);
    int64_t step = 503;
    // Takes the first of 499, 491, 487 that does not divide lengthCount, else 503, as the stride
    // through pixel positions modulo total.
    for (const int prime : {499, 491, 487}) {
        if (lengthCount % prime != 0) {
            step = prime;
            break;
        }
    }
    int64_t position = 0;
    for (int64_t i = 0; i < samples; ++i) {
        const TBGRPixel pixel = bitmap.GetPixel24(static_cast<int>(position % width), static_cast<int>(position / width));
        // Samples are scaled by 16 to match the network's four fractional bits, which Unbias
        // shifts away.
        const int32_t b = pixel.b << 4, g = pixel.g << 4, r = pixel.r << 4;
        const int winner = Contest(b, g, r);
        for (int c = 0; c < 3; ++c) {
            int32_t& value = network_[winner].c[c];
            value -= (value - (c == 0 ? b : c == 1 ? g : r)) * alpha / kInitAlpha;
        }
        if (rad > 0) MoveNeighbours(rad, winner, b, g, r);
        position = (position + step) % total;
        if ((i + 1) % delta == 0) {
            alpha -= alpha / alphaDec;
            radius -= radius / 30;
            rad = RadiusOf(radius);
            ComputeRadPower(rad, alpha);
        }
    }
}

// Updates frequency and bias for the plain nearest neuron but returns the biased winner. Every
// neuron's freq decays by 1/1024 and its bias grows by the same amount times 1024. The nearest one
// gains 64 freq and loses 65536 bias, so neurons that seldom win gain an advantage of bias >> 12
// in distance.
int TIENeuQuant::Contest(int32_t b, int32_t g, int32_t r) {
    int32_t bestDistance = INT32_MAX, bestBiasDistance = INT32_MAX;
    int bestPosition = 0, bestBiasPosition = 0;
    for (int i = 0; i < netsize_; ++i) {
        const auto& c = network_[i].c;
        const int32_t distance = std::abs(c[0] - b) + std::abs(c[1] - g) + std::abs(c[2] - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestPosition = i;
        }
        const int32_t biasDistance = distance - (bias_[i] >> 12);
        if (biasDistance < bestBiasDistance) {
            bestBiasDistance = biasDistance;
            bestBiasPosition = i;
        }
        const int32_t betaFreq = freq_[i] / 1024;
        freq_[i] -= betaFreq;
        bias_[i] += betaFreq * 1024;
    }
    freq_[bestPosition] += 64;
    bias_[bestPosition] -= 65536;
    return bestBiasPosition;
}

void TIENeuQuant::MoveNeighbours(int rad, int winner, int32_t b, int32_t g, int32_t r) {
    // low and high are exclusive bounds. k walks outward on both sides and stays below rad, so
    // radPower_[k] is in range.
    const int low = std::max(-1, winner - rad);
    const int high = std::min(netsize_, winner + rad);
    auto move = [&](Neuron& neuron, int32_t weight) {
        const int32_t target[3] = {b, g, r};
        for (int c = 0; c < 3; ++c) neuron.c[c] -= (neuron.c[c] - target[c]) * weight / kRadBias;
    };
    for (int k = 1; winner + k < high || winner - k > low; ++k) {
        if (winner + k < high) move(network_[winner + k], radPower_[k]);
        if (winner - k > low) move(network_[winner - k], radPower_[k]);
    }
}

void TIENeuQuant::Unbias() {
    for (int i = 0; i < netsize_; ++i) {
        for (int32_t& value : network_[i].c) value = std::clamp(value >> 4, 0, 255);
        network_[i].home = i;
    }
}

// Selection-sorts the network by green. netIndex_[g] gets the middle of the run of neurons with
// green g. A green with no neuron gets the position of the next neuron with a larger green; greens
// past the largest get the last position.
void TIENeuQuant::BuildIndex() {
    const int last = netsize_ - 1;
    int previous = 0, start = 0;
    for (int i = 0; i < netsize_; ++i) {
        const auto smallest = std::min_element(network_.begin() + i, network_.end(),
                                               [](const Neuron& a, const Neuron& b) { return a.c[1] < b.c[1]; });
        std::swap(network_[i], *smallest);
        const int value = network_[i].c[1];
        if (value != previous) {
            netIndex_[previous] = (start + i) / 2;
            for (int g = previous + 1; g < value; ++g) netIndex_[g] = i;
            previous = value;
            start = i;
        }
    }
    netIndex_[previous] = (start + last) / 2;
    for (int g = previous + 1; g < 256; ++g) netIndex_[g] = last;
}

// Starts at netIndex_[g] and walks both ways in green order. A direction stops once its green
// difference alone reaches the best distance, since sorted greens only grow further apart. The
// best distance starts at 1000, above the largest possible sum of 765, so the first neuron
// examined always wins. The answer is home, the palette index.
int TIENeuQuant::Lookup(TBGRPixel color) const {
    const int b = color.b, g = color.g, r = color.r;
    int bestDistance = 1000, best = -1;
    auto consider = [&](const Neuron& neuron, int greenDistance) {
        int distance = greenDistance + std::abs(neuron.c[0] - b);
        // Stops early when green and blue alone already reach the best distance.
        if (distance >= bestDistance) return;
        distance += std::abs(neuron.c[2] - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = neuron.home;
        }
    };
    int up = netIndex_[g], down = up - 1;
    while (up < netsize_ || down >= 0) {
        if (up < netsize_) {
            const Neuron& neuron = network_[up];
            if (neuron.c[1] - g >= bestDistance) {
                up = netsize_;
            } else {
                ++up;
                consider(neuron, std::abs(neuron.c[1] - g));
            }
        }
        if (down >= 0) {
            const Neuron& neuron = network_[down];
            if (g - neuron.c[1] >= bestDistance) {
                down = -1;
            } else {
                --down;
                consider(neuron, std::abs(neuron.c[1] - g));
            }
        }
    }
    return best;
}

}  // namespace vantrel
