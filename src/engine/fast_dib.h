#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/color_math.h"
#include "engine/pixel_color.h"
#include "engine/text/cn_font.h"
#include "engine/text/cn_font_mask.h"
#include "platform/bitmap_info.h"
#include "platform/dib_section.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// The in-memory device-independent bitmap: 1, 4, 8, 16, 24 or 32 bits per pixel, its own
// header and colour table, and a row table with the address of every row. In its normal mode
// the pixels live in a DIB section selected into a private memory device context, so the
// platform's drawing calls paint into the same bytes.
//
// Row indices are memory rows: row 0 is the first row in memory, the bottom row of the usual
// bottom-up picture (positive Info.bmiHeader.biHeight). Pixel access does no bounds checks.
class TQxDIB {
public:
    TQxDIB();
    ~TQxDIB();
    TQxDIB(const TQxDIB&) = delete;
    TQxDIB& operator=(const TQxDIB&) = delete;

    // --- Text rendering state ---
    std::vector<TPoint> PathPoints;
    std::vector<uint8_t> PathTypes;
    int32_t PathCount = 0;
    std::unique_ptr<TCnFont> Font;
    bool TextTransparent = false;         // false: text is drawn on a box of BackColor
    PlatformColor BackColor = 0xFFFFFF;
    std::unique_ptr<TCnFontMask> TextMask;

    // --- Platform objects ---
    std::unique_ptr<DeviceContext> DC;    // none in plain-memory mode
    BrushHandle Brush;                    // made by SetBrush, selected into DC
    PenHandle Pen;                        // made by SetPen, selected into DC
    BitmapHandle Handle;                  // the DIB section; none in plain-memory mode

    // --- Layout ---
    int32_t Stride = 0;                   // bytes from one row to the next
    int32_t Rows = 0;                     // |Info.bmiHeader.biHeight|
    int32_t Gap = 0;                      // Stride minus the bytes of the row's pixels
    uint8_t* Bits = nullptr;              // first byte of the first row in memory
    BITMAPINFO Info{};                    // header and 256 colour entries (masks at 16/32 bits)
    uint8_t BlueBits = 0, GreenBits = 0, RedBits = 0;
    uint8_t BlueShr = 0, GreenShr = 0, RedShr = 0;  // 8 minus the width, 0 from 8 bits up
    uint8_t GreenShl = 0, RedShl = 0;               // bit positions of green and red
    std::vector<uint8_t*> Scanlines;      // row table: entry i is the address of memory row i

    bool UseDIBSection = true;            // allocate as a DIB section with a device context
    bool OwnsDC = false;
    bool OwnsBits = false;  // heap pixels freed with the object; also set by a failed picture load
    bool OwnsHandle = false;  // the section is released with the object

    RGBQUAD* Colors() { return Info.bmiColors; }
    const RGBQUAD* Colors() const { return Info.bmiColors; }
    int32_t Width() const { return Info.bmiHeader.biWidth; }
    int BitCount() const { return Info.bmiHeader.biBitCount; }
    // The channel mask of a 16- or 32-bit bitmap: slot 0 red, 1 green, 2 blue.
    uint32_t ChannelMask(int slot) const {
        uint32_t mask;
        std::memcpy(&mask, &Info.bmiColors[slot], sizeof mask);
        return mask;
    }

    // The row table typed for each depth.
    uint8_t* Pixels8(int32_t row) const { return Scanlines[row]; }
    uint16_t* Pixels16(int32_t row) const { return reinterpret_cast<uint16_t*>(Scanlines[row]); }
    TRGBTriple* Pixels24(int32_t row) const { return reinterpret_cast<TRGBTriple*>(Scanlines[row]); }
    uint32_t* Pixels32(int32_t row) const { return reinterpret_cast<uint32_t*>(Scanlines[row]); }

