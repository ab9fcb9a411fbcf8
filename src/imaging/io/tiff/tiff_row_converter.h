#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/io/tiff/tiff_pixel_layout.h"
#include "imaging/io/tiff/tiff_vars.h"
#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;
class TIEMask;
struct TIOParamsVals;

// Turns decompressed TIFF rows (samples as the file stores them) into rows of the picture,
// and the alpha sample, when there is one, into the mask.
class TTIFFRowConverter {
public:
    // colorMap: the palette of a palette picture (indices beyond it take its last entry);
    // mask: receives alpha, or null; params: for the colour hook's input profile, or null.
    TTIFFRowConverter(const TTIFFVars& vars, const TTIFFPixelLayout& layout, std::vector<TBGRPixel> colorMap,
                      TIEMask* mask, TIOParamsVals* params);

    // Converts the first count pixels of a decoded row into row y of the picture from column x.
    // The row holds at least the bytes of count pixels.
    void Convert(std::span<const uint8_t> row, TIEBitmap& bitmap, int y, int x, int count);

private:
    uint32_t RawSample(const uint8_t* row, int64_t index) const;
    // A sample scaled to 8 or 16 bits; grey samples stored with 0 as white are inverted.
    uint8_t Sample8(const uint8_t* row, int64_t index) const;
    uint16_t Sample16(const uint8_t* row, int64_t index) const;
    uint8_t GreySample8(const uint8_t* row, int64_t index) const;
    uint16_t GreySample16(const uint8_t* row, int64_t index) const;
    TBGRPixel Colour(const uint8_t* row, int64_t pixel) const;
    void ConvertBilevel(const uint8_t* row, uint8_t* dest, int x, int count);
    void ConvertRgb8(const uint8_t* row, uint8_t* dest, int count) const;
    // CMYK and CIELab rows into ie24RGB through the colour conversion hook.
    void ConvertThroughHook(const uint8_t* row, uint8_t* dest, int count);
    void StorePixel(const uint8_t* row, int64_t pixel, uint8_t* dest, int x) const;

    TTIFFPixelLayout layout_;
    int32_t bits_;
    int32_t samples_;
    uint32_t maxSample_;
    bool intel_;
    // Bits dropped from 16-bit samples to make 8-bit ones.
    int shift16_ = 8;
    std::vector<TBGRPixel> colorMap_;
    TIEMask* mask_;
    std::vector<uint8_t> invertedRow_;
    std::vector<uint8_t> hookRow_;
    TIOParamsVals* params_;
};

}  // namespace vantrel
