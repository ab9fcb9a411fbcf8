#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/model/ie_base_bitmap.h"
#include "imaging/model/ie_file_buffer.h"
#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TBitmap;
class TCanvas;
class TIEDibbitmap;
class TIEMask;
struct TIERenderOptions;
struct TIERenderRects;
enum TResampleFilter : uint8_t;

// The imaging library's picture: one raster in one of the ten pixel formats, kept in a memory
// block, in a temporary file (one row in memory at a time) or in a platform TBitmap, with an
// optional ie8g alpha channel (255 opaque) of the same size.
//
// Rows are 32-bit aligned and reached only through GetScanLine. With Location ieFile the
// address answered is valid until the next GetScanLine call; a row written through it reaches
// the file when it is unmapped, when Access has the write bit. Every allocation checks the
// picture limits first: too large raises EPictureTooLarge and leaves the bitmap as it was.
class TIEBitmap : public TIEBaseBitmap {
public:
    // An empty picture: ieNull, Location ieFile, MemoryThreshold from the free memory.
    TIEBitmap();
    // An empty picture, then Allocate(width, height, format).
    TIEBitmap(int width, int height, TIEPixelFormat format);
    // An alpha channel: ie8g, all 255 and Full; ieTBitmap becomes ieMemory.
    static std::unique_ptr<TIEBitmap> CreateAsAlphaChannel(int width, int height, TIELocation location);
    ~TIEBitmap() override;
    TIEBitmap(const TIEBitmap&) = delete;
    TIEBitmap& operator=(const TIEBitmap&) = delete;

    // ---- Geometry (with ieTBitmap each query first runs SyncFromTBitmap)
    uint8_t* GetScanLine(int row) override;
    int GetBitCount() override;
    int GetHeight() override;
    int GetWidth() override;
    TIEPixelFormat GetPixelFormat() override;
    int GetRowLen() override;
    int GetChannelCount();
    bool IsEmpty() const { return width_ == 0 || height_ == 0 || rowLen_ == 0 || bitCount_ == 0; }

    // ---- Palette (256 entries for ie8p, none otherwise)
    void GetPaletteEntry(int index, TBGRPixel& color) override;
    void SetPaletteEntry(int index, uint32_t color) override;
    int GetPaletteLength() override { return static_cast<int>(palette_.size()); }

    // ---- Storage
    // Nothing when the size and format are unchanged and no reallocation is pending; otherwise
    // frees the pixels (and always the alpha channel) and allocates new ones, uninitialised,
    // in memory or in a temporary file by MemoryThreshold, or in the TBitmap with ieTBitmap
    // (EInvalidArgument for the formats it cannot hold, the picture left as it was). Negative
    // sizes count as 0.
    void Allocate(int width, int height, TIEPixelFormat format) override;
    // Frees the alpha channel when freeAlpha, the palette, the views, the temporary file, the
    // memory and an owned TBitmap; the size becomes 0. PixelFormat and Location are kept.
    void FreeImage(bool freeAlpha);
    TIELocation Location() const { return location_; }
    // Moves the pixels to another location; memory and file are then chosen by size. Raises
    // EInvalidArgument, before moving anything, for ieTBitmap with ie32f, ieCMYK, ieRGB48 or
    // ieCIELab. ie16g goes to a TBitmap as ie8g, carrying the high byte of each value.
    void SetLocation(TIELocation location);
    // SetLocation(ieTBitmap), then the TBitmap.
    TBitmap* GetTBitmap();
    // The TBitmap's canvas, moving the pixels there first.
    TCanvas& GetCanvas();
    // Makes the caller's TBitmap the storage without copying; it stays the caller's. A pf4bit
    // bitmap is converted to pf8bit, pf15bit, pf16bit, pf32bit and pfCustom ones to pf24bit.
    void EncapsulateTBitmap(TBitmap* bitmap, bool freeFirst);
    // Hands all storage (alpha channel included) to dest and leaves this bitmap empty.
    void MoveStorageTo(TIEBitmap& dest);
    // Writes the palette into the TBitmap's colour table (ieTBitmap only).
    void SyncTBitmapPalette();
    // Takes size, format and palette from the TBitmap, which may have been changed outside.
    void SyncFromTBitmap();
    bool TBitmapExternal() const { return tbitmap_ != nullptr && !ownedTBitmap_; }
    TIEFileBuffer& FileBuffer() { return *fileBuffer_; }

    // ---- Rows
    // As GetScanLine, but with ieFile the view stays valid until ReleaseKeptScanLine or
    // UnmapAllRows.
    uint8_t* GetScanLineKeep(int row);
    // Releases the index-th kept view, counted in the order they were taken.
    void ReleaseKeptScanLine(int index);
    void UnmapAllRows();

    // ---- Alpha channel
    // Created on first use (all 255, Full); nullptr for a bitmap that is itself an alpha channel.
    TIEBitmap* GetAlphaChannel();
    bool HasAlphaChannel() const { return alpha_ != nullptr; }
    void RemoveAlphaChannel();
    bool IsAlphaChannel() const { return isAlphaChannel_; }

