/*
 * Turns a selection record into a flat little-endian byte stream and back, and moves its mask part
 * to and from a TIEMask. IEWriteSelectionStream and IEReadSelectionStream must keep the same field
 * order, since the stream carries no header or field tags. The reader goes through SelectionReader
 * and MaskBytes, so each count and size is checked against the bytes left before anything is
 * allocated. IERestoreSelectionMask rebuilds the mask's box and Full flag from the bits rather
 * than trusting the stored ones.
 */
#include "imaging/model/ie_selection_stream.h"

#include <algorithm>
#include <cstring>

#include "coding/little_endian.h"
#include "imaging/model/ie_mask.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Bytes of the mask rows, or nothing for a size that is invalid or beyond the limits. A mask is
// empty in both directions or in none.
std::optional<int64_t> MaskBytes(int32_t width, int32_t height, int32_t bitsPerPixel) {
    // One side zero and the other not is rejected; for example 10 × 0 gives nothing, while 0 × 0
    // gives 0 bytes.
    if (width < 0 || height < 0 || (width == 0) != (height == 0)) return std::nullopt;
    if (width == 0) return 0;
    return PictureBytes(width, height, bitsPerPixel);
}

// Sequential little-endian reads that fail, instead of reading past the end, on a short stream.
class SelectionReader {
public:
    explicit SelectionReader(std::span<const uint8_t> data) : data_(data) {}

    // The position moves only after a read succeeds, so Remaining never wraps below zero.
    bool Int(int32_t& value) {
        if (Remaining() < 4) return false;
        value = static_cast<int32_t>(GetLE32(data_.data() + position_));
        position_ += 4;
        return true;
    }
    bool Flag(bool& value) {
        if (Remaining() < 1) return false;
        value = data_[position_++] != 0;
        return true;
    }
    // The vector is assigned only when count bytes are left; otherwise out keeps its old contents.
    bool Bytes(std::vector<uint8_t>& out, size_t count) {
        if (Remaining() < count) return false;
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(position_),
                   data_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
        return true;
    }
    size_t Remaining() const { return data_.size() - position_; }

private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

}  // namespace

// No length is written for MaskBits, because the reader derives it from width, height and bits per
// pixel. MaskBits must hold exactly that many bytes to read back.
std::vector<uint8_t> IEWriteSelectionStream(const TIESelectionRecord& record) {
    std::vector<uint8_t> out;
    out.reserve(64 + record.Points.size() * 8 + record.MaskBits.size());
    const auto put = [&out](int32_t value) { AppendLE32(out, static_cast<uint32_t>(value)); };
    put(record.MaskWidth);
    put(record.MaskHeight);
    put(static_cast<int32_t>(record.Points.size()));
    for (const TPoint& point : record.Points) {
        put(point.X);
        put(point.Y);
    }
    for (int32_t value : {record.BoxX1, record.BoxY1, record.BoxX2, record.BoxY2}) put(value);
    // Booleans take one byte each, 1 or 0.
    out.push_back(record.Selected ? 1 : 0);
    put(record.LayerPosX);
    put(record.LayerPosY);
    put(record.MaskBitsPerPixel);
    for (int32_t value : {record.MaskX1, record.MaskY1, record.MaskX2, record.MaskY2}) put(value);
    out.push_back(record.MaskFull ? 1 : 0);
    out.insert(out.end(), record.MaskBits.begin(), record.MaskBits.end());
    return out;
}

std::optional<TIESelectionRecord> IEReadSelectionStream(std::span<const uint8_t> stream) {
    SelectionReader in(stream);
    TIESelectionRecord record;
    int32_t count = 0;
    if (!in.Int(record.MaskWidth) || !in.Int(record.MaskHeight) || !in.Int(count)) return std::nullopt;
    // Each point takes 8 bytes, so the count is checked before resizing; with 100 bytes left at
    // most 12 points are allowed.
    if (count < 0 || static_cast<uint64_t>(count) > in.Remaining() / 8) return std::nullopt;
    record.Points.resize(static_cast<size_t>(count));
    for (TPoint& point : record.Points) {
        // These reads are not checked because the test above already proved 8 × count bytes are
        // present.
        in.Int(point.X);
        in.Int(point.Y);
    }
    if (!in.Int(record.BoxX1) || !in.Int(record.BoxY1) || !in.Int(record.BoxX2) || !in.Int(record.BoxY2) ||
        !in.Flag(record.Selected) || !in.Int(record.LayerPosX) || !in.Int(record.LayerPosY) ||
        !in.Int(record.MaskBitsPerPixel) || !in.Int(record.MaskX1) || !in.Int(record.MaskY1) ||
        !in.Int(record.MaskX2) || !in.Int(record.MaskY2) || !in.Flag(record.MaskFull)) {
        return std::nullopt;
    }
    // Checked before MaskBytes, so only 1 and 8 reach the size computation.
    if (record.MaskBitsPerPixel != 1 && record.MaskBitsPerPixel != 8) return std::nullopt;
    const std::optional<int64_t> maskBytes = MaskBytes(record.MaskWidth, record.MaskHeight, record.MaskBitsPerPixel);
    // Bytes after the mask rows are ignored, so a longer stream still reads.
    if (!maskBytes || static_cast<uint64_t>(*maskBytes) > in.Remaining()) return std::nullopt;
    if (!in.Bytes(record.MaskBits, static_cast<size_t>(*maskBytes))) return std::nullopt;
    return record;
}

void IECaptureSelectionMask(const TIEMask& mask, TIESelectionRecord& record) {
    record.MaskWidth = mask.Width();
    record.MaskHeight = mask.Height();
    // Any depth other than 8 is stored as 1.
    record.MaskBitsPerPixel = mask.BitsPerPixel() == 8 ? 8 : 1;
    record.MaskX1 = mask.X1;
    record.MaskY1 = mask.Y1;
    record.MaskX2 = mask.X2;
    record.MaskY2 = mask.Y2;
    record.MaskFull = mask.Full;
    // The plane size is row length times height; a width of 0 or below stores no bits.
    const size_t bytes = static_cast<size_t>(mask.RowLen()) * static_cast<size_t>(std::max(mask.Height(), 0));
    record.MaskBits.assign(mask.Bits(), mask.Bits() + (mask.Width() > 0 ? bytes : 0));
}

void IERestoreSelectionMask(const TIESelectionRecord& record, TIEMask& mask) {
    mask.AllocateBits(record.MaskWidth, record.MaskHeight, record.MaskBitsPerPixel);
    if (record.MaskWidth > 0 && record.MaskHeight > 0) {
        // The copy is bounded by both the stored bytes and the new plane. A short MaskBits leaves
        // the rest of the plane as AllocateBits left it.
        const size_t bytes = std::min(record.MaskBits.size(), static_cast<size_t>(mask.RowLen()) * mask.Height());
        // Copies start at the last row's scan line, matching the bottom-up order of MaskBits.
        std::memcpy(mask.GetScanLine(mask.Height() - 1), record.MaskBits.data(), bytes);
    }
    // The stored box and Full flag are recomputed from the bits: a damaged stream must not point
    // the mask's routines outside its plane.
    mask.SyncBoundingBox();
    mask.SyncFull();
}

}  // namespace vantrel
