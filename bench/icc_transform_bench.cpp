// Converting a run of 65536 blue-green-red pixels from an sRGB profile to the built-in sRGB, by
// the imaging library's TIEICC::Transform (cached transform, 16-bit results) and by LittleCMS
// called directly on 8-bit pixels (what a program would otherwise do), in megapixels per second.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <vector>

#include "imaging/model/ie_icc.h"

namespace vantrel {
namespace {

constexpr int kPixels = 65536;

// Deterministic noise from a linear congruential step, taking the top 8 bits of each state, so
// both benchmarks convert the same 196608 bytes (65536 pixels x 3).
std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> pixels(kPixels * 3);
    uint32_t noise = 1;
    for (uint8_t& value : pixels) {
        noise = noise * 1103515245 + 12345;
        value = static_cast<uint8_t>(noise >> 24);
    }
    return pixels;
}

// Serialises a LittleCMS sRGB profile in two calls: the first save, with a null buffer, only
// reports the size, and the second fills a vector of that size.
std::vector<uint8_t> SRGBProfileBytes() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

void TransformWithTIEICC(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SRGBProfileBytes();
    TIEICC source, target;
    // The source is loaded from bytes, as a profile read from a file would be, while the target is
    // the library's own sRGB.
    source.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    target.LoadSystemSRGB();
    const std::vector<uint8_t> pixels = Pixels();
    std::vector<uint8_t> out(pixels.size());
    for (auto _ : state) {
        source.Transform(target, iecfBGR, iecfBGR, 0, 0, pixels.data(), out.data(), kPixels);
        benchmark::DoNotOptimize(out.data());
    }
    // kIsRate divides the total megapixels by the elapsed seconds: 1000 iterations convert 65.536
    // megapixels, and over 0.5 s that reports 131 MPixel/s.
    state.counters["MPixel/s"] = benchmark::Counter(double(kPixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(TransformWithTIEICC);

void TransformWithLittleCms(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SRGBProfileBytes();
    cmsHPROFILE source = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    cmsHPROFILE target = cmsCreate_sRGBProfile();
    // Built once before the loop, so only cmsDoTransform is timed, matching the cached transform
    // on the other side.
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_BGR_8, target, TYPE_BGR_8, INTENT_PERCEPTUAL, cmsFLAGS_HIGHRESPRECALC);
    const std::vector<uint8_t> pixels = Pixels();
    std::vector<uint8_t> out(pixels.size());
    for (auto _ : state) {
        cmsDoTransform(transform, pixels.data(), out.data(), kPixels);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MPixel/s"] = benchmark::Counter(double(kPixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
    // The transform is deleted before the profiles it was made from are closed.
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}
BENCHMARK(TransformWithLittleCms);

}  // namespace
}  // namespace vantrel
