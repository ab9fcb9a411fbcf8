/*
 * Holds a selection mask of 1 or 8 bits per pixel with rows stored bottom-up, a bounding box
 * X1..Y2 of its nonzero pixels, and a Full flag, and uses it to copy pixels and alpha between
 * bitmaps. AllocateBits and Resize set up the plane; SetPixel and Translate keep the box current,
 * while SyncBoundingBox and SyncFull rebuild box and flag by scanning every pixel.
 * CopyMaskedPixels and CopyMaskedAlpha visit only the box, so it must cover all nonzero pixels
 * before they run.
 */
#include "imaging/model/ie_mask.h"

#include <algorithm>
#include <cstring>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

int MaskRowLen(int width, int bitsPerPixel) { return static_cast<int>(IEComputeRowLen(width, bitsPerPixel, 32)); }

// d + floor((s - d) × weight / 256).
uint8_t Blend(int source, int dest, int weight) {
    const int difference = (source - dest) * weight;
    // Rounds toward minus infinity for both signs: s 200, d 100, weight 128 give 100 + 50 = 150,
    // and s 0, d 1, weight 1 give a step of -1 and so 0.
    const int step = difference >= 0 ? difference / 256 : -((-difference + 255) / 256);
    return static_cast<uint8_t>(dest + step);
}

}  // namespace

TIEMask::TIEMask() {
    // Sets up the header for drawing the 1-bit plane: 40 is the size of BITMAPINFOHEADER, and the
    // two palette entries map 0 to black and 1 to white.
    BITMAPINFOHEADER& header = drawHeader_.bmiHeader;
    header.biSize = 40;
    header.biPlanes = 1;
    header.biBitCount = 1;
    header.biCompression = BI_RGB;
    drawHeader_.bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    drawHeader_.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
}

TIEMask::~TIEMask() = default;

void TIEMask::FreeBits() {
    outlineCache_.clear();
    outlineCache_.shrink_to_fit();
    outlineCacheWidth_ = outlineCacheHeight_ = outlineCacheRowLen_ = 0;
    bits_.clear();
    bits_.shrink_to_fit();
    width_ = height_ = bitsPerPixel_ = rowLen_ = 0;
}

void TIEMask::AllocateBits(int width, int height, int bitsPerPixel) {
    // The depth is checked before FreeBits, so an invalid depth leaves the current plane intact.
    if (bitsPerPixel != 1 && bitsPerPixel != 8) throw EInvalidArgument("A mask has 1 or 8 bits per pixel");
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width > 0 && height > 0) RequirePictureBytes(width, height, bitsPerPixel);
    FreeBits();
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    rowLen_ = MaskRowLen(width, bitsPerPixel);
    // A new plane is all zero, so the box is reset and Full is cleared.
    bits_.assign(static_cast<size_t>(rowLen_) * height_, 0);
    ResetBox();
    Full = false;
}

void TIEMask::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width > 0 && height > 0 && bitsPerPixel_ > 0) RequirePictureBytes(width, height, bitsPerPixel_);
    const int rowLen = MaskRowLen(width, bitsPerPixel_);
    std::vector<uint8_t> bits(static_cast<size_t>(rowLen) * height, 0);
    // Copies the overlapping top-left part row by row; row y sits at height - 1 - y because rows
    // are stored bottom-up, and the rest of the new plane stays zero.
    const int rows = std::min(height, height_);
    const int bytes = std::min(rowLen, rowLen_);
    for (int y = 0; y < rows; ++y) {
        std::memcpy(bits.data() + static_cast<size_t>(height - 1 - y) * rowLen, GetScanLine(y), static_cast<size_t>(bytes));
    }
    bits_ = std::move(bits);
    width_ = width;
    height_ = height;
    rowLen_ = rowLen;
    // Only shrinking can move the box outside the plane, so clamping it is enough.
    if (!IsEmpty()) {
        X1 = std::min(X1, width - 1);
        X2 = std::min(X2, width - 1);
        Y1 = std::min(Y1, height - 1);
        Y2 = std::min(Y2, height - 1);
    }
}

int TIEMask::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are stored bottom-up, so the first stored row is the line y = height - 1.
    const uint8_t* row = bits_.data() + static_cast<size_t>(height_ - 1 - y) * rowLen_;
    return bitsPerPixel_ == 1 ? IEGetBit(row, x) : row[x];
}

void TIEMask::KeepFull(int value) {
    if (Full && bitsPerPixel_ == 8 && value != 255) Full = false;
}

void TIEMask::ClampBox() {
    X1 = std::max(X1, 0);
    Y1 = std::max(Y1, 0);
    X2 = std::min(X2, width_ - 1);
    Y2 = std::min(Y2, height_ - 1);
}

void TIEMask::ResetBox() {
    X1 = Y1 = kEmptyBox;
    X2 = Y2 = 0;
}

