/*
 * Fills a TTIFFVars from one TIFF directory, tag by tag, using the default value each field takes
 * when its tag is absent. Plain integers, 16-bit codes, arrays, rationals, strings, and raw bytes
 * each go through their own directory reader. The result reports only whether all samples share
 * one bit count, and every other field is read even when it does not.
 */
#include "imaging/io/tiff/tiff_vars.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr uint16_t kTagImageWidth = 256;
constexpr uint16_t kTagImageLength = 257;
constexpr uint16_t kTagCompression = 259;
constexpr uint16_t kTagPhotometric = 262;
constexpr uint16_t kTagFillOrder = 266;
constexpr uint16_t kTagDocumentName = 269;
constexpr uint16_t kTagImageDescription = 270;
constexpr uint16_t kTagStripOffsets = 273;
constexpr uint16_t kTagOrientation = 274;
constexpr uint16_t kTagSamplesPerPixel = 277;
constexpr uint16_t kTagRowsPerStrip = 278;
constexpr uint16_t kTagStripByteCounts = 279;
constexpr uint16_t kTagXResolution = 282;
constexpr uint16_t kTagYResolution = 283;
constexpr uint16_t kTagPlanarConfig = 284;
constexpr uint16_t kTagPageName = 285;
constexpr uint16_t kTagXPosition = 286;
constexpr uint16_t kTagYPosition = 287;
constexpr uint16_t kTagT4Options = 292;
constexpr uint16_t kTagResolutionUnit = 296;
constexpr uint16_t kTagPageNumber = 297;
constexpr uint16_t kTagSoftware = 305;
constexpr uint16_t kTagArtist = 315;
constexpr uint16_t kTagPredictor = 317;
constexpr uint16_t kTagTileWidth = 322;
constexpr uint16_t kTagTileLength = 323;
constexpr uint16_t kTagTileOffsets = 324;
constexpr uint16_t kTagTileByteCounts = 325;
constexpr uint16_t kTagExtraSamples = 338;
constexpr uint16_t kTagJPEGTables = 347;
constexpr uint16_t kTagJPEGProc = 512;
constexpr uint16_t kTagJPEGInterchangeFormat = 513;
constexpr uint16_t kTagJPEGInterchangeFormatLength = 514;

// Narrows an integer tag to 16 bits by plain cast, so 65537 would become 1.
uint16_t Short(const TTIFFDirectory& directory, uint16_t tag, int32_t fallback) {
    return static_cast<uint16_t>(IETIFFGetInteger(directory, tag, fallback));
}

}  // namespace

bool IETIFFReadVars(const TTIFFDirectory& directory, TTIFFVars& vars) {
    vars.IntelOrder = directory.IntelOrder;
    vars.ImageWidth = IETIFFGetInteger(directory, kTagImageWidth, 0);
    vars.ImageLength = IETIFFGetInteger(directory, kTagImageLength, 0);
    vars.SamplesPerPixel = IETIFFGetInteger(directory, kTagSamplesPerPixel, 1);
    const bool sameBits = IETIFFReadBitsPerSample(directory, vars.BitsPerSample);
    // 0 and 2^32 - 1 (read as -1) both mean one strip for the whole picture.
    const int32_t rowsPerStrip = IETIFFGetInteger(directory, kTagRowsPerStrip, vars.ImageLength);
    // A stated value above the picture height is clamped to the height: ImageLength 100 with
    // RowsPerStrip 300 gives 100, and a missing tag also gives 100.
    vars.RowsPerStrip = rowsPerStrip <= 0 ? vars.ImageLength : std::min(rowsPerStrip, vars.ImageLength);
    // -1 marks an absent tag, so IsTiled stays false unless a tile dimension is given.
    vars.TileWidth = IETIFFGetInteger(directory, kTagTileWidth, -1);
    vars.TileLength = IETIFFGetInteger(directory, kTagTileLength, -1);
    vars.Photometric = Short(directory, kTagPhotometric, 2);
    vars.PlanarConfig = Short(directory, kTagPlanarConfig, 1);
    vars.Orientation = Short(directory, kTagOrientation, 1);
    vars.Compression = Short(directory, kTagCompression, 1);
    vars.StripOffsets = IETIFFGetIntegerArray(directory, kTagStripOffsets);
    vars.StripByteCounts = IETIFFGetIntegerArray(directory, kTagStripByteCounts);
    vars.TileOffsets = IETIFFGetIntegerArray(directory, kTagTileOffsets);
    vars.TileByteCounts = IETIFFGetIntegerArray(directory, kTagTileByteCounts);
    vars.ResolutionUnit = IETIFFGetInteger(directory, kTagResolutionUnit, 2);
    vars.XResolution = IETIFFGetRational(directory, kTagXResolution);
    vars.YResolution = IETIFFGetRational(directory, kTagYResolution);
    vars.Predictor = IETIFFGetInteger(directory, kTagPredictor, 1);
    vars.JPEGTables = IETIFFGetRawData(directory, kTagJPEGTables);
    vars.T4Options = IETIFFGetInteger(directory, kTagT4Options, 0);
    vars.FillOrder = IETIFFGetInteger(directory, kTagFillOrder, 1);
    vars.XPosition = IETIFFGetRational(directory, kTagXPosition);
    vars.YPosition = IETIFFGetRational(directory, kTagYPosition);
    vars.DocumentName = IETIFFGetString(directory, kTagDocumentName);
    vars.ImageDescription = IETIFFGetString(directory, kTagImageDescription);
    vars.PageName = IETIFFGetString(directory, kTagPageName);
    vars.Software = IETIFFGetString(directory, kTagSoftware);
    vars.Artist = IETIFFGetString(directory, kTagArtist);
    // PageNumber holds two items, the page index first and the page count second; HasPageNumber
    // tells a stored 0 apart from a missing tag.
    vars.HasPageNumber = IETIFFFindTag(directory, kTagPageNumber) >= 0;
    vars.PageNumber = IETIFFGetIntegerItem(directory, kTagPageNumber, 0);
    vars.PageCount = IETIFFGetIntegerItem(directory, kTagPageNumber, 1);
    vars.JPEGProc = IETIFFGetInteger(directory, kTagJPEGProc, 0);
    vars.JPEGInterchangeFormat = IETIFFGetInteger(directory, kTagJPEGInterchangeFormat, 0);
    vars.JPEGInterchangeFormatLength = IETIFFGetInteger(directory, kTagJPEGInterchangeFormatLength, 0);
    // Only the first extra sample's meaning is kept.
    vars.ExtraSamples = IETIFFGetIntegerItem(directory, kTagExtraSamples, 0);
    // A false result does not stop the other tags from being read; vars is complete either way.
    return sameBits;
}

}  // namespace vantrel
