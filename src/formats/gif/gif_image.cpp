/*
 * Implements the GIF image as a graphic. Loading reads the header, then walks the stream block by
 * block, making a frame per extension or image block until the trailer. Saving writes the header,
 * every frame and the trailer. The screen bitmap (frame 0 at logical-screen size) is built lazily
 * by ScreenBitmap. It is dropped, together with the draw painter, whenever the size, the frames or
 * the tables change. Palette, background, version and colour depth are worked out on demand from
 * the header's table and the frames. Assign rebuilds through ResetImage, so a copy owns fresh
 * frames.
 */
#include "formats/gif/gif_image.h"

#include <algorithm>

#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"
#include "engine/quantize/fixed_palettes.h"
#include "formats/gif/gif_extension.h"
#include "formats/gif/gif_painter.h"
#include "formats/gif/gif_progress.h"
#include "platform/picture_limits.h"

namespace vantrel {

TGIFImage::TGIFImage() : Clock(NewGIFPainterClock()), header_(this) {}

// Stopping the painters here keeps them from running on against a destroyed image.
TGIFImage::~TGIFImage() { StopPainters(); }

bool TGIFImage::Transparent() const {
    return std::any_of(frames_.begin(), frames_.end(), [](const auto& frame) { return frame->Transparent(); });
}

void TGIFImage::SetScreenSide(uint16_t& side, int value, int (*frameEnd)(const TGIFSubImage&), const char* tooSmall) {
    for (const auto& frame : frames_) {
        // Every frame is checked before anything changes, so a raise leaves the side as it was.
        // For example, a frame at Left 10 with Width 50 rejects 59 and accepts 60.
        if (value < frameEnd(*frame)) RaiseGIFError(tooSmall);
    }
    // An unchanged value keeps the cached screen bitmap.
    if (value == side) return;
    side = static_cast<uint16_t>(value);
    DropScreenBitmap();
}

void TGIFImage::SetWidth(int width) {
    SetScreenSide(header_.Width, width, [](const TGIFSubImage& frame) { return frame.Left() + frame.Width(); },
                  "Image width too small for contained frames");
}

void TGIFImage::SetHeight(int height) {
    SetScreenSide(header_.Height, height, [](const TGIFSubImage& frame) { return frame.Top() + frame.Height(); },
                  "Image height too small for contained frames");
}

void TGIFImage::ReportWarning(const void* sender, int severity, const std::string& message) const {
    if (OnReportWarning) OnReportWarning(sender, severity, message);
}

void TGIFImage::ReserveFramePixels(int64_t pixels) {
    // The total runs from the last ResetImage and keeps the added pixels even when the limit then
    // raises.
    framePixels_ += pixels;
    const int64_t limit = CurrentPictureLimits().maxBytes;
    if (framePixels_ > limit) {
        throw EPictureTooLarge("Picture too large: the frames of the animation need more than " + std::to_string(limit) + " bytes");
    }
}

void TGIFImage::SendProgress(TProgressStage stage, uint8_t percentDone, bool redrawNow, const std::string& message) const {
    // The event takes the sender as a picture it may change, as the platform's event does.
    const_cast<TGIFImage*>(this)->Progress(stage, percentDone, redrawNow, TRect{}, message);
}

void TGIFImage::ReadFrames(TStream& stream, const TGIFProgress& progress) {
    uint8_t next = 0;
    // Skips zero bytes between blocks, leaving the first nonzero byte in next; answers false at
    // the end of the stream.
    auto nextBlock = [&] {
        while (stream.Read(&next, 1) == 1) {
            if (next != 0) return true;
        }
        return false;
    };
    // A stream ending right after the header yields an image with no frames and no warning.
    if (!nextBlock()) return;
    while (next != kGIFTrailer) {
        // Steps back so the frame's own reader sees the introducer byte.
        stream.Seek(-1, SeekOrigin::Current);
        if (next != kGIFExtensionIntroducer && next != kGIFImageSeparator) {
            // Reading stops here; the frames read so far stay and no error is raised.
            ReportWarning(this, kGIFWarningSeverity, "Unknown GIF block type");
            return;
        }
        auto frame = std::make_unique<TGIFSubImage>(this);
        frame->ReadItem(stream);
        frames_.push_back(std::move(frame));
        progress.Running(stream.Position(), stream.Size());
        // A stream that ends without a trailer ends the loop quietly.
        if (!nextBlock()) return;
    }
    // Leaves the trailer unread so LoadFromStream can check it.
    stream.Seek(-1, SeekOrigin::Current);
}

void TGIFImage::LoadFromStream(TStream& stream) {
    const TGIFProgress progress(this, "Loading...", true);
    ResetImage();
    const int64_t start = stream.Position();
    try {
        header_.ReadItem(stream);
        ReadFrames(stream, progress);
        uint8_t trailer = 0;
        // At the end of the stream no byte is read, and no warning is given.
        if (stream.Read(&trailer, 1) == 1 && trailer != kGIFTrailer) {
            ReportWarning(this, kGIFWarningSeverity, "Invalid Image trailer");
        }
    } catch (...) {
        // The stream is put back for the caller, but ResetImage already ran, so the image holds
        // whatever was read before the failure.
        stream.SetPosition(start);
        throw;
    }
}

void TGIFImage::SaveToStream(TStream& stream) const {
    const TGIFProgress progress(this, "Saving...", true);
    header_.WriteItem(stream);
    for (size_t i = 0; i < frames_.size(); ++i) {
        frames_[i]->WriteItem(stream);
        progress.Running(static_cast<int64_t>(i + 1), static_cast<int64_t>(frames_.size()));
    }
    StreamWriteByte(stream, kGIFTrailer);
}

std::unique_ptr<TGraphic> TGIFImage::Clone() const {
    auto copy = std::make_unique<TGIFImage>();
    copy->Assign(*this);
    // Assign leaves these fields and clears OnReportWarning, so Clone copies them here afterwards.
    copy->ReductionColorBits = ReductionColorBits;
    copy->CompressionKind = CompressionKind;
    copy->SpeedPercent = SpeedPercent;
    copy->Clock = Clock;
    copy->OnReportWarning = OnReportWarning;
    return copy;
}

int TGIFImage::AddFrame(std::unique_ptr<TGIFSubImage> frame) {
    frames_.push_back(std::move(frame));
    DropScreenBitmap();
    // The new frame is last, so its index is the size less one.
    return static_cast<int>(frames_.size()) - 1;
}

int TGIFImage::AddFrame(const TGraphic& source) {
    auto frame = std::make_unique<TGIFSubImage>(this);
    frame->AssignGraphic(source);
    return AddFrame(std::move(frame));
}

void TGIFImage::RemoveFrame(size_t index) {
    // An index out of range is ignored.
    if (index >= frames_.size()) return;
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(index));
    DropScreenBitmap();
}

