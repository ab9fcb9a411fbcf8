// TZozozUdIO's GIF loading: the frames up to the one asked for are composed on a canvas of the
// logical screen, as an animation shows them.
#include <algorithm>

#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/ie_codec_table.h"
#include "imaging/io/ie_finish_work.h"
#include "imaging/io/ie_load_target.h"
#include "imaging/io/ie_take_mask.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

// Disposal method value that makes the next pass clear the previous frame's rectangle on the
// canvas to the background colour, with alpha 0.
constexpr uint8_t kRestoreToBackground = 2;

PlatformColor AsPlatformColor(TBGRPixel color) { return RGB(color.r, color.g, color.b); }

// The area the last composed frame covered on the canvas, kept for the next frame's disposal.
struct TIEFrameRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// Draws the frame's opaque pixels onto the ie24RGB canvas at (x, y) and merges the frame's
// alpha into the canvas's, keeping the larger value.
void DrawFrameOnCanvas(TIEBitmap& frame, TIEBitmap& canvas, int x, int y) {
    TIEBitmap colours;
    colours.Assign(frame);
    colours.SetPixelFormat(ie24RGB);
    const bool transparent = frame.HasAlphaChannel();
    // The loop covers only the part of the frame inside the canvas; e.g. a 10-wide frame at x = -3
    // on a 100-wide canvas writes canvas columns 0..6 from frame columns 3..9.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + frame.GetWidth(), canvas.GetWidth());
    const int bottom = std::min(y + frame.GetHeight(), canvas.GetHeight());
    for (int row = top; row < bottom; ++row) {
        const auto* source = reinterpret_cast<const TBGRPixel*>(colours.GetScanLine(row - y));
        // Without an alpha channel every pixel is copied; with one, pixels of alpha 0 leave the
        // canvas pixel as it was.
        const uint8_t* alpha = transparent ? frame.GetAlphaChannel()->GetScanLine(row - y) : nullptr;
        auto* target = reinterpret_cast<TBGRPixel*>(canvas.GetScanLine(row));
        for (int column = left; column < right; ++column)
            if (!alpha || alpha[column - x] != 0) target[column] = source[column - x];
    }
    frame.MergeAlphaRectTo(canvas, 0, 0, x, y, frame.GetWidth(), frame.GetHeight());
    canvas.GetAlphaChannel()->SetFull(false);
}

}  // namespace

int32_t TZozozUdIO::LoadGIFFromFile(const std::string& fileName) {
    TFileStream file(fileName, FileMode::OpenRead);
    const int32_t count = LoadGIFFromStream(file);
    // Set after the stream load, because the stream loader clears FileName at its end.
    params_->FileName = fileName;
    return count;
}

