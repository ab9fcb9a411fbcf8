/*
 * The icon picture loads through ReadIco and cannot save. Draw scales the icon by nearest
 * neighbour straight into the pixels of the canvas's bitmap section, clipped to the section. A
 * 32-bit image with any nonzero alpha is blended by that alpha. Otherwise each pixel follows the
 * mask: a 0 bit copies the colour, and a set bit XORs any nonzero colour into the target. Clone
 * gives the copy the same handle.
 */
#include "platform/graphics/icon.h"

#include <algorithm>

#include "platform/gdi/dib_pixels.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/ico_file.h"

namespace vantrel {

namespace {

// If every alpha is 0, the image is treated as having no alpha, and the mask decides what shows.
bool HasAlpha(const DibPixels& color) {
    if (color.BitCount() != 32) return false;
    for (int y = 0; y < color.Rows(); ++y) {
        for (int x = 0; x < color.Width(); ++x) {
            if (color.Alpha(x, y) != 0) return true;
        }
    }
    return false;
}

uint8_t Blend(uint8_t source, uint8_t target, uint8_t alpha) {
    // Adding 127 rounds to the nearest value: a source of 255 at alpha 128 over a target of 0
    // gives (32640 + 127) / 255 = 128.
    return static_cast<uint8_t>((source * alpha + target * (255 - alpha) + 127) / 255);
}

PlatformColor BlendColor(PlatformColor source, PlatformColor target, uint8_t alpha) {
    return RGB(Blend(GetRValue(source), GetRValue(target), alpha), Blend(GetGValue(source), GetGValue(target), alpha),
               Blend(GetBValue(source), GetBValue(target), alpha));
}

}  // namespace

void TIcon::LoadFromStream(TStream& stream) { handle_ = ReadIco(stream); }

void TIcon::SaveToStream(TStream&) const { throw EInvalidGraphicOperation("Icons cannot be saved by the icon class"); }

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const {
    const BitmapHandle& targetSection = canvas.Handle().Bitmap();
    // Nothing is drawn when there is no icon, the canvas has no bitmap section, or the rectangle
    // is empty.
    if (!handle_ || !targetSection || rect.Width() <= 0 || rect.Height() <= 0) return;
    const auto target = DibPixels::Of(*targetSection);
    const auto color = DibPixels::Of(*handle_->color);
    const auto mask = DibPixels::Of(*handle_->mask);
    if (!target || !color || !mask) return;
    const bool alpha = HasAlpha(*color);
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, target->Rows());
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, target->Width());
    for (int y = top; y < bottom; ++y) {
        // The offset is scaled to icon rows: with a rectangle 64 high and a 32-row icon, offset 10
        // reads row 5.
        const int sourceY = static_cast<int>(int64_t{y - rect.Top} * Height() / rect.Height());
        for (int x = left; x < right; ++x) {
            const int sourceX = static_cast<int>(int64_t{x - rect.Left} * Width() / rect.Width());
            const PlatformColor pixel = color->Get(sourceX, sourceY);
            if (alpha) {
                target->Set(x, y, BlendColor(pixel, target->Get(x, y), color->Alpha(sourceX, sourceY)));
            } else if (mask->Get(sourceX, sourceY) == 0) {
                target->Set(x, y, pixel);
            } else if (pixel != 0) {
                target->Set(x, y, target->Get(x, y) ^ pixel);
            }
        }
    }
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
    auto copy = std::make_unique<TIcon>();
    copy->SetHandle(handle_);
    return copy;
}

}  // namespace vantrel