void TIEMask::SetPixel(int x, int y, int value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Only nonzero writes grow the box, and writing 0 never shrinks it, so the box can stay larger
    // than the set pixels until SyncBoundingBox.
    if (value != 0) {
        X1 = std::min(X1, x);
        Y1 = std::min(Y1, y);
        X2 = std::max(X2, x);
        Y2 = std::max(Y2, y);
        ClampBox();
    }
    KeepFull(value);
    uint8_t* row = GetScanLine(y);
    if (bitsPerPixel_ == 1) IESetBit(row, x, value != 0);
    else row[x] = static_cast<uint8_t>(value);
}

void TIEMask::Fill(uint8_t value) {
    std::fill(bits_.begin(), bits_.end(), value);
    Full = bitsPerPixel_ != 8 || value == 255;
}

void TIEMask::Empty() {
    Fill(0);
    ResetBox();
}

void TIEMask::SyncBoundingBox() {
    ResetBox();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (GetPixel(x, y) == 0) continue;
            X1 = std::min(X1, x);
            Y1 = std::min(Y1, y);
            X2 = std::max(X2, x);
            Y2 = std::max(Y2, y);
        }
    }
}

void TIEMask::SyncFull() {
    bool full = true;
    // A plane with no rows counts as full.
    for (int y = 0; y < height_ && full; ++y) {
        const uint8_t* row = GetScanLine(y);
        if (bitsPerPixel_ == 1) {
            // For a width of 10, the first byte must be 255 and then bits 8 and 9 are tested one
            // by one, so the row's padding bits are ignored.
            const int whole = width_ / 8;
            full = std::all_of(row, row + whole, [](uint8_t byte) { return byte == 255; });
            for (int x = whole * 8; x < width_ && full; ++x) full = IEGetBit(row, x);
        } else if (bitsPerPixel_ == 8) {
            full = std::all_of(row, row + width_, [](uint8_t byte) { return byte == 255; });
        }
    }
    Full = full;
}

void TIEMask::Translate(int& dx, int& dy, bool cut) {
    // An empty box is rebuilt by scanning, because Fill sets pixels without touching it; if no
    // pixel is set, nothing moves.
    if (IsEmpty()) SyncBoundingBox();
    if (IsEmpty()) return;
    // A move by the plane's size or more leaves nothing inside; larger ones would overflow.
    dx = std::clamp(dx, -width_, width_);
    dy = std::clamp(dy, -height_, height_);
    // With cut, the box is trimmed to the part that lands inside; otherwise the move itself is
    // shortened so the whole box stays inside. For width 100, X1 10 and dx -20, cut sets X1 to 20,
    // while no cut changes dx to -10.
    if (cut) {
        if (X1 + dx < 0) X1 = -dx;
        if (Y1 + dy < 0) Y1 = -dy;
        if (X2 + dx >= width_) X2 = width_ - 1 - dx;
        if (Y2 + dy >= height_) Y2 = height_ - 1 - dy;
    } else {
        if (X1 + dx < 0) dx = -X1;
        if (X2 + dx >= width_) dx = width_ - 1 - X2;
        if (Y1 + dy < 0) dy = -Y1;
        if (Y2 + dy >= height_) dy = height_ - 1 - Y2;
    }
    // dx and dy go back to the caller changed, as the move actually made.
    if (dx == 0 && dy == 0) return;
    if (bitsPerPixel_ == 1 && (X2 < X1 || Y2 < Y1)) {
        Empty();
        return;
    }
    // Pixels are read from a snapshot so that overlapping source and target areas do not overwrite
    // data still to be moved; everything outside the box is cleared.
    const std::vector<uint8_t> old = bits_;
    auto oldPixel = [&](int x, int y) {
        const uint8_t* row = old.data() + static_cast<size_t>(height_ - 1 - y) * rowLen_;
        return bitsPerPixel_ == 1 ? int{IEGetBit(row, x)} : int{row[x]};
    };
    std::fill(bits_.begin(), bits_.end(), 0);
    for (int y = std::max(Y1, 0); y <= std::min(Y2, height_ - 1); ++y) {
        for (int x = std::max(X1, 0); x <= std::min(X2, width_ - 1); ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            uint8_t* row = GetScanLine(ty);
            if (bitsPerPixel_ == 1) IESetBit(row, tx, oldPixel(x, y) != 0);
            else row[tx] = static_cast<uint8_t>(oldPixel(x, y));
        }
    }
    X1 = std::clamp(X1 + dx, 0, width_ - 1);
    X2 = std::clamp(X2 + dx, 0, width_ - 1);
    Y1 = std::clamp(Y1 + dy, 0, height_ - 1);
    Y2 = std::clamp(Y2 + dy, 0, height_ - 1);
}

