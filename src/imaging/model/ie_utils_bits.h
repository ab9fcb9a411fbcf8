#pragma once
#include <cstdint>

namespace vantrel {

// Number and bit routines of the imaging library.

// Width of a colour bit mask: the run of set bits from the lowest set bit among bits 0..30
// (up to bit 31); 0 for 0.
int IEMaskBitCount(uint32_t mask);
// log2 for a power of two, else one more than the highest set bit; -1 for 0.
int IEBitDepthOfCount(uint32_t value);
// Bytes per row of width pixels of bitCount bits, aligned to alignBits (a multiple of 8).
int64_t IEComputeRowLen(int64_t width, int bitCount, int alignBits);
void IEReverseBitsOfByte(uint8_t& value);
void IEReverseBits32(uint32_t& value);
// Exchanges the two low bytes, keeping the upper 16 bits.
uint32_t IESwapWord(uint32_t value);
uint32_t IESwapDWord(uint32_t value);
inline uint32_t IESwapWordIf(uint32_t value, bool swap) { return swap ? IESwapWord(value) : value; }
inline uint32_t IESwapDWordIf(uint32_t value, bool swap) { return swap ? IESwapDWord(value) : value; }
// 2^(bitsPerSample × samplesPerPixel), saturated at INT32_MAX; 0 for negative arguments.
int32_t IEBitsToColorCount(int bitsPerSample, int samplesPerPixel);
// base^exponent by repeated squaring; 1 for exponent 0, the reciprocal for negative ones.
long double IEIntPower(long double base, int exponent);
long double IEPower(long double base, long double exponent);
long double IEPowerFast(double base, double exponent);
inline int IEIfThen(bool condition, int ifTrue, int ifFalse) { return condition ? ifTrue : ifFalse; }
inline double IESelectFloat(bool condition, double ifTrue, double ifFalse) { return condition ? ifTrue : ifFalse; }

// A bit of a row, most significant bit of each byte first.
inline bool IEGetBit(const uint8_t* row, int64_t index) { return (row[index >> 3] & (0x80 >> (index & 7))) != 0; }
inline void IESetBit(uint8_t* row, int64_t index, bool value) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (index & 7));
    row[index >> 3] = value ? (row[index >> 3] | mask) : (row[index >> 3] & ~mask);
}

}  // namespace vantrel
