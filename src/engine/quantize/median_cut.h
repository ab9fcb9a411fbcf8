#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/pixel_color.h"
#include "engine/quantize/bgr_picture_view.h"

namespace vantrel {

// Median-cut colour quantisation on a histogram of 5 bits per channel: boxes of colour cells
// are split one at a time where the colour error is largest, and every cell learns the
// palette index of its box. Channel order in the arrays: 0 red, 1 green, 2 blue.
class TMedianCut {
public:
    static constexpr int kLevels = 32;
    static constexpr int kCells = kLevels * kLevels * kLevels;
    static constexpr int kMaxColors = 256;

    // Builds the palette of at most wanted colours (held to 1..256).
    TMedianCut(const TBgrPictureView& picture, int32_t wanted);

    // The palette, entries as blue, green, red; values are multiples of 8 from 0 to 248.
    const std::vector<TRGBTriple>& Palette() const { return palette_; }
    // The palette index of the colour's 5-bit cell (0 for a cell outside every box).
    uint8_t IndexOf(PixelColor color) const {
        return lookup_[((color >> 19) & 31) << 10 | ((color >> 11) & 31) << 5 | ((color >> 3) & 31)];
    }

private:
    struct TColorBox {
        double Error = 0;
        std::array<double, 3> Mean{};
        int64_t Count = 0;
        std::array<std::array<int64_t, kLevels>, 3> Marginal{};
        std::array<int, 3> Low{};
        std::array<int, 3> High{};
    };

    static int Cell(int red, int green, int blue) { return red << 10 | green << 5 | blue; }

    void BuildHistogram(const TBgrPictureView& picture);
    void ComputeStatistics(TColorBox& box) const;
    bool SplitBox(TColorBox& box, TColorBox& upper) const;
    bool SplitChannel(const TColorBox& box, int channel, TColorBox& lower, TColorBox& upper) const;
    void RecountMarginals(TColorBox& box) const;
    static void Tighten(TColorBox& box);
    int ChooseBoxToSplit(int count) const;
    void SortBoxes(int left, int right);
    static int SortKey(const TColorBox& box);
    void BuildPaletteAndLookup(int count);

    int64_t pixelCount_ = 0;
    std::vector<int64_t> histogram_;
    std::vector<TColorBox> boxes_;
    std::vector<uint8_t> lookup_;
    std::vector<TRGBTriple> palette_;
};

}  // namespace vantrel
