#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/dib_section.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// One bitmap record of a metafile: a part of a bitmap stretched into a rectangle.
struct MetafileRaster {
    TRect dest;    // logical units of the metafile
    TRect source;  // pixels of the bitmap, y counted from the top
    BitmapHandle bitmap;
};

// Millimetres per inch, for devices given in pixels per inch.
constexpr double kMillimetresPerInch = 25.4;

// What the metafile classes keep of a WMF or EMF file: its size, its bitmaps decoded and, for a
// loaded file, the file itself, whose records are played when the metafile is drawn.
struct MetafileContent {
    int width = 0;   // pixels
    int height = 0;
    TRect frame;     // the rectangle that maps onto the whole picture: logical units of a Windows
                     // metafile, pixels of an enhanced metafile's reference device
    std::vector<MetafileRaster> rasters;  // in the order of the file's bitmap records
    int64_t bitmapBytes = 0;  // pixel memory of all rasters
    // The loaded file; null for a metafile recorded through a metafile canvas.
    std::shared_ptr<const std::vector<uint8_t>> file;
    // Resolution of the device the records were made for, for the metric and English map modes.
    double devicePixelsPerMillimetreX = 96 / kMillimetresPerInch;
    double devicePixelsPerMillimetreY = 96 / kMillimetresPerInch;
};

// Source rectangle of a raster record as stored: x, y, width, height, with y counted from the
// bottom of a bottom-up bitmap.
struct StoredSource {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The rectangle at (x, y) of that size; EInvalidGraphic unless the edges, the width and the
// height all fit 32 bits.
TRect CheckedRect(int64_t x, int64_t y, int64_t width, int64_t height);

// Decodes the bitmap of a raster record, its header and colour table in `info` and its pixels
// in `bits`, or right after the colour table when `bits` is not given.
MetafileRaster DecodeRaster(const TRect& dest, const StoredSource& source, std::span<const uint8_t> info,
                            std::optional<std::span<const uint8_t>> bits);

// Adds a raster to the content; EPictureTooLarge when the bitmaps together pass the picture
// memory limit.
void AppendRaster(MetafileContent& content, MetafileRaster raster);

// The stored form of a raster's source rectangle.
StoredSource StoredSourceOf(const MetafileRaster& raster);

}  // namespace vantrel
