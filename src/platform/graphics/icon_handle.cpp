/*
 * Builds a shared, immutable icon from a colour bitmap and a 1-bit mask, after checking that both
 * exist and have the same width and row count.
 */
#include "platform/graphics/icon_handle.h"

#include "platform/errors.h"

namespace vantrel {

IconHandle CreateIconIndirect(BitmapHandle color, BitmapHandle mask) {
    if (!color || !mask || mask->BitCount() != 1 || color->Width() != mask->Width() || color->Rows() != mask->Rows()) {
        throw EInvalidGraphic("Invalid icon bitmaps");
    }
    return std::make_shared<const IconImage>(IconImage{std::move(color), std::move(mask)});
}

}  // namespace vantrel
