#pragma once
#include <cstdint>

#include "conversion/iparams.h"
#include "coding/lzw_hooks.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// TIFF compression values.
constexpr uint16_t kTiffNone = 1;
constexpr uint16_t kTiffModifiedHuffman = 2;
constexpr uint16_t kTiffGroup3 = 3;
constexpr uint16_t kTiffGroup4 = 4;
constexpr uint16_t kTiffLzw = 5;
constexpr uint16_t kTiffPackBits = 32773;

// How the strip of one picture is written.
struct TTiffWriteSettings {
    uint16_t Photometric = 2;  // 0 and 1 bilevel, 2 RGB, 5 CMYK
    uint16_t Compression = kTiffNone;
    bool TwoDimensional = false;  // Group 3 only
    bool Predictor = false;       // horizontal differencing, 24-bit RGB only
    TTiffLzwEncoder LzwEncoder = nullptr;
};

// Writes one picture as a little-endian TIFF at the stream's position and answers 1; with
// append the stream holds a TIFF file (from its position) and the picture is inserted as page
// TiffImageIndex (at the end when there are fewer pages); the answer is the new page count.
// Answers 0, the file unchanged, for a file that is not little-endian TIFF or whose directory
// chain is damaged; 0 also when the stream took fewer bytes than written.
int32_t WriteTiffStream(TStream& stream, bool append, const TBitmap& bitmap, const TIParams& params);

// Writes the strip of a 1-bit or 24-bit bitmap; false when a write fell short.
bool WriteTiffImageData(TStream& stream, const TBitmap& bitmap, const TTiffWriteSettings& settings);

// Cyan, magenta, yellow and black of a pixel given as blue, green, red bytes.
void BgrToTiffCmyk(const uint8_t* bgr, uint8_t* cmyk);

}  // namespace vantrel
