// The frame operations of animation compaction: cropping transparent borders and making
// pixels that repeat the previous frame transparent.
#include <algorithm>
#include <cstring>

#include "formats/gif/gif_graphic_control_extension.h"
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_sub_image.h"

namespace vantrel {

// Shrinks the frame to the smallest rectangle that holds a non-transparent pixel, and moves its
// offset to match. A frame whose pixels are all transparent is cleared instead.
void TGIFSubImage::CropTransparent() {
    if (Empty() || !Transparent()) return;
    const uint8_t transparent = TransparentIndex();
    auto opaque = [&](int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x] != transparent; };
    auto columnOpaque = [&](int x) {
        for (int y = 0; y < height_; ++y) {
            if (opaque(x, y)) return true;
        }
        return false;
    };
    int left = 0;
    while (left < width_ && !columnOpaque(left)) ++left;
    if (left == width_) {
        ClearFrame();
        return;
    }
    // At least one opaque column exists from here on, so the scans from the right, top and bottom
    // each stop at it and need no bounds check.
    int right = width_ - 1;
    while (!columnOpaque(right)) --right;
    auto rowOpaque = [&](int y) {
        for (int x = left; x <= right; ++x) {
            if (opaque(x, y)) return true;
        }
        return false;
    };
    int top = 0;
    while (!rowOpaque(top)) ++top;
    int bottom = height_ - 1;
    while (!rowOpaque(bottom)) --bottom;
    const int newWidth = right - left + 1;
    const int newHeight = bottom - top + 1;
    // Example: a 10x8 frame at offset (5,5) whose opaque pixels span columns 2..6 and rows 1..3
    // becomes a 5x3 frame at offset (7,6).
    std::vector<uint8_t> cropped(static_cast<size_t>(newWidth) * newHeight);
    for (int y = 0; y < newHeight; ++y) {
        std::memcpy(cropped.data() + static_cast<size_t>(y) * newWidth, pixels_.data() + static_cast<size_t>(top + y) * width_ + left,
                    static_cast<size_t>(newWidth));
    }
    left_ = static_cast<uint16_t>(left_ + left);
    top_ = static_cast<uint16_t>(top_ + top);
    width_ = static_cast<uint16_t>(newWidth);
    height_ = static_cast<uint16_t>(newHeight);
    pixels_ = std::move(cropped);
    // The cached bitmap no longer matches the pixels.
    DropBitmap();
}

namespace {

// A previous frame whose disposal restores the background or earlier content does not stay on
// screen, so its pixels cannot stand in for this frame's.
bool RestoresAfterShowing(const TGIFSubImage& frame) {
    const TGIFGraphicControlExtension* control = frame.GraphicControlExtension();
    return control && (control->Disposal() == dmBackground || control->Disposal() == dmPrevious);
}

// Room for one more colour in the table the frame's pixels index.
bool HasRoomForTransparentIndex(const TGIFSubImage& frame, const TGIFColorMap& globalMap) {
    // A local table needs one free slot. Without a local table, the global table must have at
    // least one entry and a free slot.
    if (frame.ColorMap().Count() > 0) return frame.ColorMap().Count() < TGIFColorMap::kMaxColors;
    return globalMap.Count() >= 1 && globalMap.Count() < TGIFColorMap::kMaxColors;
}

}  // namespace

// Picks the index to mark as transparent. It adds a black entry to the local table when there is
// one. Otherwise it reuses the transparent index of another transparent frame that also uses the
// global table, so that table does not grow. Failing both, it adds a black entry to the global
// table.
int TGIFSubImage::NewTransparentIndex() {
    if (colorMap_.Count() > 0) return colorMap_.AddColor(clBlack);
    for (const auto& other : Image()->Images()) {
        if (other.get() != this && other->Transparent() && other->ColorMap().Count() == 0) return other->TransparentIndex();
    }
    return Image()->Header().ColorMap().AddColor(clBlack);
}

// Makes transparent each pixel that shows the same colour as the previous frame at the same screen
// spot, so only the changes are drawn.
void TGIFSubImage::MergeWithPrevious(TGIFSubImage& previous) {
    if (Empty() || previous.Empty() || RestoresAfterShowing(previous) || !Image()) return;
    const TRect mine = FrameRect();
    const TRect theirs = previous.FrameRect();
    const TRect common{std::max(mine.Left, theirs.Left), std::max(mine.Top, theirs.Top), std::min(mine.Right, theirs.Right),
                       std::min(mine.Bottom, theirs.Bottom)};
    if (common.Left >= common.Right || common.Top >= common.Bottom) return;
    const bool transparent = Transparent();
    if (!transparent && !HasRoomForTransparentIndex(*this, Image()->Header().ColorMap())) return;
    int index = transparent ? TransparentIndex() : -1;
    const TGIFColorMap& myColors = ActiveColorMap();
    const TGIFColorMap& theirColors = previous.ActiveColorMap();
    auto sameColor = [&](uint8_t p, uint8_t q) {
        // When both frames share one table, indices are compared directly. Otherwise colours are
        // compared, and an index past either table never matches.
        if (&myColors == &theirColors) return p == q;
        if (p >= myColors.Count() || q >= theirColors.Count()) return false;
        return myColors.Entry(p) == theirColors.Entry(q);
    };
    for (int y = common.Top; y < common.Bottom; ++y) {
        uint8_t* row = pixels_.data() + static_cast<size_t>(y - top_) * width_;
        const uint8_t* previousRow = previous.pixels_.data() + static_cast<size_t>(y - previous.top_) * previous.width_;
        for (int x = common.Left; x < common.Right; ++x) {
            uint8_t& p = row[x - left_];
            const uint8_t q = previousRow[x - previous.left_];
            // Skipped here: pixels that are already transparent, spots where the previous frame
            // was transparent (its pixel there is not what shows), and differing colours.
            if (p == index || (previous.Transparent() && q == previous.TransparentIndex()) || !sameColor(p, q)) continue;
            // The transparent index is created only at the first matching pixel, so a frame with
            // no match gains no colour.
            if (index < 0) index = NewTransparentIndex();
            p = static_cast<uint8_t>(index);
        }
    }
    // A frame that was not transparent gets a graphic control extension, added if absent, that
    // names the new index.
    if (!transparent && index >= 0) {
        TGIFGraphicControlExtension* control = GraphicControlExtension();
        if (!control) control = &AddExtension<TGIFGraphicControlExtension>();
        control->SetTransparent(true);
        control->SetTransparentColorIndex(index);
    }
    DropBitmap();
}

}  // namespace vantrel