    // ---- Copying
    // Copies a TIEBitmap with its alpha channel, palette and DitherMethod; other classes are
    // ignored.
    void Assign(TIEBaseBitmap& source) override;
    // Copies size, format, pixels and palette; keeps this bitmap's alpha channel (fitted to the
    // new size) and clears Full. An empty source changes nothing.
    void AssignImage(TIEBitmap& source);

    // ---- Pixel-format conversion and exchange
    // Converts the pixels in place when the format differs. Formats without a formula of their
    // own go through ie24RGB; the alpha channel is kept. With ieTBitmap a format the TBitmap
    // cannot hold raises EInvalidArgument.
    void SetPixelFormat(TIEPixelFormat format);
    void ConvertToPixelFormat(TIEPixelFormat format);
    // Writes source's pixels, converted, into this bitmap (already allocated in its format) and
    // takes source's alpha channel. Nothing when the sizes differ or with ieTBitmap. A source
    // that must be quantised but is not ie24RGB is first converted to ie24RGB in place.
    void CopyAndConvertFormat(TIEBitmap& source);
    // Writes the picture into a platform bitmap (alpha channel not included); raises
    // EInvalidArgument for ieCMYK, ieRGB48 and ieCIELab.
    void CopyToTBitmap(TBitmap& bitmap);
    // Makes this picture a copy of a platform bitmap.
    void CopyFromTBitmap(const TBitmap& bitmap);
    // A copy of a 1-bit (ie1g) or 8-bit (ie8g) mask; nullptr fills the picture with 255.
    void CopyFromTIEMask(TIEMask* mask);
    // Copies an ie1g or ie8g picture into the mask; other formats change nothing.
    void CopyToTIEMask(TIEMask& mask);
    // A copy of a 1, 8 or 24-bit DIB-section bitmap; nothing for nullptr.
    void CopyFromTDibBitmap(TIEDibbitmap* source);

    // ---- Rendering (into ie24RGB pictures; other destinations are left alone)
    // Draws the source rectangle into the destination rectangle of dest, clipped to it and to
    // the clip rectangle, with the display settings, the alpha channel, a constant
    // transparency and a blend operation; a filter other than rfNone resamples ie1g and
    // ie24RGB sources first. The source's Access is read-only meanwhile.
    void RenderToTIEBitmapEx(TIEBitmap& dest, const TIERenderRects& rects, const TIERenderOptions& options);
    void RenderToTIEBitmap(TIEBitmap& dest, const TIERenderRects& rects, uint8_t transparency, TResampleFilter filter,
                           uint8_t operation);
    // The same into a 24-bit platform bitmap.
    void RenderToTBitmapEx(TBitmap& dest, const TIERenderRects& rects, const TIERenderOptions& options);
    void RenderToTBitmap(TBitmap& dest, const TIERenderRects& rects, uint8_t transparency, TResampleFilter filter,
                         uint8_t operation);
    // Stretches a rectangle of an ie1g or ie24RGB picture into dest (ie24RGB) and writes dest's
    // alpha channel: the source alpha limited to transparency, or transparency.
    void StretchRectTo(TIEBitmap& dest, const TIERenderRects& rects, TResampleFilter filter, uint8_t transparency);
    // Draws the whole picture stretched on the canvas, resampled by the filter and corrected by
    // gamma (0 or 1 for none), in bands of at most MemoryThreshold bytes.
    void DrawToCanvas(TCanvas& canvas, int xDst, int yDst, int dstWidth, int dstHeight, TResampleFilter filter, double gamma);

    // ---- Single pixels (no bounds checks: 0 <= x < width, 0 <= y < height)
    uint8_t GetPixel8(int x, int y) { return GetScanLine(y)[x]; }
    void SetPixel8(int x, int y, uint8_t value);
    uint16_t GetPixel16(int x, int y);
    void SetPixel16(int x, int y, uint16_t value);
    float GetPixel32f(int x, int y);
    void SetPixel32f(int x, int y, float value);
    uint32_t GetPixelCMYK(int x, int y);
    void SetPixelCMYK(int x, int y, uint32_t value);
    TBGRPixel GetPixel24(int x, int y) { return *GetPPixels24(x, y); }
    void SetPixel24(int x, int y, uint32_t packedColor) { *GetPPixels24(x, y) = TBGRPixel::FromPacked(packedColor); }
    TBGRPixel* GetPPixels24(int x, int y) { return reinterpret_cast<TBGRPixel*>(GetScanLine(y)) + x; }
    TRGB48 GetPixel48(int x, int y);
    void SetPixel48(int x, int y, TRGB48 value);
    // Any format as a colour.
    TBGRPixel GetPixelRGB(int x, int y);
    // The alpha channel's byte, creating the channel when missing; an alpha channel answers
    // its own byte.
    uint8_t GetAlpha(int x, int y);
    void SetAlpha(int x, int y, uint8_t value);

