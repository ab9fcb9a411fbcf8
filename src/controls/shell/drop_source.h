#pragma once
#include <cstdint>

namespace vantrel {

// Key-state bits of a drag, with the platform's values.
inline constexpr uint32_t kKeyLeftButton = 0x1;
inline constexpr uint32_t kKeyRightButton = 0x2;
inline constexpr uint32_t kKeyShift = 0x4;
inline constexpr uint32_t kKeyControl = 0x8;
inline constexpr uint32_t kKeyMiddleButton = 0x10;
inline constexpr uint32_t kKeyAlt = 0x20;

// Answers of the drop source.
inline constexpr int32_t kDragContinue = 0;
inline constexpr int32_t kDragDrop = 0x00040100;
inline constexpr int32_t kDragCancel = 0x00040101;
inline constexpr int32_t kDragUseDefaultCursors = 0x00040102;

// Decides, while shell items are dragged, whether the drag goes on, drops or is cancelled.
class TDropSource_shlvtv {
public:
    // Button 0 left, 1 right, 2 middle; any other number drags with no button.
    explicit TDropSource_shlvtv(int button);

    // Cancel on Escape or when a mouse button other than the drag button is down; continue while
    // the drag button is down; else drop.
    int32_t QueryContinueDrag(bool escapePressed, uint32_t keyState) const;
    int32_t GiveFeedback(uint32_t effect) const { return kDragUseDefaultCursors; }

private:
    uint32_t buttonMask_ = 0;
};

}  // namespace vantrel