void TIEMask::CopyMaskedPixels(TIEBitmap& dest, TIEBitmap& source, bool destRelative, bool sourceRelative,
                               bool copyAlpha) {
    if (IsEmpty() || X2 < X1 || Y2 < Y1) return;
    const TIEPixelFormat format = source.GetPixelFormat();
    if (format != dest.GetPixelFormat() || format == ieNull) return;
    // A relative bitmap has its origin at the box corner: with X1 5 and sourceRelative, mask
    // column 5 reads source column 0.
    const int sx = sourceRelative ? X1 : 0, sy = sourceRelative ? Y1 : 0;
    const int dx = destRelative ? X1 : 0, dy = destRelative ? Y1 : 0;
    const int pixelBytes = IEBitCountOf(format) / 8;
    // Only an 8-bit mask over 24-bit RGB or the 8-bit formats blends by weight; a 1-bit bitmap
    // copies the bit wherever the weight is nonzero, and with a 1-bit mask the other formats copy
    // whole pixels.
    const bool blends = bitsPerPixel_ == 8 && (format == ie24RGB || format == ie8g || format == ie8p);
    std::vector<uint8_t> sourceRow(static_cast<size_t>(source.GetRowLen()));
    for (int y = Y1; y <= Y2; ++y) {
        const int fromY = y - sy, toY = y - dy;
        if (fromY < 0 || fromY >= source.GetHeight() || toY < 0 || toY >= dest.GetHeight()) continue;
        // Reads come from this row copy, so when source and dest are one bitmap, writes to the row
        // cannot change pixels still to be read.
        std::memcpy(sourceRow.data(), source.GetScanLine(fromY), sourceRow.size());
        uint8_t* destRow = dest.GetScanLine(toY);
        for (int x = X1; x <= X2; ++x) {
            const int fromX = x - sx, toX = x - dx;
            const int weight = GetPixel(x, y);
            if (weight == 0 || fromX < 0 || fromX >= source.GetWidth() || toX < 0 || toX >= dest.GetWidth()) continue;
            if (format == ie1g) {
                IESetBit(destRow, toX, IEGetBit(sourceRow.data(), fromX));
            } else if (blends) {
                for (int c = 0; c < pixelBytes; ++c) {
                    uint8_t& d = destRow[toX * pixelBytes + c];
                    d = Blend(sourceRow[fromX * pixelBytes + c], d, weight);
                }
            } else if (bitsPerPixel_ == 1) {
                std::memcpy(destRow + static_cast<size_t>(toX) * pixelBytes,
                            sourceRow.data() + static_cast<size_t>(fromX) * pixelBytes, static_cast<size_t>(pixelBytes));
            }
        }
    }
    if (dest.Location() == ieFile) dest.UnmapAllRows();
    if (copyAlpha) CopyMaskedAlpha(dest, source, destRelative, sourceRelative);
}

void TIEMask::CopyMaskedAlpha(TIEBitmap& dest, TIEBitmap& source, bool destRelative, bool sourceRelative) {
    if (IsEmpty() || X2 < X1 || Y2 < Y1) return;
    TIEBitmap* destAlpha = dest.GetAlphaChannel();
    if (!destAlpha) return;
    TIEBitmap* sourceAlpha = source.HasAlphaChannel() ? source.GetAlphaChannel() : nullptr;
    const int sx = sourceRelative ? X1 : 0, sy = sourceRelative ? Y1 : 0;
    const int dx = destRelative ? X1 : 0, dy = destRelative ? Y1 : 0;
    // Filled with 255, so a source without alpha counts as opaque, and an 8-bit mask's weight then
    // becomes the alpha itself.
    std::vector<uint8_t> alphaRow(static_cast<size_t>(std::max(source.GetWidth(), 0)), 255);
    for (int y = Y1; y <= Y2; ++y) {
        const int fromY = y - sy, toY = y - dy;
        if (toY < 0 || toY >= destAlpha->GetHeight()) continue;
        const bool sourceRowInside = fromY >= 0 && fromY < source.GetHeight();
        if (sourceAlpha && sourceRowInside) std::memcpy(alphaRow.data(), sourceAlpha->GetScanLine(fromY), alphaRow.size());
        uint8_t* out = destAlpha->GetScanLine(toY);
        for (int x = X1; x <= X2; ++x) {
            const int fromX = x - sx, toX = x - dx;
            if (toX < 0 || toX >= destAlpha->GetWidth()) continue;
            const int weight = GetPixel(x, y);
            const bool inside = sourceRowInside && fromX >= 0 && fromX < source.GetWidth();
            const int alpha = inside ? alphaRow[fromX] : 0;
            // Mask pixels of 0, and targets without a source pixel, become transparent. Otherwise
            // a 1-bit mask passes the source alpha and an 8-bit one caps it at the weight, so
            // alpha 200 and weight 100 give 100.
            if (weight == 0 || !inside) out[toX] = 0;
            else out[toX] = static_cast<uint8_t>(bitsPerPixel_ == 1 ? alpha : std::min(alpha, weight));
        }
    }
    if (destAlpha->Location() == ieFile) destAlpha->UnmapAllRows();
    destAlpha->SetFull(false);
}

}  // namespace vantrel
