/*
 * Reports a GIF operation's start, running percent and end to the image's progress event; with no
 * image every call does nothing.
 */
#include "formats/gif/gif_progress.h"

#include <algorithm>

#include "formats/gif/gif_image.h"

namespace vantrel {

TGIFProgress::TGIFProgress(const TGIFImage* image, std::string message, bool redrawAtEnd)
    : image_(image), message_(std::move(message)), redrawAtEnd_(redrawAtEnd) {
    if (image_) image_->SendProgress(TProgressStage::psStarting, 0, false, message_);
}

TGIFProgress::~TGIFProgress() {
    if (!image_) return;
    // More uncaught exceptions than at construction means the stack is unwinding, so the end
    // reports 0.
    const bool failed = std::uncaught_exceptions() > exceptionsAtStart_;
    try {
        image_->SendProgress(TProgressStage::psEnding, failed ? 0 : 100, redrawAtEnd_, message_);
    } catch (...) {
        // The operation is over either way; a failing handler cannot undo it.
    }
}

void TGIFProgress::Running(int64_t done, int64_t total) const {
    if (!image_ || total <= 0) return;
    // E.g. 50 done of 200 gives 25; a total of 0 or less sends nothing.
    image_->SendProgress(TProgressStage::psRunning, static_cast<uint8_t>(std::clamp<int64_t>(done * 100 / total, 0, 100)), false,
                         message_);
}

}  // namespace vantrel
