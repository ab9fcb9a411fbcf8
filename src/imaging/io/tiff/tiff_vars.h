#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/io/tiff/tiff_directory_reader.h"

namespace vantrel {

// More samples per pixel than any colour model with its extra samples needs.
constexpr int32_t kTIFFMaxSamplesPerPixel = 32;

// What one image directory of a TIFF file says about its picture, with the defaults that stand
// for missing tags.
struct TTIFFVars {
    int32_t ImageWidth = 0;
    int32_t ImageLength = 0;
    int32_t SamplesPerPixel = 1;
    int32_t BitsPerSample = 1;
    int32_t RowsPerStrip = 0;  // 1 to ImageLength once read
    int32_t TileWidth = -1;
    int32_t TileLength = -1;
    uint16_t Photometric = 2;
    uint16_t PlanarConfig = 1;
    uint16_t Orientation = 1;
    uint16_t Compression = 1;
    std::vector<int32_t> StripOffsets;
    std::vector<int32_t> StripByteCounts;
    std::vector<int32_t> TileOffsets;
    std::vector<int32_t> TileByteCounts;
    int32_t ResolutionUnit = 2;
    double XResolution = 0;
    double YResolution = 0;
    int32_t Predictor = 1;
    std::vector<uint8_t> JPEGTables;
    int32_t T4Options = 0;
    int32_t FillOrder = 1;
    double XPosition = 0;
    double YPosition = 0;
    std::string DocumentName;
    std::string ImageDescription;
    std::string PageName;
    std::string Software;
    std::string Artist;
    int32_t PageNumber = 0;
    int32_t PageCount = 0;
    bool HasPageNumber = false;
    int32_t JPEGProc = 0;
    int32_t JPEGInterchangeFormat = 0;
    int32_t JPEGInterchangeFormatLength = 0;
    int32_t ExtraSamples = 0;
    bool IntelOrder = true;

    bool IsTiled() const { return TileWidth > 0 || TileLength > 0; }
};

// Reads the image tags of the directory. False when the samples declare differing bit counts.
bool IETIFFReadVars(const TTIFFDirectory& directory, TTIFFVars& vars);

}  // namespace vantrel