    // ---- Filling and geometry
    // Every pixel := value: the value itself for grey and palette formats, a platform colour
    // (0x00BBGGRR) for the colour formats. Full follows the value.
    void Fill(double value);
    // The rectangle (inclusive, clipped to the picture) := value; Full unchanged.
    void FillRect(int x1, int y1, int x2, int y2, double value);
    // Change the size keeping the top-left pixels; the alpha channel follows.
    void SetWidth(int width);
    void SetHeight(int height);
    // Changes the canvas size, aligning the old content (0 left/top, 1 centre, 2 right/bottom)
    // and filling new pixels with background (alpha channel: alphaFill).
    void Resize(int width, int height, double background, double alphaFill, uint8_t horizAlign, uint8_t vertAlign);
    // Moves the rectangle (inclusive) to (dstX, dstY), filling what it leaves.
    void MoveRect(int x1, int y1, int x2, int y2, int dstX, int dstY, double fillValue);
    // Copies a rectangle into dest, clipped to both pictures: same formats, or ie1g into
    // ie24RGB; other pairs copy nothing.
    void CopyRectTo(TIEBitmap& dest, int sourceX, int sourceY, int destX, int destY, int width, int height);
    // Dest's alpha := max(this alpha, dest alpha) over the clipped rectangle.
    void MergeAlphaRectTo(TIEBitmap& dest, int sourceX, int sourceY, int destX, int destY, int width, int height);
    // Full := every byte of every row, padding included, is 255.
    void SyncFull();
    bool IsAllZero();
    // ie8p: every palette entry grey; ie24RGB: every pixel grey; other formats: true.
    bool IsGrayScale();

    // Every value is at its maximum (for an alpha channel: fully opaque).
    bool Full() const { return full_; }
    void SetFull(bool full) { full_ = full; }

    // ---- Settings
    // Above this many bytes the pixels go to a temporary file.
    int32_t MemoryThreshold;
    uint8_t DitherMethod = 1;  // to ie1g: 0 ordered dither, 1 threshold
    int32_t QuantizeColors = 256;
    // Display settings, read by the renderers only.
    double DisplayMin = 0;
    double DisplayMax = 0;
    int32_t ChannelOffsetR = 0;
    int32_t ChannelOffsetG = 0;
    int32_t ChannelOffsetB = 0;
    bool ChannelOffsetsActive = false;
    int32_t Contrast = 0;
    int32_t RowAlign() const { return rowAlign_; }
    bool ReallocPending() const { return reallocPending_; }

private:
    // Allocates the storage for the current size and format (see Allocate).
    void AllocateStorage();
    void ComputeGeometry();
    // Sizes the TBitmap (created when missing) for the current size and format.
    void PrepareTBitmap();
    void RebuildTBitmapRows();
    // The alpha channel, reallocated (all 255) when its size no longer matches.
    void FitAlphaToSize();
    // Copies every row of source into this bitmap of the same size, through the file copy
    // when both are file-stored; Access is read-only on source, write-only here meanwhile.
    void CopyPixelsFrom(TIEBitmap& source);
    void CopyPaletteFrom(TIEBitmap& source);
    void ChangeSize(int width, int height);
    void ConvertTBitmapFormat(TIEPixelFormat format);
    // The source rectangle resampled to the destination extents (and its alpha channel).
    std::unique_ptr<TIEBitmap> ResampledRect(const TIERenderRects& rects, TResampleFilter filter, bool withAlpha);
    void RenderDirect(TIEBitmap& dest, const TIERenderRects& rects, double rx, double ry, const TIERenderOptions& options);
    void ConvertRows(TIEBitmap& source);
    void CopyRowBytesFrom(int rows, int rowLen, const std::function<const uint8_t*(int)>& sourceRow);
    uint8_t* RowAt(int row);

    std::unique_ptr<TIEFileBuffer> fileBuffer_ = std::make_unique<TIEFileBuffer>();
    uint8_t* currentRow_ = nullptr;
    std::vector<TBGRPixel> palette_;
    std::unique_ptr<TIEBitmap> alpha_;
    std::unique_ptr<uint8_t[]> memoryBlock_;
    uint8_t* memoryBase_ = nullptr;
    std::unique_ptr<TBitmap> ownedTBitmap_;
    TBitmap* tbitmap_ = nullptr;  // ownedTBitmap_ or the caller's
    std::vector<uint8_t*> tbitmapRows_;
    std::vector<uint8_t*> keptRows_;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    int channelCount_ = 0;
    int rowLen_ = 0;
    TIEPixelFormat pixelFormat_ = ieNull;
    bool isAlphaChannel_ = false;
    TIELocation location_ = ieFile;
    bool full_ = false;
    int32_t rowAlign_ = 32;
    bool reallocPending_ = true;
};

// Whether a TBitmap can hold the format (ie16g is held as ie8g).
bool IECanStoreInTBitmap(TIEPixelFormat format);
// "<format> pixel format not allowed when Location=ieTBitmap".
std::string IETBitmapFormatMessage(TIEPixelFormat format);

// The memory threshold of a new bitmap: the default threshold when it is not -1, else half the
// available physical memory (capped at 2^31 - 1 before halving; 32 MiB when unknown).
int32_t IEInitialMemoryThreshold();

}  // namespace vantrel
