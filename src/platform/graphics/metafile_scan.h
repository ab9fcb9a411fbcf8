#pragma once
#include "platform/graphics/metafile_player.h"

namespace vantrel {

// The two passes over a metafile's records. Loading scans them: bitmaps are decoded into the
// content and the drawing records counted. Drawing plays them, taking the decoded bitmaps in
// the same order.
MetafilePlayer ScanningPlayer(MetafileContent& content);
MetafilePlayer DrawingPlayer(const MetafileContent& content, DeviceContext& target, const MetafileMapping& mapping);

// After a scan: EInvalidGraphic when the file holds no record that draws anything.
void RequireDrawingRecords(const MetafilePlayer& scan);

}  // namespace vantrel
