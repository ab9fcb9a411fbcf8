/*
 * Builds BGR palettes for palette pictures: one from the colour-map tag, whose values run all
 * reds, then greens, then blues, and a grey ramp.
 */
#include "imaging/io/tiff/tiff_color_map.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr uint16_t kTagColorMap = 320;
constexpr int32_t kLargestPaletteBits = 16;

}  // namespace

std::vector<TBGRPixel> IETIFFReadColorMap(const TTIFFDirectory& directory, int32_t bitsPerSample) {
    if (bitsPerSample < 1 || bitsPerSample > kLargestPaletteBits) return {};
    const size_t entries = size_t{1} << bitsPerSample;
    const std::vector<int32_t> values = IETIFFGetIntegerArray(directory, kTagColorMap);
    if (values.size() < 3 * entries) return {};
    // One value of 256 or more among the first 3 x entries makes every channel take its upper
    // byte: 65535 gives 255.
    const bool sixteenBit = std::any_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(3 * entries),
                                        [](int32_t value) { return value >= 256; });
    const auto channel = [&](size_t index) {
        const int32_t value = values[index];
        return static_cast<uint8_t>(sixteenBit ? (value >> 8) : value);
    };
    std::vector<TBGRPixel> map(entries);
    for (size_t i = 0; i < entries; ++i) map[i] = TBGRPixel{channel(2 * entries + i), channel(entries + i), channel(i)};
    return map;
}

std::vector<TBGRPixel> IETIFFGreyRamp(int32_t bitsPerSample) {
    const int32_t entries = 1 << std::clamp(bitsPerSample, 1, 8);
    std::vector<TBGRPixel> ramp(static_cast<size_t>(entries));
    for (int32_t i = 0; i < entries; ++i) {
        // With 2 bits, entries 0 to 3 give 0, 85, 170, 255; bits are clamped to 1..8, so entries -
        // 1 is never zero.
        const auto grey = static_cast<uint8_t>(i * 255 / (entries - 1));
        ramp[static_cast<size_t>(i)] = TBGRPixel{grey, grey, grey};
    }
    return ramp;
}

}  // namespace vantrel
