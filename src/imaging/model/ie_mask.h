#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/bitmap_info.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

class TBitmap;
class TCanvas;
class TIEBitmap;

// The X of the point that separates polygons in the point list of TIEMask::AddPolygons.
constexpr int32_t kPolygonSeparator = 0xFFFFF;

// A selection mask: a 1-bit or 8-bit plane in which non-zero means selected (8-bit: with that
// weight, 255 fully), with the bounding box of the selected pixels and a flag telling that every
// pixel is fully selected. Rows are bottom-up and 32-bit aligned; 1-bit rows hold the most
// significant bit first.
//
// The box is kept up to date by SetPixel, AddPolygons and Translate, exactly only by
// SyncBoundingBox: clearing pixels never shrinks it.
class TIEMask {
public:
    static constexpr int32_t kEmptyBox = INT32_MAX;

    TIEMask();
    ~TIEMask();
    TIEMask(const TIEMask&) = delete;
    TIEMask& operator=(const TIEMask&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    int RowLen() const { return rowLen_; }
    const uint8_t* Bits() const { return bits_.data(); }

    void FreeBits();
    // A zeroed plane with an empty box and Full false. bitsPerPixel must be 1 or 8
    // (EInvalidArgument); a plane beyond the picture limits raises EPictureTooLarge. Both leave
    // the mask as it was.
    void AllocateBits(int width, int height, int bitsPerPixel);
    // A new plane of the new size keeping the top-left content; the box is clipped.
    void Resize(int width, int height);
    // Row `row` counted from the top; not checked.
    uint8_t* GetScanLine(int row) { return bits_.data() + static_cast<size_t>(height_ - 1 - row) * rowLen_; }

    // 0 outside the plane; 1-bit: 0 or 1; 8-bit: the weight.
    int GetPixel(int x, int y) const;
    bool IsPointInside(int x, int y) const { return GetPixel(x, y) != 0; }
    // Ignored outside the plane; a non-zero value grows the box.
    void SetPixel(int x, int y, int value);
    // Every byte := value (a 1-bit plane takes its bit pattern); the box is not changed.
    void Fill(uint8_t value);
    // Fill(0) and an empty box.
    void Empty();
    bool IsEmpty() const { return X1 == kEmptyBox; }
    void SyncBoundingBox();
    void SyncFull();

    // Fills the polygons of the point list, separated by points whose X is kPolygonSeparator,
    // even-odd with exclusive right and bottom edges: 8-bit planes take value, 1-bit ones set
    // their bits. Then SyncFull.
    void AddPolygons(int value, std::span<const TPoint> points);
    // Moves the selected region. Without cut the move is reduced so that the box stays inside
    // (the reduced move is answered); with cut the part leaving the plane is lost.
    void Translate(int& dx, int& dy, bool cut);
    // Copies the selected pixels of source into dest (same formats only; 8-bit weights blend).
    // A relative picture holds only the box, with its corner at (0, 0). Pixels outside either
    // picture are skipped.
    void CopyMaskedPixels(TIEBitmap& dest, TIEBitmap& source, bool destRelative, bool sourceRelative, bool copyAlpha);
    void CopyMaskedAlpha(TIEBitmap& dest, TIEBitmap& source, bool destRelative, bool sourceRelative);

    // Stretches the source rectangle of a 1-bit plane onto the canvas, inverting the pixels of
    // the selected area.
    void DrawInverted(TCanvas& canvas, int xDst, int yDst, int dstWidth, int dstHeight, int xSrc, int ySrc,
                      int srcWidth, int srcHeight);
    // Paints the border of the selection with dashes of color1 and color2 that move with phase.
    void DrawOutline(TCanvas& canvas, int xDst, int yDst, int dstWidth, int dstHeight, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, int phase, PlatformColor color1, PlatformColor color2);
    // Shades half of the unselected pixels of a 24-bit bitmap grey (a checkerboard).
    void DrawOutlineToTBitmap(TBitmap& bitmap, int xDst, int yDst, int dstWidth, int dstHeight, int xSrc, int ySrc,
                              int srcWidth, int srcHeight);

    // Bounding box of the selected pixels, inclusive; X1 = kEmptyBox when empty.
    int32_t X1 = kEmptyBox;
    int32_t Y1 = kEmptyBox;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    // Every pixel is fully selected.
    bool Full = false;

private:
    void AddPolygon(int value, std::span<const TPoint> points);
    void FillSpan(int y, int x1, int x2, int value);
    // Applies the Full rule for a write of value while Full holds.
    void KeepFull(int value);
    void ClampBox();
    void ResetBox();
    // Sizes the outline cache to dstWidth x dstHeight and fills it with the scaled region.
    void PrepareOutlineCache(int dstWidth, int dstHeight, int xSrc, int ySrc, int srcWidth, int srcHeight);
    bool CacheSelected(int column, int row) const;

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    int rowLen_ = 0;
    std::vector<uint8_t> bits_;
    BITMAPINFO drawHeader_{};
    std::vector<uint8_t> outlineCache_;
    int outlineCacheWidth_ = 0;
    int outlineCacheHeight_ = 0;
    int outlineCacheRowLen_ = 0;
};

// Scales the box region (x1, y1)-(x2, y2) of the source rectangle of a mask plane by nearest
// neighbour with 14-bit steps into dest, a cleared plane of dstWidth x dstHeight of the same
// depth (rows bottom-up, 32-bit aligned). Mask pixels outside the plane read as unselected.
void IEScaleMaskRegion(int bitsPerPixel, uint8_t* dest, int dstWidth, int dstHeight, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const uint8_t* maskBits, int maskWidth, int maskHeight, int x1, int y1, int x2,
                       int y2);

}  // namespace vantrel
