#pragma once
#include "engine/fast_dib.h"
#include "engine/ops/qx_font.h"
#include "engine/ops/random_generator.h"

namespace vantrel {

// Draws the font record's text onto the 24-bit bitmap, placed by its anchor and offsets (or at
// random, drawn from the job's sequence). Opacities, the outline width and the shadow's offsets and blur are held to their
// ranges.
void DrawWatermark(TQxDIB& dib, const TQXFont& font, TRandomSequence& random);
// The preview form: the font's pixel height and the offsets times scale, rounded.
void DrawWatermarkScaled(TQxDIB& dib, const TQXFont& font, double scale, TRandomSequence& random);

}  // namespace vantrel
