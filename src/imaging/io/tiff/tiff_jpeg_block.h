#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

class TIEBitmap;
struct TTIFFVars;

// Decodes a JPEG stream held in memory (with a tables-only stream when tables is not empty)
// into an ie24RGB picture, with parameters of its own so that the caller's stay as they are.
// rgbComponents: three components are R, G, B rather than YCbCr; inkAmounts: CMYK samples
// store ink, as TIFF keeps them. Sets aborting when the data cannot be decoded whole; corrupt
// data the decoder fills in is noted as a read cut short. Answers whether nothing was filled in.
bool IETIFFDecodeJpegBytes(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           bool inkAmounts, TIEBitmap& picture, bool& aborting);

// Decodes one JPEG-compressed strip or tile (with the file's JPEG tables, when it has them) and
// copies it into the ie24RGB picture with its top-left pixel at (left, top), clipped to the
// picture. The strip is read with parameters of its own, so the caller's stay as they are.
// rgbComponents: the data's three components are R, G, B (photometric RGB), not YCbCr.
// Sets aborting when the data cannot be decoded whole. Answers whether the decoder had nothing
// to fill in.
bool IETIFFDecodeJpegBlock(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           TIEBitmap& picture, int32_t left, int32_t top, bool& aborting);

// True for JPEG data whose components are the file's samples as stored (RGB or grey with an
// extra sample such as alpha): they are decoded unconverted and go through the row conversion
// like uncompressed samples.
bool IETIFFJpegDeliversSamples(const TTIFFVars& vars);

// Decodes one such strip or tile (with the file's JPEG tables) into samples: a picture whose
// rows hold the components as stored, a byte each (ieCMYK for four, ie16g for two). Sets
// aborting when the data cannot be decoded whole or its components are not the file's samples
// of 8 bits. Answers whether the decoder had nothing to fill in.
bool IETIFFDecodeJpegSamples(std::span<const uint8_t> data, const TTIFFVars& vars, TIEBitmap& samples, bool& aborting);

}  // namespace vantrel
