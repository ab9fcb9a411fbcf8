#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "coding/lzw_hooks.h"
#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;
class TIEQuantizer;
struct TIOParamsVals;

// How one picture is written as TIFF: the caller's options fitted to the picture.
struct TTIFFWriteVars {
    int32_t BitsPerSample = 8;
    int32_t SamplesPerPixel = 3;
    // 0 WhiteIsZero, 1 BlackIsZero, 2 RGB, 3 palette, 5 CMYK, 6 YCbCr, 7 CIELab.
    int32_t PhotometricState = 2;
    uint16_t CompressionTag = 1;
    bool TwoDimensional = false;
    int32_t Predictor = 1;
    int32_t FillOrder = 1;
    TTiffLzwEncoder LzwEncoder = nullptr;
    // Set by the strip writer when the alpha channel goes out as a fourth sample.
    bool WriteAlpha = false;
    // JPEG strips: the JPEG writer's colour space and quality.
    uint8_t JPEGColorSpace = 2;
    int32_t JPEGQuality = 80;
    // Grey and palette output: the picture's colours and their indices.
    std::vector<TBGRPixel> ColorMap;
    std::unique_ptr<TIEQuantizer> Quantizer;

    TTIFFWriteVars();
    ~TTIFFWriteVars();
    TTIFFWriteVars(TTIFFWriteVars&&) noexcept;
    TTIFFWriteVars& operator=(TTIFFWriteVars&&) noexcept;
};

// The picture the writer encodes: the caller's, or a converted copy kept in copy (bilevel
// output from a colour picture, colour output from a bilevel one).
TIEBitmap& IETIFFWorkingBitmap(TIEBitmap& bitmap, const TIOParamsVals& params, std::unique_ptr<TIEBitmap>& copy);

// Fits the parameters' options to the working picture: samples, bits, photometric
// interpretation, compression, predictor, fill order and, for grey and palette output, the
// quantizer and its colour map.
TTIFFWriteVars IETIFFFitWriteVars(TIEBitmap& working, const TIOParamsVals& params);

}  // namespace vantrel
