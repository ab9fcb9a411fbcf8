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
    auto next = std::make_shared<size_t>(0);
    return MetafilePlayer(&target, mapping, [&content, next](const BitmapRecord&) -> const MetafileRaster* {
        return *next < content.rasters.size() ? &content.rasters[(*next)++] : nullptr;
    });
}

void RequireDrawingRecords(const MetafilePlayer& scan) {
    const MetafilePlayCounts counts = scan.Counts();
    if (counts.drawn > 0) return;
    if (counts.skipped > 0) {
        throw EInvalidGraphic("The metafile holds no record that can be drawn (" + std::to_string(counts.skipped) +
                              " records of kinds not supported)");
    }
    throw EInvalidGraphic("The metafile holds no drawing");
}

}  // namespace vantrel
