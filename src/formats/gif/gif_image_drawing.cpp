// Drawing a GIF image: its first frame, or its animation played by painters.
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_painter.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/canvas.h"

namespace vantrel {

void TGIFImage::DrawScreenBitmap(TCanvas& canvas, const TRect& rect) const {
    // Without goTile the screen bitmap is stretched to fill the rectangle.
    if (!(PaintOptions & goTile)) {
        canvas.StretchDraw(rect, *screenBitmap_);
        return;
    }
    // Copies are laid from the top-left at logical-screen size; a zero width or height skips
    // tiling, which would otherwise never advance.
    for (int top = rect.Top; top < rect.Bottom && Height() > 0; top += Height()) {
        for (int left = rect.Left; left < rect.Right && Width() > 0; left += Width()) canvas.Draw(left, top, *screenBitmap_);
    }
}

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) const {
    // A Draw reached while another runs, for example from a painter's event, returns at once.
    if (drawing_ || frames_.empty()) return;
    drawing_ = true;
    // Clears the flag on every return path and on an exception.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{drawing_};
    // A single frame, or animation switched off, draws frame 0 directly.
    if (frames_.size() == 1 || !(PaintOptions & goAnimate)) {
        frames_.front()->DrawFrame(canvas, rect, PaintOptions & goTile, PaintOptions & goTransparent);
        return;
    }
    // The running painter keeps the screen bitmap current, so an existing one is simply shown.
    if (screenBitmap_ && !(PaintOptions & goDirectDraw)) {
        DrawScreenBitmap(canvas, rect);
        return;
    }
    // A painter already drawing this canvas and rectangle is left to go on.
    if (drawPainter_ && &drawPainter_->Canvas() == &canvas && drawPainter_->PaintRect() == rect) return;
    StopDrawPainter();
    if (PaintOptions & goDirectDraw) {
        drawPainter_ = StartPainter(canvas, PaintOptions, rect);
        return;
    }
    TBitmap& screen = NewScreenBitmap();
    // Copies what lies under the rectangle into the screen bitmap, scaled to the logical screen,
    // so the painter draws over that backdrop.
    StretchBlt(screen.Canvas().Handle(), 0, 0, Width(), Height(), canvas.Handle(), rect.Left, rect.Top, rect.Width(),
               rect.Height());
    // The painter draws into the screen bitmap, which is then shown on the canvas.
    drawPainter_ = StartPainter(screen.Canvas(), PaintOptions, TRect{0, 0, Width(), Height()});
    DrawScreenBitmap(canvas, rect);
}

TGIFPainter* TGIFImage::StartPainter(TCanvas& canvas, uint16_t options, const TRect& rect) const {
    if (frames_.empty() || rect.Right <= rect.Left || rect.Bottom <= rect.Top) return nullptr;
    // A single frame has nothing to animate, so it is painted synchronously.
    if (frames_.size() == 1) options &= static_cast<uint16_t>(~(goAsyncPaint | goAnimate));
    auto painter = std::make_unique<TGIFPainter>(*this, canvas, rect, options);
    if (!(options & goAsyncPaint)) {
        // A synchronous painter runs to its end here and is destroyed on return, so nothing is
        // answered.
        painter->Start();
        return nullptr;
    }
    TGIFPainter* started = painter.get();
    // Listed before Start, so events raised during Start can find it.
    painters_.push_back(std::move(painter));
    started->Start();
    // A painter that finishes inside Start is removed at once and not answered.
    if (started->Ended()) {
        PainterEnded(*started);
        return nullptr;
    }
    return started;
}

void TGIFImage::PainterEnded(const TGIFPainter& painter) const {
    if (drawPainter_ == &painter) drawPainter_ = nullptr;
    // Erasing the owning pointer destroys the painter.
    std::erase_if(painters_, [&](const auto& held) { return held.get() == &painter; });
}

// A painter stopped from one of its own events is still inside its run: it is left in the list
// and removed when its run returns.
void TGIFImage::StopDrawPainter() const {
    if (!drawPainter_) return;
    TGIFPainter* painter = drawPainter_;
    drawPainter_ = nullptr;
    painter->Stop();
    if (!painter->Running()) PainterEnded(*painter);
}

void TGIFImage::StopPainters() const {
    drawPainter_ = nullptr;
    // Painters are stopped newest first; only those no longer running are removed, and those
    // stopped inside their own events stay listed.
    for (auto painter = painters_.rbegin(); painter != painters_.rend(); ++painter) (*painter)->Stop();
    std::erase_if(painters_, [](const auto& painter) { return !painter->Running(); });
}

}  // namespace vantrel
