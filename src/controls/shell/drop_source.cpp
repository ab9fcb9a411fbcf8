/*
 * Maps the drag's mouse button to one key-state bit once, then answers each drag poll from Escape
 * and the button bits alone.
 */
#include "controls/shell/drop_source.h"

namespace vantrel {
namespace {

constexpr uint32_t kAllButtons = kKeyLeftButton | kKeyRightButton | kKeyMiddleButton;

}  // namespace

TDropSource_shlvtv::TDropSource_shlvtv(int button) {
    switch (button) {
        case 0: buttonMask_ = kKeyLeftButton; break;
        case 1: buttonMask_ = kKeyRightButton; break;
        case 2: buttonMask_ = kKeyMiddleButton; break;
        // With no mask, any button down cancels and no button down drops at once.
        default: buttonMask_ = 0; break;
    }
}

int32_t TDropSource_shlvtv::QueryContinueDrag(bool escapePressed, uint32_t keyState) const {
    if (escapePressed || (keyState & (kAllButtons & ~buttonMask_)) != 0) return kDragCancel;
    if ((keyState & buttonMask_) != 0) return kDragContinue;
    return kDragDrop;
}

}  // namespace vantrel
