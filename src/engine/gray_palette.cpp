#include "engine/gray_palette.h"

namespace vantrel {

LOGPALETTE CreateGrayPalette() {
    LOGPALETTE palette;
    for (int i = 0; i < 256; ++i) {
        const auto grey = static_cast<uint8_t>(i);
        palette.palPalEntry[i] = PALETTEENTRY{grey, grey, grey, 0};
    }
    return palette;
}

const LOGPALETTE& GrayPalette() {
    static const LOGPALETTE palette = CreateGrayPalette();
    return palette;
}

}  // namespace vantrel
