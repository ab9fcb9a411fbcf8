/*
 * Describes the processor once: on x86 builds the identification instruction supplies the vendor
 * text, family, model and cf feature flags, and on other builds these keep their defaults. Every
 * build adds the thread count from the standard library. CpuDescription keeps the first result in
 * a function-local static, so detection runs once per process.
 */
#include "engine/cpu_features.h"

#include <cstring>
#include <span>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace vantrel {

namespace {

#if defined(__x86_64__) || defined(__i386__)
struct FeatureBit {
    unsigned registerBit;
    uint32_t feature;
};

// Bit positions in EDX of standard leaf 1; the extended table holds positions in EDX of leaf
// 0x80000001.
constexpr FeatureBit kStandardFeatures[] = {
    {8, cfCX8}, {15, cfCMOV}, {23, cfMMX}, {25, cfSSE}, {26, cfSSE2}};
constexpr FeatureBit kExtendedFeatures[] = {{22, cfMMXExt}, {31, cf3DNow}, {30, cf3DNowExt}};

uint32_t FeaturesOf(unsigned reg, std::span<const FeatureBit> bits) {
    uint32_t features = 0;
    for (const FeatureBit& bit : bits) {
        if (reg & (1u << bit.registerBit)) features |= bit.feature;
    }
    return features;
}

// __get_cpuid_max answers 0 when the instruction is missing (the flags bit 21 test on
// 32-bit processors) or reports no standard function.
void ReadIdentification(TCpuDescription& cpu) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid_max(0, nullptr) == 0) return;
    __cpuid(0, a, b, c, d);
    // The vendor text lies in EBX, EDX, ECX order; the thirteenth byte keeps its default zero.
    std::memcpy(cpu.Vendor, &b, 4);
    std::memcpy(cpu.Vendor + 4, &d, 4);
    std::memcpy(cpu.Vendor + 8, &c, 4);
    __cpuid(1, a, b, c, d);
    // Only the 4-bit base fields are taken; no extended family or model is added.
    cpu.Family = static_cast<int32_t>((a >> 8) & 0xF);
    cpu.Model = static_cast<int32_t>((a >> 4) & 0xF);
    cpu.Features = FeaturesOf(d, kStandardFeatures);
    if (__get_cpuid_max(0x80000000, nullptr) > 0x80000000) {
        __cpuid(0x80000001, a, b, c, d);
        cpu.Features |= FeaturesOf(d, kExtendedFeatures);
    }
}
#else
void ReadIdentification(TCpuDescription&) {}
#endif

}  // namespace

TCpuDescription DetectCPUFeatures() {
    TCpuDescription cpu;
    ReadIdentification(cpu);
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency answers 0 when the count is unknown, so the count never drops below 1.
    cpu.Count = count > 0 ? static_cast<int32_t>(count) : 1;
    return cpu;
}

const TCpuDescription& CpuDescription() {
    static const TCpuDescription cpu = DetectCPUFeatures();
    return cpu;
}

}  // namespace vantrel
