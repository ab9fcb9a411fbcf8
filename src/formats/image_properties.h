#pragma once
#include <cstdint>
#include <vector>

#include "formats/color_manager.h"

namespace vantrel {

// Flags of TImageProperties.
using TImageFlags = uint8_t;
inline constexpr TImageFlags ifTiled = 1;
inline constexpr TImageFlags ifBigEndian = 2;
inline constexpr TImageFlags ifMinIsWhite = 4;
inline constexpr TImageFlags ifReversedBits = 8;   // TIFF FillOrder 2
inline constexpr TImageFlags ifGammaApplied = 16;  // the loader switched gamma correction on

// The compression a file names, over all the readers' formats.
enum TCompressionKind : uint8_t {
    ckUnknown,
    ckNone,
    ckRLE,
    ckPackBits,
    ckLZW,
    ckFax3,
    ckHuffmanRLE,
    ckFax4,
    ckHuffmanRLEW,
    ckLZ77,
    ckJPEG,
    ckOldJPEG,
    ckThunderscan,
    ckNeXT,
    ckIT8CTPad,
    ckIT8LW,
    ckIT8MP,
    ckIT8BL,
    ckPixarFilm,
    ckPixarLog,
    ckDCS,
    ckJBIG,
    ckPhotoCDHuffman,
};

// What a reader found in the header of the file it loads; the TIFF JPEG decoder reads it too.
struct TImageProperties {
    uint32_t Version = 0;  // TIFF 42, GIF 87 or 89, PSP major version
    TImageFlags Flags = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    TSchemeCode Scheme = schNone;
    uint8_t BitsPerSample = 0;
    uint8_t SamplesPerPixel = 0;
    uint8_t BitsPerPixel = 0;
    TCompressionKind Compression = ckUnknown;
    float FileGamma = 1.0f;  // 1.0 when the file stores none
    float XResolution = 0;   // dots per inch, 0 when none
    float YResolution = 0;
    bool Interlaced = false;
    bool HasAlpha = false;
    uint32_t FirstIFD = 0;
    uint32_t PlanarConfiguration = 0;
    uint32_t CurrentRow = 0;  // TIFF: the next image row to be filled
    uint32_t TileWidth = 0;
    uint32_t TileLength = 0;
    uint32_t BytesPerLine = 0;  // TIFF: bytes of one decoded row
    std::vector<uint32_t> RowsPerStrip;
    std::vector<uint8_t> YCbCrSubsampling;  // horizontal, vertical
    std::vector<uint8_t> JPEGTables;
    uint32_t JPEGColorMode = 0;
    uint32_t JPEGTablesMode = 0;
    uint32_t CurrentStrip = 0;
    uint32_t StripCount = 0;
    uint32_t Predictor = 0;
    bool Overview = false;        // Photo-CD overview pack
    uint8_t Rotation = 0;         // Photo-CD rotation code 0 to 3
    uint16_t ImageCount = 0;      // Photo-CD
    bool LocalColorTable = false; // GIF: the first image has its own colour table
    bool BottomUp = false;        // RLA: rows stored bottom row first
    uint8_t Channels = 0;         // PSD channel count
    uint8_t FilterMethod = 0;     // PNG filter method
};

}  // namespace vantrel
