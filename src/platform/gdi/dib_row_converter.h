#pragma once

#include "platform/gdi/dib_pixels.h"

namespace vantrel {

// Converts one row of source pixels into one row of target pixels.
using DibRowConverter = void (*)(const DibPixels& source, int sourceRow, const DibPixels& target, int targetRow);

// A converter working on bytes for the pairs where converting pixel by pixel through colours
// is a byte copy or a colour-table lookup: palette, 24-bit and plain 32-bit rows into 24-bit or
// plain 32-bit rows (whose byte 3 keeps its value). It writes the same bytes as DibPixels'
// Get and Set would. Null for every other pair.
DibRowConverter DirectRowConverter(const DibPixels& source, const DibPixels& target);

}  // namespace vantrel
