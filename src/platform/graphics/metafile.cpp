/*
 * Loads, saves and draws metafiles, and records drawing into them. Loading checks the bytes for an
 * EMF header, then a WMF one, and replaces the whole content with what was read. Saving writes the
 * stored file back byte for byte while its kind still matches Enhanced; otherwise it rebuilds a
 * file of the chosen kind from the rasters. Drawing plays the stored file's records when there is
 * one, and otherwise stretches each raster from the frame onto the target rectangle.
 * TMetafileCanvas is a friend that writes into the metafile's content directly: each graphic drawn
 * becomes a bitmap appended as one raster.
 */
#include "platform/graphics/metafile.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/transfer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/emf_file.h"
#include "platform/graphics/metafile_scan.h"
#include "platform/graphics/wmf_file.h"
#include "platform/picture_limits.h"
#include "platform/stream.h"

namespace vantrel {

void TMetafile::SetSize(int width, int height) {
    content_.width = std::max(width, 0);
    content_.height = std::max(height, 0);
    // Only a blank metafile takes the new size as its frame. Once it has rasters or a file, the
    // frame stays fixed, and drawing scales that frame onto the new size.
    if (content_.rasters.empty() && !content_.file) content_.frame = Rect(0, 0, content_.width, content_.height);
}

void TMetafile::LoadFromStream(TStream& stream) {
    // The EMF test runs first, and enhanced_ follows whichever format matched. A successful load
    // replaces the file, frame, rasters and byte count all together.
    const std::vector<uint8_t> data = ReadStreamTail(stream, CurrentPictureLimits().maxBytes);
    if (LooksLikeEmf(data)) {
        content_ = ReadEmf(data);
        enhanced_ = true;
    } else if (LooksLikeWmf(data)) {
        content_ = ReadWmf(data);
        enhanced_ = false;
    } else {
        throw EInvalidGraphic("Not a metafile");
    }
}

void TMetafile::SaveToStream(TStream& stream) const {
    if (Empty()) throw EInvalidGraphicOperation("Cannot save an empty metafile");
    // The loaded bytes are written unchanged only while their kind agrees with enhanced_. After
    // SetEnhanced changes it, the file is rebuilt from the rasters in the other format.
    if (content_.file && LooksLikeEmf(*content_.file) == enhanced_) {
        stream.WriteBuffer(content_.file->data(), static_cast<int64_t>(content_.file->size()));
    } else if (enhanced_) {
        WriteEmf(stream, content_);
    } else {
        WriteWmf(stream, content_);
    }
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    if (content_.file) {
        PlayFile(canvas.Handle(), rect);
    } else {
        DrawRasters(canvas.Handle(), rect);
    }
}

void TMetafile::PlayFile(DeviceContext& dc, const TRect& rect) const {
    if (Empty()) return;
    const bool enhanced = LooksLikeEmf(*content_.file);
    // A copy of the target's pixels is taken before playback so RequireDrawing can tell whether
    // anything changed. With no bitmap selected, the picture counts as changed.
    const std::vector<uint8_t> before = dc.Bitmap() ? dc.Bitmap()->bits : std::vector<uint8_t>();
    const MetafilePlayCounts counts = enhanced ? PlayEmf(content_, dc, rect) : PlayWmf(content_, dc, rect);
    RequireDrawing(counts, !dc.Bitmap() || dc.Bitmap()->bits != before);
}

void TMetafile::DrawRasters(DeviceContext& dc, const TRect& rect) const {
    const TRect& frame = content_.frame;
    if (frame.Width() == 0 || frame.Height() == 0) return;
    // Maps frame units linearly onto rect in 64-bit arithmetic, so the product cannot overflow
    // before the division. Example: a frame of 0..1000 onto a rect of 0..200 puts logical 500 at
    // 100.
    const auto x = [&](int64_t v) { return rect.Left + (v - frame.Left) * rect.Width() / frame.Width(); };
    const auto y = [&](int64_t v) { return rect.Top + (v - frame.Top) * rect.Height() / frame.Height(); };
    for (const MetafileRaster& raster : content_.rasters) {
        const TRect& d = raster.dest;
        const int64_t left = x(d.Left), top = y(d.Top), width = x(d.Right) - left, height = y(d.Bottom) - top;
        // Rasters whose mapped position or size passes half the int range are left out, so the int
        // casts below and the edge sums made from them stay in range.
        if (std::max({std::abs(left), std::abs(top), std::abs(width), std::abs(height)}) > INT32_MAX / 2) continue;
        const TRect& s = raster.source;
        StretchDIBits(dc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                      static_cast<int>(height), s.Left, s.Top, s.Width(), s.Height(), raster.bitmap->bits,
                      raster.bitmap->info);
    }
}

std::unique_ptr<TGraphic> TMetafile::Clone() const { return std::make_unique<TMetafile>(*this); }

void TMetafileCanvas::Draw(int x, int y, const TGraphic& graphic) {
    StretchDraw(Rect(x, y, x + graphic.Width(), y + graphic.Height()), graphic);
}

void TMetafileCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
    if (graphic.Empty()) return;
    TBitmap copy;
    // A bitmap is copied as it is; any other graphic is first rendered into a bitmap of its own
    // size. Either way the record holds only pixels.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        copy.Assign(*bitmap);
    } else {
        copy.SetSize(graphic.Width(), graphic.Height());
        copy.Canvas().Draw(0, 0, graphic);
    }
    MetafileRaster raster{rect, Rect(0, 0, copy.Width(), copy.Height()), copy.Handle()};
    // AppendRaster counts the bitmap's bytes against the picture limit and may throw
    // EPictureTooLarge.
    AppendRaster(metafile_.content_, std::move(raster));
}

}  // namespace vantrel
