#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/quantize/logical_palette.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// A failed colour set-up or row conversion.
class EColorConversionError : public Error { using Error::Error; };

// How a row's samples are to be read, the same codes for source and target.
enum TSchemeCode : uint8_t {
    schNone,
    schIndexed,
    schGray,
    schGrayAlpha,
    schRGB,
    schRGBA,
    schBGR,
    schBGRA,
    schReserved8,
    schCMYK,
    schCIELab,
    schYCbCr,
    schPhotoYCC,
};

// Option flags of one side of a conversion.
using TConvertOptions = uint8_t;
inline constexpr TConvertOptions optAlpha = 1;        // the pixel has an alpha sample (set from the scheme)
inline constexpr TConvertOptions optApplyGamma = 2;   // target: 8-bit colour samples go through the gamma table
inline constexpr TConvertOptions optByteSwap = 4;     // source: 16-bit samples are stored high byte first
inline constexpr TConvertOptions optLabScaledL = 8;   // source, CIELab: L is stored over the full sample range (0..255, 0..65535)
inline constexpr TConvertOptions optLabOffsetAB = 16; // source, CIELab: a and b are stored with 128 (32768) added

// The palette layouts MakeColorPalette reads.
enum TPaletteDataFormat : uint8_t {
    pdfBytes3,        // one pointer, three bytes per entry
    pdfBytes4,        // one pointer, four bytes per entry (the fourth ignored)
    pdfBytePlanes,    // three pointers: red, green and blue byte planes
    pdfBytePlanes2,
    pdfWords3,        // one pointer, three 16-bit values per entry
    pdfWords4,        // one pointer, four 16-bit values per entry (the fourth ignored)
    pdfWordPlanes,    // three pointers: red, green and blue 16-bit planes
    pdfWordPlanes2,
};

// Turns rows of samples as files store them into rows of a bitmap: between colour schemes,
// sample widths (1 to 16 bits), byte orders of 16-bit samples, with an optional gamma curve. It
// also builds the bitmap's palette and names the pixel format that fits a side.
class TColorManager {
public:
    TColorManager();

    // 1 to 16; anything else raises and keeps the value.
    void SetSourceBits(uint8_t bits);
    void SetTargetBits(uint8_t bits);
    // 1 to 4; anything else raises and keeps the value.
    void SetSourceSamples(uint8_t samples);
    void SetTargetSamples(uint8_t samples);
    void SetSourceScheme(TSchemeCode scheme);
    void SetTargetScheme(TSchemeCode scheme);

    uint8_t SourceBits() const { return sourceBits_; }
    uint8_t TargetBits() const { return targetBits_; }
    uint8_t SourceSamples() const { return sourceSamples_; }
    uint8_t TargetSamples() const { return targetSamples_; }
    TSchemeCode SourceScheme() const { return sourceScheme_; }
    TSchemeCode TargetScheme() const { return targetScheme_; }

    // Written directly by the readers; optAlpha is set from the schemes.
    TConvertOptions SourceOptions = 0;
    TConvertOptions TargetOptions = 0;

    // The bitmap format for the samples and bits of the source (0) or target (other) side.
    TPixelFormat PixelFormatFor(int side) const;

    // Converts the next source pixels into count target pixels. One source pointer holds whole
    // pixels one after another; several hold one sample each (planar). The mask's bits, the
    // highest first and repeating every eight pixels, name the target pixels to fill: the others
    // are left as they are and take no source pixel. The caller sizes both rows. Raises when the
    // schemes and widths have no converter.
    void ConvertRow(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);

    // A palette of min(colorCount, 256) entries from the file's colour table; indexed sources
    // of another width than the target get entries spread to match ConvertRow's index scaling.
    TLogicalPalette MakeColorPalette(std::span<const uint8_t* const> data, TPaletteDataFormat dataFormat,
                                     uint32_t colorCount, bool bgrOrder) const;
    // A grey ramp for the target's depth, white first when asked.
    TLogicalPalette MakeGrayPalette(bool minimumIsWhite) const;

    // Fills the gamma table for the present widths (values not above 0 take 1.0 and 2.2).
    void SetGamma(float mainGamma, float displayGamma);
    // Up to three luma weights (red, green, blue), used from the next converter choice on. The
    // chroma subsampling is only checked (1, 2 or 4 each, vertical not above horizontal): rows
    // come with one luma and chroma set per pixel. Raises and keeps the weights on a bad value.
    void SetYCbCrParameters(std::span<const float> coefficients, uint8_t horizontal, uint8_t vertical);

    uint8_t GammaEntry(uint8_t value) const { return gamma_[value]; }

private:
    using RowConverter = void (TColorManager::*)(std::span<const uint8_t* const>, uint8_t*, uint32_t, uint8_t);

    void ChooseConverter();
    RowConverter IndexedConverter() const;
    RowConverter ColorConverter(RowConverter toRgb, RowConverter toBgr) const;
    void BuildChromaTables();

    void RowIndexed(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    void RowGray(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    void RowStraight(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    void RowSwapped(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    template <bool ToBgr>
    void RowCMYK(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    template <bool ToBgr>
    void RowLab(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    template <bool ToBgr>
    void RowYCbCr(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask);
    void RowColor(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask, bool swapped);
    template <typename PixelRule>
    void WalkRow(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask,
                 int sourceColorSamples, PixelRule rule);

    void SetChanged(bool changed) { changed_ = changed_ || changed; }

    bool changed_ = true;
    uint8_t sourceBits_ = 8;
    uint8_t targetBits_ = 8;
    uint8_t sourceSamples_ = 3;
    uint8_t targetSamples_ = 3;
    std::array<uint8_t, 256> gamma_{};
    std::array<float, 3> yCbCrCoefficients_{0.299f, 0.587f, 0.114f};
    std::vector<int32_t> crToRed_, cbToBlue_, crToGreen_, cbToGreen_;
    TSchemeCode sourceScheme_ = schRGB;
    TSchemeCode targetScheme_ = schBGR;
    RowConverter converter_ = nullptr;
};

}  // namespace vantrel
