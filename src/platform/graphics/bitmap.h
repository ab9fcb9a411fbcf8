#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/dib_section.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"

namespace vantrel {

// Pixel formats in the class library's order (pf8bit is 3, pf24bit 6). pf15bit is plain
// 16-bit 5-5-5, pf16bit 16-bit 5-6-5 bit fields; pfDevice is the screen depth (24 bits);
// pfCustom is any other layout.
enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// The platform bitmap: a DIB section held by handle, with its size, pixel format, colour
// table, top-down scan lines and a canvas drawing into the same pixels. A bitmap without
// width or height holds no section. BMP files load and save through LoadFromStream and
// SaveToStream.
class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Resizing keeps the pixels of the common top-left part; new pixels are zero. A size
    // beyond the picture limits raises EPictureTooLarge and leaves the bitmap as it was.
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const;
    // Converts the pixels: to a depth with a colour table the colours map to their nearest
    // entry of the present table when it fits, else of a fixed palette (black and white, the
    // 16 standard colours, a 256-colour cube with greys).
    void SetPixelFormat(TPixelFormat format);

    // Row y counted from the top; EInvalidGraphicOperation outside the picture.
    uint8_t* ScanLine(int y);
    const uint8_t* ScanLine(int y) const;

    // The colour table of a bitmap at 8 bits per pixel or fewer; empty at other depths. A new
    // bitmap at such a depth starts with the fixed palette of SetPixelFormat.
    std::span<const RGBQUAD> Colors() const;
    // Replaces the colour table (at most 2^bits entries are used); no effect at other depths.
    // Set on an empty bitmap, the table is kept for its first allocation.
    void SetColors(std::span<const RGBQUAD> colors);

    // The DIB section; none while the bitmap is empty. Setting a handle takes over the section
    // (shared with whoever handed it over) with its size and format.
    const BitmapHandle& Handle() const { return handle_; }
    void SetHandle(BitmapHandle handle);

    TCanvas& Canvas();

    // The colour that masks and transparent drawing leave out: the one set, else the colour
    // of the bottom-left pixel.
    PlatformColor TransparentColor() const;
    void SetTransparentColor(PlatformColor color) { transparentColor_ = color; }
    // Whether the bitmap is to be drawn and saved with its transparent colour left out.
    bool Transparent() const override { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    // A 1-bit mask of the bitmap's size: 1 (white) where a pixel has the transparent colour.
    BitmapHandle MaskHandle() const;

    // Copies another bitmap's pixels, format and colours.
    void Assign(const TBitmap& source);

    void LoadFromStream(TStream& stream) override;
    // Raises EInvalidGraphicOperation for an empty bitmap.
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    void Replace(BitmapHandle handle);
    // Header and colour table for the first allocation of an empty bitmap.
    BITMAPINFO NewFormatInfo(int width, int height) const;
    uint8_t* Row(int y) const;

    BitmapHandle handle_;
    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = pf24bit;  // kept while empty, for the next allocation
    std::vector<RGBQUAD> pendingColors_;  // colour table set while empty
    std::optional<PlatformColor> transparentColor_;
    bool transparent_ = false;
    std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vantrel
