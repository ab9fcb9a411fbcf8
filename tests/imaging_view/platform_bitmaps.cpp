/*
 * Makes an empty platform bitmap of the given size; 1 and 8 bits per pixel keep those formats, and
 * any other value gives 24 bits.
 */
#include "imaging_view/platform_bitmaps.h"

#include "platform/graphics/bitmap.h"

namespace vantrel::test {

std::shared_ptr<TBitmap> MakePlatformBitmap(int bitsPerPixel, int width, int height) {
    auto bitmap = std::make_shared<TBitmap>();
    bitmap->SetPixelFormat(bitsPerPixel == 1 ? pf1bit : bitsPerPixel == 8 ? pf8bit : pf24bit);
    bitmap->SetSize(width, height);
    return bitmap;
}

}  // namespace vantrel::test
