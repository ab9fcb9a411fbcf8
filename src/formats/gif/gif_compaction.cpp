// Compacting an animation: the steps of TGIFImage::CompactAnimation.
#include "engine/gif/gif_exception.h"
#include "engine/quantize/reduce_bitmap_colors.h"
#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_graphic_control_extension.h"
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_progress.h"
#include "formats/gif/gif_text_extensions.h"

namespace vantrel {

namespace {

using TGIFFrames = std::vector<std::unique_ptr<TGIFSubImage>>;

void SortColorMaps(TGIFImage& image) {
    // Each table is sorted on its own and remaps only the pixels that use it; empty tables are
    // left alone.
    if (image.Header().ColorMap().Count() > 0) image.Header().ColorMap().SortByUsage();
    for (const auto& frame : image.Images()) {
        if (frame->ColorMap().Count() > 0) frame->ColorMap().SortByUsage();
    }
}

bool UsesColor(const TGIFSubImage& frame, uint8_t index) {
    const auto pixels = frame.Pixels();
    // An empty frame uses no colour.
    return !frame.Empty() && std::find(pixels.begin(), pixels.end(), index) != pixels.end();
}

// Transparency no pixel uses, and disposals that the next frame paints over anyway.
void RemoveIneffectiveControls(TGIFFrames& frames) {
    for (const auto& frame : frames) {
        // A transparent index that no pixel has changes nothing on screen, so transparency is
        // switched off.
        if (frame->Transparent() && !UsesColor(*frame, frame->TransparentIndex())) {
            frame->GraphicControlExtension()->SetTransparent(false);
        }
    }
    // The last frame has nothing after it that could cover it.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        TGIFGraphicControlExtension* control = frames[i]->GraphicControlExtension();
        if (!control || (control->Disposal() != dmBackground && control->Disposal() != dmPrevious)) continue;
        const TGIFSubImage& next = *frames[i + 1];
        const TRect covered = frames[i]->FrameRect();
        const TRect cover = next.FrameRect();
        const bool contains = cover.Left <= covered.Left && cover.Top <= covered.Top && cover.Right >= covered.Right &&
                              cover.Bottom >= covered.Bottom;
        // An opaque next frame whose rectangle contains this one paints over whatever the disposal
        // would restore. For example, (10,10)-(20,20) followed by an opaque (0,0)-(50,50).
        if (!next.Transparent() && contains) control->SetDisposal(dmNone);
    }
}

void MergeFrames(TGIFFrames& frames) {
    // Goes from the last frame down to the second, merging each frame with an earlier one.
    for (size_t k = frames.size(); k-- > 1;) {
        size_t j = k - 1;
        while (j > 0 && frames[j]->GraphicControlExtension() && frames[j]->GraphicControlExtension()->Disposal() == dmPrevious) --j;
        frames[k]->MergeWithPrevious(*frames[j]);
    }
}

void CropFrames(TGIFImage& image) {
    TGIFFrames& frames = image.Images();
    // Goes backwards so that RemoveFrame(k) does not shift frames that are still to be visited.
    for (size_t k = frames.size(); k-- > 0;) {
        if (frames[k]->Empty() || !frames[k]->Transparent()) continue;
        // The delay is read first, because a frame cropped to nothing is removed.
        const uint16_t delay = frames[k]->Delay();
        frames[k]->CropTransparent();
        if (!frames[k]->Empty()) continue;
        // The removed frame's delay goes to a transparent previous frame: delays of 10 and 30 give
        // 40.
        if (k > 0 && frames[k - 1]->Transparent()) {
            TGIFGraphicControlExtension& control = *frames[k - 1]->GraphicControlExtension();
            control.SetDelay(static_cast<uint16_t>(control.Delay() + delay));
        }
        image.RemoveFrame(k);
    }
}

bool CarriesNoPicture(const TGIFExtension& extension, bool firstOfMany) {
    if (dynamic_cast<const TGIFCommentExtension*>(&extension) || dynamic_cast<const TGIFTextExtension*>(&extension) ||
        dynamic_cast<const TGIFUnknownAppExtension*>(&extension)) {
        return true;
    }
    // The loop block is kept only in the first frame of a multi-frame image.
    return dynamic_cast<const TGIFAppExtNSLoop*>(&extension) && !firstOfMany;
}

bool NeedlessControl(const TGIFGraphicControlExtension& control, bool single) {
    // With a single frame, only transparency or user input keeps the control. With several frames,
    // the control also needs a zero delay and a disposal below dmBackground to count as needless.
    return (control.Delay() == 0 || single) && !control.Transparent() && !control.UserInput() &&
           (control.Disposal() < dmBackground || single);
}

// Blocks that carry no picture information, and frames left with nothing.
void RemoveNeedlessBlocks(TGIFImage& image) {
    TGIFFrames& frames = image.Images();
    const bool single = frames.size() == 1;
    for (size_t i = frames.size(); i-- > 0;) {
        TGIFSubImage& frame = *frames[i];
        TGIFExtensions& extensions = frame.Extensions();
        for (size_t e = extensions.size(); e-- > 0;) {
            // Erased back to front so the indices still to be visited stay valid.
            if (CarriesNoPicture(*extensions[e], i == 0 && !single)) extensions.erase(extensions.begin() + static_cast<std::ptrdiff_t>(e));
        }
        if (const TGIFGraphicControlExtension* control = frame.GraphicControlExtension(); control && NeedlessControl(*control, single)) {
            frame.RemoveExtension(*control);
        }
        // A frame is removed only when it has neither pixels nor extensions left.
        if (frame.Empty() && frame.Extensions().empty()) image.RemoveFrame(i);
    }
}

}  // namespace

void TGIFImage::CompactAnimation(uint8_t options, uint8_t reduction, int, int) {
    // Without frames nothing runs and no progress is shown.
    if (frames_.empty()) return;
    StopPainters();
    const TGIFProgress progress(this, "Optimizing...");
    RunCompactionSteps(options, progress);
    DropScreenBitmap();
    // This combination raises only after the steps have already run and changed the image.
    if ((options & ooReduceColors) && !(options & ooCleanup) && reduction == kReduceGivenPalette) {
        RaiseGIFError("Invalid reduction method");
    }
}

void TGIFImage::RunCompactionSteps(uint8_t options, const TGIFProgress& progress) {
    // Each of the five steps advances the count by total/6. With 4 frames, total is 24, each step
    // adds 4, and progress ends at 20 of 24.
    const int64_t total = 6 * static_cast<int64_t>(frames_.size());
    const std::pair<uint8_t, std::function<void()>> steps[] = {
        {ooColorMap, [&] { SortColorMaps(*this); }},
        {ooCleanup, [&] { RemoveIneffectiveControls(frames_); }},
        {ooMerge, [&] { MergeFrames(frames_); }},
        {ooCrop, [&] { CropFrames(*this); }},
        {ooCleanup, [&] { RemoveNeedlessBlocks(*this); }},
    };
    int64_t done = 0;
    // Steps run in this fixed order; a skipped step still advances the progress. One ooCleanup bit
    // turns on both cleanup steps.
    for (const auto& [option, step] : steps) {
        if (options & option) step();
        done += total / 6;
        progress.Running(done, total);
    }
}

}  // namespace vantrel
