/*
 * Rewrites loaded parameters to describe a picture already turned upright, exchanging sides,
 * resolutions and the Exif image size when the orientation swaps them, then setting orientation 1.
 */
#include "imaging/io/ie_upright_params.h"

#include <utility>

#include "coding/exif_orientation.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {

void IERecordTurnedUpright(TIOParamsVals& params, int32_t orientation) {
    if (!IsTurnedExifOrientation(orientation)) return;
    if (ExifOrientationSwapsSides(orientation)) {
        std::swap(params.Width, params.Height);
        // Kept aside because SetDpiX overwrites DpiX before SetDpiY reads it.
        const int32_t dpiX = params.DpiX;
        params.SetDpiX(params.DpiY);
        params.SetDpiY(dpiX);
        std::swap(params.EXIFExifImageWidth, params.EXIFExifImageHeight);
    }
    params.SetEXIFOrientation(1);
}

}  // namespace vantrel
