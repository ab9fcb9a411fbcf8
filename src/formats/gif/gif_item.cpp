/*
 * Sends a block's warning to its image at the GIF warning severity; a block with no image drops
 * it.
 */
#include "formats/gif/gif_item.h"

#include "formats/gif/gif_image.h"

namespace vantrel {

void TGIFItem::Warning(const std::string& message) const {
    if (image_) image_->ReportWarning(this, kGIFWarningSeverity, message);
}

}  // namespace vantrel
