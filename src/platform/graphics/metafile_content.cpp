/*
 * Helpers for the raster records of metafile readers and writers: they build range-checked
 * rectangles, decode a record's DIB with its source rectangle turned to top-down rows, append
 * rasters under the memory limit, and turn a source back into its stored form.
 */
#include "platform/graphics/metafile_content.h"

#include "platform/errors.h"
#include "platform/picture_limits.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/dib_decoder.h"

namespace vantrel {

TRect CheckedRect(int64_t x, int64_t y, int64_t width, int64_t height) {
    // The range is symmetric and leaves out INT32_MIN. The sums are checked as well, so the right
    // and bottom edges also fit.
    const auto fits = [](int64_t value) { return value >= -INT32_MAX && value <= INT32_MAX; };
    if (!fits(x) || !fits(y) || !fits(width) || !fits(height) || !fits(x + width) || !fits(y + height)) {
        throw EInvalidGraphic("Metafile rectangle out of range");
    }
    return Rect(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
                static_cast<int32_t>(y + height));
}

MetafileRaster DecodeRaster(const TRect& dest, const StoredSource& source, std::span<const uint8_t> info,
                            std::optional<std::span<const uint8_t>> bits) {
    ByteReader reader(info);
    const DibHeader header = ReadDibHeader(reader);
    const std::vector<RGBQUAD> colors = ReadColorTable(reader, header);
    MetafileRaster raster;
    raster.dest = dest;
    raster.bitmap = DecodeDib(header, colors, bits ? *bits : info.subspan(reader.Position()));
    // Decoded bitmaps are bottom-up; a stored bottom-up source counts y from the bottom.
    const int64_t top = header.TopDown() ? int64_t{source.y} : int64_t{header.Rows()} - source.y - source.height;
    // Example: a bottom-up bitmap of 100 rows with stored y 10 and height 20 gives a top of 70, so
    // the source covers rows 70 to 90 counted from the top.
    raster.source = CheckedRect(source.x, top, source.width, source.height);
    return raster;
}

void AppendRaster(MetafileContent& content, MetafileRaster raster) {
    content.bitmapBytes += static_cast<int64_t>(raster.bitmap->bits.size());
    // The limit is checked after each addition, so it bounds the sum of all rasters rather than
    // each raster alone.
    if (content.bitmapBytes > CurrentPictureLimits().maxBytes) throw EPictureTooLarge("Metafile bitmaps too large");
    content.rasters.push_back(std::move(raster));
}

StoredSource StoredSourceOf(const MetafileRaster& raster) {
    const TRect& s = raster.source;
    // Always measures y from the bottom, reversing DecodeRaster's flip. Example: with 100 rows and
    // a source from 70 to 90, the stored y is 10.
    return StoredSource{s.Left, raster.bitmap->Rows() - s.Bottom, s.Width(), s.Height()};
}

}  // namespace vantrel
