#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "coding/bit_rows.h"
#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;
class TIENeuQuant;
class TMedianCut;

// Builds a palette of at most NColors colours for a picture and answers the palette index of
// each of its colours. The way is chosen by the picture: its own palette (ie8p), an even grey
// ramp (grey pictures and formats other than ie24RGB), its exact colours when there are few
// enough, NeuQuant for 128 colours or more, median cut below. The picture must outlive the
// quantizer and stay unchanged.
class TIEQuantizer {
public:
    enum class TWay { Exact, GreyRamp, Palette, NeuQuant, MedianCut };

    // Fills colorMap (at most NColors entries, NColors held to 1..256 and to its size); entries
    // the way does not produce keep their contents. sampleFactor -1 chooses the NeuQuant
    // sampling from the picture size, else it is a quality 0..100.
    TIEQuantizer(TIEBitmap& bitmap, std::span<TBGRPixel> colorMap, int nColors, int sampleFactor = -1);
    ~TIEQuantizer();
    TIEQuantizer(const TIEQuantizer&) = delete;
    TIEQuantizer& operator=(const TIEQuantizer&) = delete;

    // The palette index standing for color: -1 for a colour outside an exact list, the palette
    // length for a colour missing from an ie8p picture's palette.
    int RGBIndex(TBGRPixel color) const;
    // RGBIndex for the row converter of coding/bit_rows.h; valid while the quantizer lives.
    ColorIndexLookup IndexLookup() const {
        return [this](uint32_t color) { return RGBIndex(TBGRPixel::FromPacked(color)); };
    }
    TWay Way() const { return way_; }

private:
    bool TryExactColors(std::span<TBGRPixel> colorMap);

    TIEBitmap& bitmap_;
    int nColors_;
    bool grey_;
    TWay way_ = TWay::GreyRamp;
    std::vector<TBGRPixel> exactColors_;
    std::vector<TBGRPixel> sourcePalette_;
    std::unique_ptr<TIENeuQuant> neuQuant_;
    std::unique_ptr<TMedianCut> medianCut_;
};

}  // namespace vantrel
