#pragma once
#include <cstdint>

namespace vantrel {

// Processor feature bits.
constexpr uint32_t cfCX8 = 1;
constexpr uint32_t cfCMOV = 2;
constexpr uint32_t cfMMX = 4;
constexpr uint32_t cfMMXExt = 8;
constexpr uint32_t cfSSE = 16;
constexpr uint32_t cfSSE2 = 32;
constexpr uint32_t cf3DNow = 64;
constexpr uint32_t cf3DNowExt = 128;

struct TCpuDescription {
    char Vendor[13] = {};  // 12 characters and a terminating zero
    uint32_t Features = 0;
    int32_t Count = 1;
    int32_t Family = 0;
    int32_t Model = 0;
};

// Reads the processor description (the identification instruction on x86; only the processor
// count elsewhere).
TCpuDescription DetectCPUFeatures();

// The description read once at first use.
const TCpuDescription& CpuDescription();

}  // namespace vantrel