int32_t TZozozUdIO::LoadGIFFromStream(TStream& stream) {
    Aborting = false;
    return IERunThenFinish(*this, [&]() -> int32_t {
        // No consistent bitmap means nothing is read and 0 frames are reported.
        if (!MakeConsistentBitmap({})) return 0;
        params_->ResetForLoad();
        const TIECodecReader reader = IECodecEntry(ioftGIF).Read;
        // With no GIF reader registered the load aborts and reports 0 frames.
        if (!reader) {
            Aborting = true;
            return 0;
        }
        TIOParamsVals& params = *params_;
        // Each pass rewinds to this position and asks the reader for image index i, so every frame
        // up to the target is decoded from the start of the data.
        const int64_t start = stream.Position();
        const int32_t target = params.GIFImageIndex;
        // With several frames to read, progress counts frames instead of rows.
        TIECodecProgress progress = MakeProgress(target == 0);
        bitmap_->RemoveAlphaChannel();
        TIEBitmap canvas;
        uint8_t previousDisposal = 0;
        TIEFrameRect previous;
        int32_t frameCount = 0;
        for (int32_t i = 0;; ++i) {
            TIEBitmap frame;
            stream.SetPosition(start);
            params.SetImageIndex(i);
            TIECodecExtras extras;
            IERunCodecGuarded(progress, [&] { reader(stream, frame, params, progress, extras, false); });
            // The reader reports the total frame count, refreshed on every pass.
            frameCount = extras.ImageCount;
            const TIEPixelFormat frameFormat = frame.GetPixelFormat();
            FixDPI();
            // The canvas must cover both this frame and the logical screen.
            const int width = std::max(frame.GetWidth(), params.GIFWinWidth);
            const int height = std::max(frame.GetHeight(), params.GIFWinHeight);
            if (extras.Mask) IETakeMaskAsAlpha(frame, *extras.Mask);
            TIEBitmap* result = &frame;
            // Only animations are composed; a single-frame GIF is taken as decoded.
            if (frameCount > 1 && !Aborting) {
                const PlatformColor background = AsPlatformColor(params.GIFBackground);
                // The previous frame's disposal is applied before this frame is drawn.
                if (previousDisposal == kRestoreToBackground && previous.Width > 0 && previous.Height > 0) {
                    const int x2 = previous.X + previous.Width - 1, y2 = previous.Y + previous.Height - 1;
                    canvas.FillRect(previous.X, previous.Y, x2, y2, background);
                    canvas.GetAlphaChannel()->FillRect(previous.X, previous.Y, x2, y2, 0);
                }
                // Made on the first composed frame, with background colour and alpha 0, so areas
                // no frame covers stay transparent.
                if (canvas.IsEmpty()) {
                    canvas.Allocate(width, height, ie24RGB);
                    canvas.Fill(background);
                    canvas.GetAlphaChannel()->Fill(0);
                }
                // A later, larger frame or screen grows the canvas, keeping what is drawn.
                if (canvas.GetWidth() < width || canvas.GetHeight() < height)
                    canvas.Resize(std::max(canvas.GetWidth(), width), std::max(canvas.GetHeight(), height), background,
                                  255, 0, 0);
                DrawFrameOnCanvas(frame, canvas, params.GIFXPos, params.GIFYPos);
                previous = {params.GIFXPos, params.GIFYPos, frame.GetWidth(), frame.GetHeight()};
                result = &canvas;
                // This frame's disposal is saved for the next pass; the parameters then describe
                // the whole composed canvas at 0,0 instead of the frame.
                previousDisposal = params.GIFDisposalMethod;
                params.GIFDisposalMethod = kRestoreToBackground;
                params.GIFXPos = 0;
                params.GIFYPos = 0;
            }
            if (Aborting) break;
            // A count of 0 means the reader found no image, and the bitmap is left unchanged.
            if (frameCount > 0) {
                IERunLoadStep(Aborting, [&] {
                    bitmap_->Assign(*result);
                    // The canvas is ie24RGB, so the result is converted back to the frame's
                    // decoded format.
                    if (frameFormat != ieNull) bitmap_->SetPixelFormat(frameFormat);
                });
                if (Aborting) break;
                bitmap_->QuantizeColors = frame.QuantizeColors;  // Assign leaves the colour count behind
            }
            // Progress by frame; e.g. frame i = 2 of 8 reports 25.
            if (target > 0 && frameCount > 0) DoProgress(static_cast<int>(int64_t{i} * 100 / frameCount));
            // Stops at the requested index or the last frame; e.g. target 10 in a 4-frame GIF
            // loads frame 3.
            if (i + 1 >= frameCount || i == target) break;
        }
        // The loop changed the image index on every pass.
        params.SetImageIndex(target);
        if (AutoAdjustDPI) AdjustDPI();
        // The transparent colour becomes the background when the GIF declares one.
        SetBackground(AsPlatformColor(params.GIFTransparent ? params.GIFTranspColor : params.GIFBackground));
        params.FileType = ioftGIF;
        params.FileName.clear();
        Update();
        // The total frame count is returned, not the index that was loaded.
        return frameCount;
    });
}

}  // namespace vantrel