void TGIFImage::ResetImage() {
    StopPainters();
    DropScreenBitmap();
    frames_.clear();
    framePixels_ = 0;
    header_.Clear();
    // Recomputed after Clear so Packed matches the now empty tables.
    header_.RecomputePacked();
}

TBitmap& TGIFImage::NewScreenBitmap() const {
    // An existing bitmap is reused without checking that its size still matches the image.
    if (!screenBitmap_) {
        screenBitmap_ = std::make_unique<TBitmap>();
        screenBitmap_->SetPixelFormat(pf24bit);
        screenBitmap_->SetSize(Width(), Height());
    }
    return *screenBitmap_;
}

TBitmap* TGIFImage::ScreenBitmap() const {
    // A cached bitmap is answered as is; an empty image answers null.
    if (screenBitmap_ || frames_.empty()) return screenBitmap_.get();
    TGIFSubImage& first = *frames_.front();
    // When frame 0 covers the whole screen and has a bitmap, a copy of it serves as the screen
    // bitmap.
    if (first.Width() == Width() && first.Height() == Height() && first.FrameBitmap()) {
        screenBitmap_ = std::make_unique<TBitmap>();
        screenBitmap_->Assign(*first.FrameBitmap());
        return screenBitmap_.get();
    }
    TBitmap& screen = NewScreenBitmap();
    // Otherwise frame 0 is drawn untiled and opaque into a fresh 24-bit bitmap.
    first.DrawFrame(screen.Canvas(), TRect{0, 0, Width(), Height()}, false, false);
    return &screen;
}

