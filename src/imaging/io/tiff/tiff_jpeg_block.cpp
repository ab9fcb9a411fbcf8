/*
 * Decodes JPEG-compressed TIFF data held in memory, each call with a scratch parameter set so the
 * caller's parameters stay as they are. DecodeJpeg is the shared path: it wraps the data and any
 * tables in read-only memory streams, passes the warning count to NoteJpegWarnings and sets
 * aborting on an empty result. Strips or tiles are decoded to 24-bit RGB and pasted into the
 * picture at their offset. Stored-sample data is decoded unconverted and checked against the
 * file's bits per pixel.
 */
#include "imaging/io/tiff/tiff_jpeg_block.h"

#include <algorithm>
#include <cstring>

#include "coding/jpeg_error_manager.h"
#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_pixel_layout.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

namespace {

// Sample counts that mean one extra sample beside three RGB components or one grey component.
constexpr int32_t kRgbWithExtraSample = 4;
constexpr int32_t kGreyWithExtraSample = 2;

// Reads the stream with parameters of its own; its warnings are noted. Answers whether the
// decoder had nothing to fill in.
bool DecodeJpeg(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, const TIEJpegReadSwitches& switches,
                bool nativeSamples, TIEBitmap& picture, bool& aborting) {
    TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
    TReadOnlyMemoryStream tablesStream(tables.data(), static_cast<int64_t>(tables.size()));
    TIOParamsVals scratch;
    scratch.NativePixelFormat = nativeSamples;
    TIECodecProgress progress;
    progress.Aborting = &aborting;
    // An empty tables vector passes no tables stream at all rather than an empty one.
    IEReadJPEGStream(stream, tables.empty() ? nullptr : &tablesStream, picture, scratch, progress, switches);
    NoteJpegWarnings(scratch.JPEGWarningCount);
    // A decode that yields no pixels counts as a failure even when the reader raised nothing.
    if (picture.IsEmpty()) aborting = true;
    return scratch.JPEGWarningCount == 0;
}

TIEJpegReadSwitches BlockSwitches(bool rgbComponents, bool inkAmounts) {
    TIEJpegReadSwitches switches;
    switches.RawYCbCr = rgbComponents;
    switches.ReadMetadata = false;
    switches.InvertCMYK = inkAmounts;
    switches.ReadICC = false;
    return switches;
}

}  // namespace

bool IETIFFDecodeJpegBytes(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           bool inkAmounts, TIEBitmap& picture, bool& aborting) {
    // Stored-sample mode stays off here, so the reader converts to its usual RGB output.
    return DecodeJpeg(data, tables, BlockSwitches(rgbComponents, inkAmounts), false, picture, aborting);
}

bool IETIFFDecodeJpegBlock(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           TIEBitmap& picture, int32_t left, int32_t top, bool& aborting) {
    TIEBitmap block;
    // Ink inversion is always on for blocks, since TIFF CMYK stores ink amounts.
    const bool whole = IETIFFDecodeJpegBytes(data, tables, rgbComponents, true, block, aborting);
    if (aborting) return false;
    // Clipping keeps edge tiles inside the picture: with a picture 100 wide, left 96 and a 16-wide
    // block, only 4 pixels (12 bytes) per row are copied.
    const int width = std::min(block.GetWidth(), picture.GetWidth() - left);
    const int rows = std::min(block.GetHeight(), picture.GetHeight() - top);
    for (int r = 0; r < rows; ++r) {
        // Three bytes per pixel, matching the ie24RGB layout of both bitmaps.
        std::memcpy(picture.GetScanLine(top + r) + 3 * int64_t{left}, block.GetScanLine(r), size_t(width) * 3);
    }
    return whole;
}

bool IETIFFJpegDeliversSamples(const TTIFFVars& vars) {
    if (vars.Compression != tcJpeg) return false;
    const bool grey = vars.Photometric == tpBlackIsZero || vars.Photometric == tpWhiteIsZero;
    return (vars.Photometric == tpRgb && vars.SamplesPerPixel == kRgbWithExtraSample) ||
           (grey && vars.SamplesPerPixel == kGreyWithExtraSample);
}

bool IETIFFDecodeJpegSamples(std::span<const uint8_t> data, const TTIFFVars& vars, TIEBitmap& samples, bool& aborting) {
    // Components are taken as stored (no YCbCr conversion, no ink inversion) and in native pixel
    // format.
    const bool whole = DecodeJpeg(data, vars.JPEGTables, BlockSwitches(true, false), true, samples, aborting);
    // Worked in 64 bits: RGB plus alpha at 8 bits gives 4 * 8 = 32, which the decoded format's bit
    // count must equal.
    const int64_t storedBits = int64_t{vars.SamplesPerPixel} * vars.BitsPerSample;
    // Checked only after a successful decode, so an earlier failure is not overwritten.
    if (!aborting && IEBitCountOf(samples.GetPixelFormat()) != storedBits) aborting = true;
    return whole;
}

}  // namespace vantrel
