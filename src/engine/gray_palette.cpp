/*
 * Builds the 256-entry grey palette and keeps one shared copy. C++ initializes the function-local
 * static once, on the first call.
 */
#include "engine/gray_palette.h"

namespace vantrel {

TLogicalPalette CreateGrayPalette() {
    TLogicalPalette palette;
    palette.Entries.resize(TLogicalPalette::kMaxEntries);
    for (int i = 0; i < TLogicalPalette::kMaxEntries; ++i) {
        const auto grey = static_cast<uint8_t>(i);
        // All three channels get the same value, so the field order of PALETTEENTRY does not
        // matter here.
        palette.Entries[i] = PALETTEENTRY{grey, grey, grey, 0};
    }
    return palette;
}

const TLogicalPalette& GrayPalette() {
    static const TLogicalPalette palette = CreateGrayPalette();
    return palette;
}

}  // namespace vantrel