void TGIFImage::DropScreenBitmap() const {
    // The draw painter is stopped first because it paints into the bitmap being dropped.
    StopDrawPainter();
    screenBitmap_.reset();
}

bool TGIFImage::DitherActive() const {
    if (!(PaintOptions & goDither)) return false;
    // goDither alone always dithers; with goAutoDither as well, it dithers only while
    // GIFScreenIsPaletted is true.
    return !(PaintOptions & goAutoDither) || GIFScreenIsPaletted;
}

TGIFVersion TGIFImage::RequiredVersion() const {
    TGIFVersion version = gvUnknown;
    for (const auto& frame : frames_) {
        version = std::max(version, frame->ItemVersion());
        // Once gv89a is reached the scan ends early.
        if (version == gv89a) break;
    }
    return version;
}

int TGIFImage::ColorBits() const {
    int bits = header_.ColorMap().TableBits();
    for (const auto& frame : frames_) bits = std::max(bits, frame->ColorMap().TableBits());
    return bits;
}

// 8 colour bits give 7; no tables at all give 0 rather than -1.
int TGIFImage::ColorResolution() const { return std::max(ColorBits() - 1, 0); }

TLogicalPalette TGIFImage::Palette() const {
    // Order: the web-safe palette when dithering, then the global table, then frame 0's palette,
    // otherwise an empty palette.
    if (DitherActive()) return CreateWebSafePalette();
    if (header_.ColorMap().Count() > 0) return header_.ColorMap().MakePalette();
    if (!frames_.empty()) return frames_.front()->Palette();
    return {};
}

PlatformColor TGIFImage::BackgroundColor() const {
    if (BackgroundOverride != kGIFNoBackground) return BackgroundOverride;
    if (header_.ColorMap().Count() > 0) return header_.ColorMap().ColorAt(header_.BackgroundColorIndex);
    return kGIFWindowColor;
}

void TGIFImage::Assign(const TGIFImage& source) {
    if (&source == this) return;
    ResetImage();
    header_.Assign(source.header_);
    PaintOptions = source.PaintOptions;
    ReductionKind = source.ReductionKind;
    DitherKind = source.DitherKind;
    BackgroundOverride = source.BackgroundOverride;
    OnPaintStart = source.OnPaintStart;
    OnFrameStart = source.OnFrameStart;
    OnFrameDone = source.OnFrameDone;
    OnLoopStart = source.OnLoopStart;
    OnPaintEnd = source.OnPaintEnd;
    // The warning handler is not copied, so warnings raised while the frames are copied go
    // nowhere.
    OnReportWarning = nullptr;
    const TGIFProgress progress(this, "Copying...");
    for (size_t i = 0; i < source.frames_.size(); ++i) {
        auto frame = std::make_unique<TGIFSubImage>(this);
        frame->Assign(*source.frames_[i]);
        // Each frame goes through AddFrame, which drops the screen bitmap again after every
        // append.
        AddFrame(std::move(frame));
        progress.Running(static_cast<int64_t>(i), static_cast<int64_t>(source.frames_.size()));
    }
}

void TGIFImage::Assign(const TGraphic& source) {
    // A GIF source takes the full copy path; any other picture becomes the one frame.
    if (const auto* image = dynamic_cast<const TGIFImage*>(&source)) {
        Assign(*image);
        return;
    }
    ResetImage();
    AddFrame(source);
}

void TGIFImage::AssignTo(TBitmap& target) {
    if (TBitmap* screen = ScreenBitmap()) {
        target.Assign(*screen);
    } else {
        // An empty image leaves the target at 0 x 0.
        target.SetSize(0, 0);
    }
}

}  // namespace vantrel
