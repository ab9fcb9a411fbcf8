#pragma once
// The drop targets the shell list and tree register for their windows: each hands the four drop
// calls unchanged to its control.
#include <QMimeData>
#include <QPoint>
#include <cstdint>

namespace vantrel {

// What a shell control does with a drag over it.
class TShellDropTargetOwner {
public:
    virtual ~TShellDropTargetOwner() = default;
    virtual int32_t DoDragEnter(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect) = 0;
    virtual int32_t DoDragOver(uint32_t keyState, QPoint point, uint32_t& effect) = 0;
    virtual int32_t DoDragLeave() = 0;
    virtual int32_t DoDrop(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect) = 0;
};

class TShellControlDropTarget {
public:
    explicit TShellControlDropTarget(TShellDropTargetOwner& owner) : owner_(owner) {}

    int32_t DragEnter(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect) {
        return owner_.DoDragEnter(data, keyState, point, effect);
    }
    int32_t DragOver(uint32_t keyState, QPoint point, uint32_t& effect) { return owner_.DoDragOver(keyState, point, effect); }
    int32_t DragLeave() { return owner_.DoDragLeave(); }
    int32_t Drop(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect) {
        return owner_.DoDrop(data, keyState, point, effect);
    }

private:
    TShellDropTargetOwner& owner_;
};

// The list's and the tree's drop targets.
class TDropTarget_shlv : public TShellControlDropTarget {
    using TShellControlDropTarget::TShellControlDropTarget;
};
class TDropTarget_shtv : public TShellControlDropTarget {
    using TShellControlDropTarget::TShellControlDropTarget;
};

}  // namespace vantrel
