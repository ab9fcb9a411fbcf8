/*
 * Turns a decoded picture upright according to its Exif orientation, and for JPEG reads makes the
 * recorded parameters match. TurnUpright copies the pixels into a fresh 24-bit bitmap, with sides
 * swapped for the rotating orientations, through CopyUpright over row pointer tables, then hands
 * that image to the original bitmap.
 */
#include "conversion/codecs/upright_picture.h"

#include <utility>
#include <vector>

#include "coding/exif_orientation.h"
#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

void TurnUpright(TBitmap& bitmap, int32_t orientation) {
    if (!IsTurnedExifOrientation(orientation) || bitmap.Empty() || bitmap.PixelFormat() != pf24bit) return;
    const bool swaps = ExifOrientationSwapsSides(orientation);
    TBitmap upright;
    upright.SetPixelFormat(pf24bit);
    upright.SetSize(swaps ? bitmap.Height() : bitmap.Width(), swaps ? bitmap.Width() : bitmap.Height());
    std::vector<const uint8_t*> storedRows(static_cast<size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) storedRows[static_cast<size_t>(y)] = bitmap.ScanLine(y);
    std::vector<uint8_t*> uprightRows(static_cast<size_t>(upright.Height()));
    for (int y = 0; y < upright.Height(); ++y) uprightRows[static_cast<size_t>(y)] = upright.ScanLine(y);
    // CopyUpright works on per-row pointers of both bitmaps, 3 bytes a pixel.
    CopyUpright(orientation, bitmap.Width(), bitmap.Height(), 3, storedRows, uprightRows);
    bitmap.SetHandle(upright.Handle());
}

void TurnJpegUpright(TBitmap& bitmap, int32_t orientation, TIParams* params) {
    if (!IsTurnedExifOrientation(orientation)) return;
    TurnUpright(bitmap, orientation);
    if (params == nullptr) return;
    // When sides swap, width, height and both resolutions trade places; the orientation becomes 1
    // either way.
    if (ExifOrientationSwapsSides(orientation)) {
        std::swap(params->Width, params->Height);
        std::swap(params->DpiX, params->DpiY);
    }
    params->ExifOrientation = 1;
}

}  // namespace vantrel
