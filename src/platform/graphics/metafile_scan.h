#pragma once
#include "platform/graphics/metafile_player.h"

namespace vantrel {

// The two passes over a metafile's records. Loading scans them: bitmaps are decoded into the
// content. Drawing plays them, taking the decoded bitmaps in the same order.
MetafilePlayer ScanningPlayer(MetafileContent& content);
MetafilePlayer DrawingPlayer(const MetafileContent& content, DeviceContext& target, const MetafileMapping& mapping);

// After drawing: EInvalidGraphic when the file held no record that draws anything, or when
// records were skipped and the picture was left unchanged.
void RequireDrawing(const MetafilePlayCounts& counts, bool pictureChanged);

}  // namespace vantrel
