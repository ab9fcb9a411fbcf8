// Size changes and rectangle copies of TIEBitmap.
#include <algorithm>
#include <cstring>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

namespace {

// A copy rectangle clipped to both pictures; empty when width or height is not positive.
struct ClippedRect {
    int sourceX, sourceY, destX, destY, width, height;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Clip works in 64-bit copies of the rectangle so that the shifts and sums below cannot overflow
// int. A negative destination origin moves the source origin forward and shortens the extent by
// the same amount. Then the origins are clamped into their pictures, and the extent is cut to the
// room left in both. Example: destX -3, sourceX 5, width 10 becomes destX 0, sourceX 8, width 7. A
// destination 4 wide then cuts width to 4.
ClippedRect Clip(int sourceWidth, int sourceHeight, int destWidth, int destHeight, ClippedRect r) {
    // In 64 bits: the coordinates come from callers unchecked.
    int64_t sourceX = r.sourceX, sourceY = r.sourceY, destX = r.destX, destY = r.destY, width = r.width,
            height = r.height;
    // Example: destX -2 drops the first two source columns. Source origin and width move together
    // so that pixels stay paired.
    if (destX < 0) sourceX -= destX, width += destX, destX = 0;
    if (destY < 0) sourceY -= destY, height += destY, destY = 0;
    destX = std::min<int64_t>(destX, destWidth - 1);
    destY = std::min<int64_t>(destY, destHeight - 1);
    // The std::max with 0 keeps the clamp's upper bound from going below its lower bound when the
    // source picture has no columns.
    sourceX = std::clamp<int64_t>(sourceX, 0, std::max(sourceWidth - 1, 0));
    sourceY = std::clamp<int64_t>(sourceY, 0, std::max(sourceHeight - 1, 0));
    // Negative results survive here and are turned into 0 on return, so Empty() reports them.
    width = std::min({width, destWidth - destX, sourceWidth - sourceX});
    height = std::min({height, destHeight - destY, sourceHeight - sourceY});
    return ClippedRect{static_cast<int>(sourceX), static_cast<int>(sourceY), static_cast<int>(destX),
                       static_cast<int>(destY), static_cast<int>(std::max<int64_t>(width, 0)),
                       static_cast<int>(std::max<int64_t>(height, 0))};
}

// Integer division gives 0 for any format with fewer than 8 bits per pixel. CopyRectTo relies on
// that 0 to refuse a plain byte copy of such formats.
int BytesPerPixel(TIEPixelFormat format) { return IEBitCountOf(format) / 8; }

}  // namespace

// Negative sizes become 0 rather than reaching ChangeSize.
void TIEBitmap::SetWidth(int width) { ChangeSize(std::max(width, 0), height_); }

void TIEBitmap::SetHeight(int height) { ChangeSize(width_, std::max(height, 0)); }

// Syncing first makes width_ and height_ match the platform bitmap before the no-change test. The
// alpha channel is resized together with the picture.
void TIEBitmap::ChangeSize(int width, int height) {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    if (width == width_ && height == height_) return;
    if (alpha_) alpha_->ChangeSize(width, height);
    // A platform-backed picture is resized by the platform bitmap itself. One is created and owned
    // here if none is attached. The size is read back from it, and the geometry and row pointers
    // are rebuilt.
    if (location_ == ieTBitmap) {
        if (!tbitmap_) {
            ownedTBitmap_ = std::make_unique<TBitmap>();
            tbitmap_ = ownedTBitmap_.get();
        }
        tbitmap_->SetSize(width, height);  // keeps the top-left pixels
        width_ = tbitmap_->Width();
        height_ = tbitmap_->Height();
        ComputeGeometry();
        RebuildTBitmapRows();
        return;
    }
    // With no pixel format or no pixels yet there is nothing to keep, so only the size is
    // recorded.
    if (pixelFormat_ == ieNull || width_ == 0 || height_ == 0) {
        width_ = width;
        height_ = height;
        ComputeGeometry();
        return;
    }
    // The old storage moves into a temporary, and storage of the new size is allocated in the same
    // format. Pixels are copied back from the temporary. The palette is zeroed before the old one
    // is copied in.
    TIEBitmap old;
    MoveStorageTo(old);
    Allocate(width, height, old.pixelFormat_);
    std::fill(palette_.begin(), palette_.end(), TBGRPixel{});
    CopyPixelsFrom(old);
    CopyPaletteFrom(old);
    isAlphaChannel_ = old.isAlphaChannel_;
    alpha_ = std::move(old.alpha_);
    // New areas are not known to hold 255, so the full flag is cleared.
    full_ = false;
}

// horizAlign and vertAlign choose the part kept or the place of the old picture: 0 keeps it at the
// top-left, 1 centres it, and any other value anchors it to the right or bottom. Example:
// shrinking 100 to 60 columns with horizAlign 1 keeps columns 20..79.
void TIEBitmap::Resize(int width, int height, double background, double alphaFill, uint8_t horizAlign, uint8_t vertAlign) {
    const int oldWidth = width_, oldHeight = height_;
    // Shrinking runs before the size change and moves the kept block to the origin, because
    // SetWidth and SetHeight keep the top-left pixels.
    auto shrink = [&](TIEBitmap& bitmap, double fill) {
        if (width < oldWidth && horizAlign != 0) {
            const int from = horizAlign == 1 ? (oldWidth - width) / 2 : oldWidth - width;
            bitmap.MoveRect(from, 0, from + width - 1, oldHeight - 1, 0, 0, fill);
        }
        if (height < oldHeight && vertAlign != 0) {
            const int from = vertAlign == 1 ? (oldHeight - height) / 2 : oldHeight - height;
            // bitmap.width_ is still the old width here, since the size has not changed yet.
            bitmap.MoveRect(0, from, bitmap.width_ - 1, from + height - 1, 0, 0, fill);
        }
    };
    // Enlarging runs after the size change. The added columns or rows are filled first, then the
    // old block is moved to its aligned place, and the area it leaves is refilled. Example: 60 to
    // 100 columns with horizAlign 1 moves the block to column 20.
    auto enlarge = [&](TIEBitmap& bitmap, double fill) {
        if (oldWidth < width) {
            bitmap.FillRect(oldWidth, 0, width - 1, bitmap.height_ - 1, fill);
            if (horizAlign != 0) {
                const int to = horizAlign == 1 ? (width - oldWidth) / 2 : width - oldWidth;
                bitmap.MoveRect(0, 0, oldWidth - 1, oldHeight - 1, to, 0, fill);
            }
        }
        if (oldHeight < height) {
            bitmap.FillRect(0, oldHeight, bitmap.width_ - 1, height - 1, fill);
            if (vertAlign != 0) {
                const int to = vertAlign == 1 ? (height - oldHeight) / 2 : height - oldHeight;
                bitmap.MoveRect(0, 0, bitmap.width_ - 1, oldHeight - 1, 0, to, fill);
            }
        }
    };
    // The picture and its alpha channel get the same moves, each with its own fill value.
    shrink(*this, background);
    if (alpha_) shrink(*alpha_, alphaFill);
    SetWidth(width);
    SetHeight(height);
    enlarge(*this, background);
    if (alpha_) enlarge(*alpha_, alphaFill);
}

// The block is copied out, its area is filled, and then it is copied to the destination. Because
// of this order, overlapping source and destination areas keep their pixels.
void TIEBitmap::MoveRect(int x1, int y1, int x2, int y2, int dstX, int dstY, double fillValue) {
    if (x2 < x1 || y2 < y1 || IsEmpty()) return;
    // Nothing beyond the picture's own size can be moved.
    const auto side = [](int first, int last, int limit) {
        // The extent is computed in 64 bits and capped at the picture's size, so a huge x2 - x1
        // cannot overflow.
        return static_cast<int>(std::min<int64_t>(int64_t{last} - first + 1, limit));
    };
    TIEBitmap block(side(x1, x2, width_), side(y1, y2, height_), pixelFormat_);
    CopyRectTo(block, x1, y1, 0, 0, block.width_, block.height_);
    FillRect(x1, y1, x2, y2, fillValue);
    block.CopyRectTo(*this, 0, 0, dstX, dstY, block.width_, block.height_);
}

// Only three pairs of formats are copied: 1-bit to 1-bit, 1-bit to ie24RGB, and equal byte-sized
// formats. Any other pair copies nothing.
void TIEBitmap::CopyRectTo(TIEBitmap& dest, int sourceX, int sourceY, int destX, int destY, int width, int height) {
    if (IsEmpty() || dest.IsEmpty()) return;
    const ClippedRect r = Clip(width_, height_, dest.width_, dest.height_, {sourceX, sourceY, destX, destY, width, height});
    if (r.Empty()) return;
    const bool bits = pixelFormat_ == ie1g && dest.pixelFormat_ == ie1g;
    const bool bitsToColor = pixelFormat_ == ie1g && dest.pixelFormat_ == ie24RGB;
    const bool bytes = pixelFormat_ == dest.pixelFormat_ && BytesPerPixel(pixelFormat_) > 0;
    if (!bits && !bitsToColor && !bytes) return;
    // Each source row is copied out before writing, so copying within one picture reads rows
    // before they are overwritten.
    std::vector<uint8_t> row(static_cast<size_t>(rowLen_));  // the source row, so dest may be this bitmap
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(row.data(), GetScanLine(r.sourceY + y), row.size());
        uint8_t* target = dest.GetScanLine(r.destY + y);
        if (bits) {
            for (int x = 0; x < r.width; ++x) IESetBit(target, r.destX + x, IEGetBit(row.data(), r.sourceX + x));
        } else if (bitsToColor) {
            for (int x = 0; x < r.width; ++x) {
                // A set bit becomes a white pixel (all three bytes 255) and a clear bit becomes
                // black.
                std::memset(target + 3 * int64_t{r.destX + x}, IEGetBit(row.data(), r.sourceX + x) ? 255 : 0, 3);
            }
        } else {
            const int size = BytesPerPixel(pixelFormat_);
            std::memcpy(target + int64_t{r.destX} * size, row.data() + int64_t{r.sourceX} * size,
                        static_cast<size_t>(r.width) * size);
        }
    }
    // A file-backed destination has its mapped rows released after writing.
    if (dest.location_ == ieFile) dest.UnmapAllRows();
}

// Each destination alpha byte becomes the larger of itself and the matching source byte, so the
// merged area is at least as opaque as either input. Both channels must be ie8g, or nothing
// happens.
void TIEBitmap::MergeAlphaRectTo(TIEBitmap& dest, int sourceX, int sourceY, int destX, int destY, int width, int height) {
    TIEBitmap* source = GetAlphaChannel();
    TIEBitmap* target = dest.GetAlphaChannel();
    if (!source || !target || source->pixelFormat_ != ie8g || target->pixelFormat_ != ie8g) return;
    const ClippedRect r = Clip(source->width_, source->height_, target->width_, target->height_,
                               {sourceX, sourceY, destX, destY, width, height});
    if (r.Empty()) return;
    std::vector<uint8_t> row(static_cast<size_t>(source->rowLen_));
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(row.data(), source->GetScanLine(r.sourceY + y), row.size());
        uint8_t* out = target->GetScanLine(r.destY + y) + r.destX;
        // row is indexed with sourceX directly because each ie8g pixel is one byte.
        for (int x = 0; x < r.width; ++x) out[x] = std::max(out[x], row[r.sourceX + x]);
    }
    if (target->location_ == ieFile) target->UnmapAllRows();
}

}  // namespace vantrel
