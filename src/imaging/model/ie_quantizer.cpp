// Palette building and colour lookup for true-colour to palette conversions.
#include "imaging/model/ie_quantizer.h"

#include <algorithm>

#include "engine/quantize/median_cut.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_neuquant.h"

namespace vantrel {

namespace {

// The row lambda holds the bitmap by reference, so the view is valid only while the bitmap lives.
// Rows are read as TRGBTriple, which is why this view is built only for ie24RGB pictures.
TBgrPictureView PictureViewOf(TIEBitmap& bitmap) {
    TBgrPictureView view;
    view.Width = bitmap.GetWidth();
    view.Height = bitmap.GetHeight();
    view.Row = [&bitmap](int32_t row) { return reinterpret_cast<const TRGBTriple*>(bitmap.GetScanLine(row)); };
    return view;
}

}  // namespace

// colorMap's size is held to 1..256 first, then nColors to 1..that; nColors 300 with a 16-entry
// map gives 16.
TIEQuantizer::TIEQuantizer(TIEBitmap& bitmap, std::span<TBGRPixel> colorMap, int nColors, int sampleFactor)
    : bitmap_(bitmap),
      nColors_(std::clamp(nColors, 1, std::clamp(static_cast<int>(colorMap.size()), 1, 256))),
      grey_(bitmap.IsGrayScale()) {
    // With an empty map nothing is written, and the way stays GreyRamp.
    if (colorMap.empty()) return;
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    if (!grey_ && format == ie24RGB) {
        // Exact colours are tried first, so a picture with no more than nColors_ distinct colours
        // keeps them unchanged.
        if (TryExactColors(colorMap)) return;
        if (nColors_ >= 128) {
            way_ = TWay::NeuQuant;
            const int64_t pixels = int64_t{bitmap.GetWidth()} * bitmap.GetHeight();
            // The NeuQuant sampling comes from the pixel count and the caller's factor.
            neuQuant_ = std::make_unique<TIENeuQuant>(bitmap, nColors_, IENeuQuantSampleFactor(pixels, sampleFactor));
            std::copy(neuQuant_->Palette().begin(), neuQuant_->Palette().end(), colorMap.begin());
        } else {
            way_ = TWay::MedianCut;
            medianCut_ = std::make_unique<TMedianCut>(PictureViewOf(bitmap), nColors_);
            const auto& palette = medianCut_->Palette();
            // Bounded by both sizes, and each TRGBTriple is reordered into a TBGRPixel.
            for (size_t i = 0; i < palette.size() && i < colorMap.size(); ++i) {
                colorMap[i] = TBGRPixel{palette[i].rgbtBlue, palette[i].rgbtGreen, palette[i].rgbtRed};
            }
        }
    } else if (format == ie8p) {
        way_ = TWay::Palette;
        sourcePalette_.resize(static_cast<size_t>(bitmap.GetPaletteLength()));
        for (size_t i = 0; i < sourcePalette_.size(); ++i) bitmap.GetPaletteEntry(static_cast<int>(i), sourcePalette_[i]);
        // Copies at most nColors_ palette entries; the rest of colorMap is left as it was.
        const size_t count = std::min(sourcePalette_.size(), static_cast<size_t>(nColors_));
        std::copy_n(sourcePalette_.begin(), count, colorMap.begin());
    } else {
        // The levels are evenly spaced: nColors_ 4 gives 0, 64, 128 and 192.
        const double step = 256.0 / nColors_;
        for (int i = 0; i < nColors_; ++i) {
            const auto level = static_cast<uint8_t>(step * i);
            colorMap[i] = TBGRPixel{level, level, level};
        }
    }
}

TIEQuantizer::~TIEQuantizer() = default;

// Scans every pixel and builds the list of distinct colours. last remembers the index of the
// previous match, so a run of one colour skips the linear search.
bool TIEQuantizer::TryExactColors(std::span<TBGRPixel> colorMap) {
    std::vector<TBGRPixel> found;
    found.reserve(static_cast<size_t>(nColors_));
    size_t last = 0;
    for (int y = 0; y < bitmap_.GetHeight(); ++y) {
        const auto* row = reinterpret_cast<const TBGRPixel*>(bitmap_.GetScanLine(y));
        for (int x = 0; x < bitmap_.GetWidth(); ++x) {
            if (last < found.size() && found[last] == row[x]) continue;
            const auto known = std::find(found.begin(), found.end(), row[x]);
            if (known != found.end()) {
                last = static_cast<size_t>(known - found.begin());
                continue;
            }
            // Stops at the first colour past nColors_ and leaves colorMap untouched.
            if (static_cast<int>(found.size()) == nColors_) return false;
            last = found.size();
            found.push_back(row[x]);
        }
    }
    // found never exceeds nColors_, which is at most colorMap's size.
    std::copy(found.begin(), found.end(), colorMap.begin());
    exactColors_ = std::move(found);
    way_ = TWay::Exact;
    return true;
}

// The ways are tested in order: exact list, grey, NeuQuant, median cut, then palette. A grey
// picture therefore answers by the ramp, even when its way is Palette.
int TIEQuantizer::RGBIndex(TBGRPixel color) const {
    if (way_ == TWay::Exact) {
        const auto known = std::find(exactColors_.begin(), exactColors_.end(), color);
        return known == exactColors_.end() ? -1 : static_cast<int>(known - exactColors_.begin());
    }
    // Maps the red channel onto the ramp: r 200 with 16 colours gives 200 × 16 / 256 = 12.
    if (grey_) return color.r * nColors_ / 256;
    if (neuQuant_) return neuQuant_->Lookup(color);
    if (medianCut_) return medianCut_->IndexOf(color.Packed());
    if (way_ == TWay::Palette) {
        const auto known = std::find(sourcePalette_.begin(), sourcePalette_.end(), color);
        return static_cast<int>(known - sourcePalette_.begin());
    }
    // A GreyRamp quantizer of a picture that is not grey answers 0 for every colour.
    return 0;
}

}  // namespace vantrel