    // --- Allocation ---
    // Releases the context, section, pen, brush, row table and owned heap pixels.
    void FreeHandles();
    void SetSize(int32_t width, int32_t height, int bpp);
    // (Re)allocates. `bits` given: the caller's memory is used as is and stays the caller's.
    // Bpp 0 means the screen depth. Non-zero channel widths make a bit-field bitmap. New pixel
    // memory is zero-filled. Raises EInvalidGraphic for a depth other than 0, 1, 4, 8, 16, 24,
    // 32 or a non-positive size, and EPictureTooLarge beyond the picture limits.
    void SetSizeEx(uint8_t* bits, int32_t width, int32_t height, int bpp, int redBits,
                   int greenBits, int blueBits);
    // Allocates in the format of the block (header and 256 entries).
    void SetSizeFromInfo(const BITMAPINFO& info);
    void MakeCopy(const TQxDIB& source, bool copyBits);
    // Moves the source's pixels, handles, layout and colour table into this bitmap; the source
    // is left as a never-sized bitmap. Font, TextMask, TextTransparent and BackColor stay.
    void TakeOver(TQxDIB& source);
    // Loads a platform bitmap (a DIB section, plain, bit-field or run-length compressed).
    void LoadFromHandle(const BitmapHandle& handle);
    // Passes the 2^Bpp colour entries to the device context's section.
    void UpdateColorTable();

    // --- Pixel access ---
    uint8_t GetPixelIndex(int32_t row, int32_t col) const;  // 0 above 8 bits per pixel
    void SetPixelIndex(int32_t row, int32_t col, uint8_t index);
    void GetPixelColor(int32_t row, int32_t col, TRGBTriple& color) const;
    void SetPixelColor(int32_t row, int32_t col, PixelColor color);

    TCnFont& GetFont();
    // Adds the bitmap to the clipboard as a packed DIB (header, masks or colours, pixels).
    void CopyToClipboard() const;

    // --- Drawing (device coordinates of DC: top-down, right and bottom exclusive) ---
    // Copies the whole bitmap to dc with its top-left corner at (x, y).
    void Draw(DeviceContext& dc, int32_t x, int32_t y) const;
    void SetPen(int style, int width, PlatformColor color);
    void SetBrush(int style, int hatch, PlatformColor color);
    void FillRect(const TRect& rect);
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight);
    // Copies a rectangle given in top-down coordinates, clipped to both bitmaps.
    void CopyRectFrom(const TQxDIB& src, int32_t dstX, int32_t dstY, int32_t width,
                      int32_t height, int32_t srcX, int32_t srcY);

    // --- Blending of 24-bit pictures; (x, y) is the destination column and memory row of the
    // source's first pixel in memory ---
    // Opacity in percent, clamped to 0..100. With `transparent`, source pixels of exactly
    // transparentColor leave the destination alone.
    void BlendImage(const TQxDIB& src, int32_t x, int32_t y, int opacityPercent, bool transparent,
                    PlatformColor transparentColor);
    // Through a mask that is white over the central featherPercent of the source and fades out.
    void DrawFeathered(const TQxDIB& src, int32_t x, int32_t y, int featherPercent);
    // By the 32-bit source's alpha byte, capped by the feather mask when `feather`.
    void DrawAlphaImage(const TQxDIB& src32, int32_t x, int32_t y, bool feather,
                        int featherPercent);

private:
    // New zero-filled pixel memory for the layout in Info, as a DIB section or on the heap.
    void AllocatePixels();
    // Back to a never-sized bitmap that owns nothing.
    void ForgetPixels();

    std::vector<uint8_t> heapBits_;  // pixel memory in plain-memory mode
};

// A source rectangle placed at (x, y) on a destination, clipped to both.
struct TBlendClip {
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t SrcTop = 0;
    int32_t SrcLeft = 0;
    int32_t DstY = 0;
    int32_t DstX = 0;
};

// Clips srcRect (whose right and bottom are the source's extent) placed at (x, y) against a
// destination of dstWidth x dstRows. False when nothing overlaps.
bool ClipBlendRect(int32_t x, int32_t y, int32_t dstWidth, int32_t dstRows, const TRect& srcRect,
                   TBlendClip& clip);

// One filled rounded rectangle of a feather mask: rect grown by `inset` on every side, corner
// ellipse corner x corner, with the bitmap's pen and brush.
void DrawFeatherRing(TQxDIB& dib, const TRect& rect, int32_t inset, int32_t corner);

// The green width of a 16-bit screen: 5 or 6.
int DetectGreenBits565();

}  // namespace vantrel
