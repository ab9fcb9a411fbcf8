#pragma once
#include <cstdint>
#include <optional>

#include "imaging/io/tiff/tiff_vars.h"
#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

// What the samples of a TIFF picture stand for.
enum class TTIFFSampleKind { Bilevel, Grey, Rgb555, Rgb, Palette, Cmyk, CieLab };

// How a TIFF picture's samples become pixels of the imaging picture.
struct TTIFFPixelLayout {
    TIEPixelFormat Format = ieNull;
    TTIFFSampleKind Kind = TTIFFSampleKind::Rgb;
    // Grey samples are stored with 0 as white; for bilevel rows: the packed bits are inverted.
    bool Inverted = false;
    // Index of the sample that carries alpha, or -1.
    int32_t AlphaSample = -1;
};

// TIFF photometric interpretations.
enum TTIFFPhotometricCode : uint16_t {
    tpWhiteIsZero = 0,
    tpBlackIsZero = 1,
    tpRgb = 2,
    tpPalette = 3,
    tpCmyk = 5,
    tpYCbCr = 6,
    tpCieLab = 8,
};

// The layout for the directory's photometric interpretation, samples and bits; native keeps
// grey, palette, 16-bit and CMYK pictures in their own pixel formats, else every picture but a
// bilevel one becomes ie24RGB. Nothing for a combination that is not decoded.
std::optional<TTIFFPixelLayout> IETIFFPixelLayout(const TTIFFVars& vars, bool native);

}  // namespace vantrel
