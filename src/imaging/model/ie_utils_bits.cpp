/*
 * Bit-level and arithmetic helpers: mask widths, bit depths, padded row lengths, byte and bit
 * reversal, colour counts and powers. None keeps state; byte reversal reads a 256-entry table
 * built at compile time.
 */
#include "imaging/model/ie_utils_bits.h"

#include <array>
#include <bit>
#include <climits>
#include <cmath>

namespace vantrel {

namespace {

constexpr std::array<uint8_t, 256> kReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        int reversed = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // Bit b of i becomes bit 7 - b, so 0x01 maps to 0x80 and 0x06 to 0x60.
            if (i & (1 << bit)) reversed |= 0x80 >> bit;
        }
        table[i] = static_cast<uint8_t>(reversed);
    }
    return table;
}();

bool IsWhole(long double value, long double limit) {
    // Within the limit and without a fraction, so the later cast to int stays in range.
    return std::fabs(value) <= limit && value == std::trunc(value);
}

}  // namespace

int IEMaskBitCount(uint32_t mask) {
    int bit = 0;
    while (bit < 31 && !(mask & (uint32_t{1} << bit))) ++bit;
    int count = 0;
    while (bit < 32 && (mask & (uint32_t{1} << bit))) ++count, ++bit;
    return count;
}

int IEBitDepthOfCount(uint32_t value) {
    if (value == 0) return -1;
    const int highest = std::bit_width(value) - 1;
    // The bits needed to index value entries: 256 gives 8, 255 gives 8, 257 gives 9, and 1 gives
    // 0.
    return std::has_single_bit(value) ? highest : highest + 1;
}

int64_t IEComputeRowLen(int64_t width, int bitCount, int alignBits) {
    if (alignBits == 32) return ((width * bitCount + 31) >> 5) * 4;
    if (alignBits < 8) return 0;
    return ((width * bitCount + alignBits - 1) / alignBits) * (alignBits / 8);
}

void IEReverseBitsOfByte(uint8_t& value) { value = kReversedBytes[value]; }

void IEReverseBits32(uint32_t& value) {
    // Swapping the bytes and then reversing the bits within each byte reverses all 32 bits, so 1
    // becomes 0x80000000.
    uint32_t v = IESwapDWord(value);
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    value = v;
}

uint32_t IESwapWord(uint32_t value) {
    return (value & 0xFFFF0000u) | ((value & 0xFF) << 8) | ((value >> 8) & 0xFF);
}

uint32_t IESwapDWord(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

int32_t IEBitsToColorCount(int bitsPerSample, int samplesPerPixel) {
    if (bitsPerSample < 0 || samplesPerPixel < 0) return 0;
    const int64_t bits = int64_t{bitsPerSample} * samplesPerPixel;
    // 1 << 31 would overflow int32_t, hence the saturation. 8 bits × 3 samples gives 16777216.
    return bits >= 31 ? INT32_MAX : int32_t{1} << bits;
}

long double IEIntPower(long double base, int exponent) {
    long double result = 1;
    long double factor = base;
    // Negating through int64_t keeps INT_MIN from overflowing.
    uint64_t n = exponent < 0 ? -static_cast<int64_t>(exponent) : exponent;
    while (n > 0) {
        if (n & 1) result *= factor;
        factor *= factor;
        n >>= 1;
    }
    return exponent < 0 ? 1 / result : result;
}

long double IEPower(long double base, long double exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (IsWhole(exponent, INT_MAX)) return IEIntPower(base, static_cast<int>(exponent));
    return std::exp(exponent * std::log(base));
}

long double IEPowerFast(double base, double exponent) {
    if (IsWhole(exponent, INT_MAX - 1.0)) {
        const int n = static_cast<int>(exponent);
        // A zero base answers 0 for any nonzero whole exponent, negative ones included.
        if (base == 0) return n == 0 ? 1 : 0;
        switch (n) {
            case 1: return base;
            case 2: return static_cast<long double>(base) * base;
            case -1: return 1.0L / base;
            case -2: return 1.0L / (static_cast<long double>(base) * base);
            default: return IEIntPower(base, n);
        }
    }
    return std::exp2(exponent * std::log2(static_cast<long double>(base)));
}

}  // namespace vantrel
