#pragma once
// How the parameters preview shows the look of a format it does not decode again: the colour
// reduction that format's writer would make.
#include <cstdint>

#include "imaging_view/io_previews_rules.h"

namespace vantrel {

struct TIOParamsVals;

enum TIOPreviewsReduction : uint8_t {
    iprNone,         // shown as it is
    iprGray,         // converted to grey
    iprDropPalette,  // more than 256 colours: shown as it is, without a palette
    iprPalette,      // reduced to Colors, the palette kept with the result
    iprReduce,       // reduced to Colors
};

struct TIOPreviewsSimulation {
    TIOPreviewsReduction Reduction = iprNone;
    int32_t Colors = 0;
    bool operator==(const TIOPreviewsSimulation&) const = default;
};

// The simulation of a page from the parameters its preview encoded with (WritePreviewParams).
// JPEG pages need none: their result is decoded.
TIOPreviewsSimulation PreviewSimulation(TIOPreviewsPage page, const TIOParamsVals& params);

}  // namespace vantrel
