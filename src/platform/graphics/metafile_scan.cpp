/*
 * Builds the players for a metafile's two passes and judges the drawing pass. The scanning player
 * has no target, so drawing records are only counted, and each bitmap record it meets is decoded
 * into the content. The drawing player then hands those rasters back, one per bitmap record, in
 * the order they were decoded.
 */
#include "platform/graphics/metafile_scan.h"

#include <memory>
#include <string>

#include "platform/errors.h"

namespace vantrel {

MetafilePlayer ScanningPlayer(MetafileContent& content) {
    const MetafileMapping unused(DevicePlacement{}, 1, 1);
    return MetafilePlayer(nullptr, unused, [&content](const BitmapRecord& record) {
        AppendRaster(content, DecodeRaster(record.dest, record.source, record.info, record.bits));
        return &content.rasters.back();
    });
}

MetafilePlayer DrawingPlayer(const MetafileContent& content, DeviceContext& target, const MetafileMapping& mapping) {
    // Shared so that every copy of the raster source advances one counter; past the last raster
    // the answer is null and the record is left out.
    auto next = std::make_shared<size_t>(0);
    return MetafilePlayer(&target, mapping, [&content, next](const BitmapRecord&) -> const MetafileRaster* {
        return *next < content.rasters.size() ? &content.rasters[(*next)++] : nullptr;
    });
}

void RequireDrawing(const MetafilePlayCounts& counts, bool pictureChanged) {
    const std::string skipped = "; records skipped: " + std::to_string(counts.skipped);
    if (counts.drawn == 0 && counts.skipped == 0) throw EInvalidGraphic("The metafile holds no drawing");
    if (counts.drawn == 0) throw EInvalidGraphic("The metafile holds no record that can be drawn" + skipped);
    if (counts.skipped > 0 && !pictureChanged) {
        throw EInvalidGraphic("Nothing of the metafile could be drawn" + skipped);
    }
}

}  // namespace vantrel
