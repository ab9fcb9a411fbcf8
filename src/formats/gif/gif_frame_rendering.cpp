// Rendering a frame's pixels into its bitmap and transparency mask.
#include <cstring>

#include "engine/gif/dib_writer.h"
#include "engine/quantize/color_lookup.h"
#include "engine/quantize/dither_engine.h"
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_progress.h"
#include "formats/gif/gif_sub_image.h"

namespace vantrel {

namespace {

// The web-safe entry of a colour, each channel mapped as TNetscapeColorLookup maps it.
uint8_t WebSafeIndexOf(const TGIFColor& color) {
    TNetscapeColorLookup lookup;
    uint8_t r = 0, g = 0, b = 0;
    // Only the returned index is used; the mapped channels are discarded.
    return lookup.MapColor(color.Red, color.Green, color.Blue, r, g, b);
}

void SetMaskBit(std::vector<uint8_t>& maskBits, int maskRowBytes, int x, int y) {
    // Bits run most significant first: x = 10 sets bit 0x20 of byte 1 in its row.
    maskBits[static_cast<size_t>(y) * maskRowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

// Builds a black-and-white 1-bit bitmap, copying (width + 7) / 8 bytes per row from the
// word-padded bits.
std::unique_ptr<TBitmap> MaskBitmap(const std::vector<uint8_t>& maskBits, int maskRowBytes, int width, int height) {
    auto mask = std::make_unique<TBitmap>();
    mask->SetPixelFormat(pf1bit);
    const RGBQUAD blackAndWhite[2] = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    mask->SetColors(blackAndWhite);
    mask->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(mask->ScanLine(y), maskBits.data() + static_cast<size_t>(y) * maskRowBytes, static_cast<size_t>(width + 7) / 8);
    }
    return mask;
}

}  // namespace

// Renders the pixels into a new 8-bit bitmap with the frame's palette, either directly or dithered
// when the image has dithering active. A mask is built as well when one was requested and the
// frame is transparent. The request flag is cleared first, so each request yields at most one
// mask.
void TGIFSubImage::Render() {
    const bool buildMask = maskWanted_ && Transparent();
    maskWanted_ = false;
    // Mask rows are padded to whole 16-bit words: width 16 gives 2 bytes, and width 17 gives 4.
    const int maskRowBytes = (width_ + 15) / 16 * 2;
    std::vector<uint8_t> maskBits(buildMask ? static_cast<size_t>(maskRowBytes) * height_ : 0);
    auto bitmap = std::make_unique<TBitmap>();
    const TLogicalPalette palette = Palette();
    const TGIFProgress progress(Image(), "Rendering...");
    {
        TDIBWriter writer(*bitmap, pf8bit, width_, height_, &palette);
        // The bitmap is handed to the frame before drawing and taken back if rendering throws, so
        // a failed render leaves no partly built bitmap behind.
        bitmap_ = std::move(bitmap);
        try {
            if (Image() && Image()->DitherActive()) {
                RenderDithered(writer, maskBits, maskRowBytes, progress);
            } else {
                RenderDirect(writer, maskBits, maskRowBytes, progress);
            }
            writer.FlushToBitmap();
        } catch (...) {
            bitmap_.reset();
            throw;
        }
    }
    const bool anyTransparent = std::any_of(maskBits.begin(), maskBits.end(), [](uint8_t bits) { return bits != 0; });
    // A mask is made only when at least one pixel is transparent.
    if (anyTransparent) mask_ = MaskBitmap(maskBits, maskRowBytes, width_, height_);
}

void TGIFSubImage::RenderDirect(TDIBWriter& writer, std::vector<uint8_t>& maskBits, int maskRowBytes,
                                const TGIFProgress& progress) {
    // Indices are copied unchanged, and the bitmap's palette supplies their colours. Transparent
    // pixels also set their mask bit.
    const uint8_t transparent = TransparentIndex();
    for (int y = 0; y < height_; ++y) {
        if (y % kRowsPerProgress == 0) progress.Running(y, height_);
        const uint8_t* source = pixels_.data() + static_cast<size_t>(y) * width_;
        std::memcpy(writer.RowAddress(y), source, width_);
        if (maskBits.empty()) continue;
        for (int x = 0; x < width_; ++x) {
            if (source[x] == transparent) SetMaskBit(maskBits, maskRowBytes, x, y);
        }
    }
}

void TGIFSubImage::RenderDithered(TDIBWriter& writer, std::vector<uint8_t>& maskBits, int maskRowBytes,
                                  const TGIFProgress& progress) {
    const TGIFColorMap& colors = ActiveColorMap();
    // An index past the table renders as a default colour rather than reading outside the table.
    auto colorOf = [&](uint8_t index) { return index < colors.Count() ? colors.Entry(index) : TGIFColor{}; };
    const uint8_t transparent = TransparentIndex();
    // Transparent pixels are skipped below, so each row is first filled with the web-safe index of
    // the transparent entry's colour. Without a mask, the fill is index 0.
    const uint8_t fill = maskBits.empty() ? 0 : WebSafeIndexOf(colorOf(transparent));
    TNetscapeColorLookup lookup;
    TFloydSteinbergDitherer ditherer(width_, lookup);
    for (int y = 0; y < height_; ++y) {
        if (y % kRowsPerProgress == 0) progress.Running(y, height_);
        const uint8_t* source = pixels_.data() + static_cast<size_t>(y) * width_;
        uint8_t* row = writer.RowAddress(y);
        std::memset(row, fill, width_);
        for (int step = 0; step < width_; ++step) {
            // x comes from the ditherer's column, not from step, which only counts the pixels. A
            // skipped pixel moves the column on by hand because DitherPixel is not called for it.
            const int x = ditherer.Column;
            if (!maskBits.empty() && source[x] == transparent) {
                SetMaskBit(maskBits, maskRowBytes, x, y);
                ditherer.Column += ditherer.Direction;
                continue;
            }
            const TGIFColor color = colorOf(source[x]);
            uint8_t r = 0, g = 0, b = 0;
            row[x] = ditherer.DitherPixel(color.Red, color.Green, color.Blue, r, g, b, 100);
        }
        ditherer.StartNextRow();
    }
}

}  // namespace vantrel
