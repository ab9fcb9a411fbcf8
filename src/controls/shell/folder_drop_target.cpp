/*
 * Lets a folder accept dragged files. DragEnter records the dragged paths and the effects the data
 * allows, DragOver picks one effect from the keys, and Drop performs the transfer through
 * TransferItems. ChooseDropEffect keeps the key rules apart from any target.
 */
#include "controls/shell/folder_drop_target.h"

#include <sys/stat.h>

#include "controls/shell/drop_source.h"
#include "controls/shell/shell_data_object.h"
#include "controls/shell/shell_file_transfer.h"
#include "controls/shell/shell_namespace.h"

namespace vantrel {
namespace {

// A path that cannot be stat'ed counts as another file system, which makes the default a copy.
bool OnSameFileSystem(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat statusA {}, statusB {};
    return ::stat(a.c_str(), &statusA) == 0 && ::stat(b.c_str(), &statusB) == 0 && statusA.st_dev == statusB.st_dev;
}

TTransferKind KindOf(uint32_t effect) {
    if (effect == kDropEffectMove) return TTransferKind::Move;
    return effect == kDropEffectLink ? TTransferKind::Link : TTransferKind::Copy;
}

}  // namespace

uint32_t ChooseDropEffect(uint32_t keyState, uint32_t allowed, bool sameFileSystem) {
    const bool control = (keyState & kKeyControl) != 0, shift = (keyState & kKeyShift) != 0;
    uint32_t wanted = sameFileSystem ? kDropEffectMove : kDropEffectCopy;
    if ((control && shift) || (keyState & kKeyAlt) != 0) {
        wanted = kDropEffectLink;
    } else if (control) {
        wanted = kDropEffectCopy;
    } else if (shift) {
        wanted = kDropEffectMove;
    }
    if ((allowed & wanted) != 0) return wanted;
    // With Ctrl down, copy is wanted; if only move and link are allowed, this loop answers move.
    for (uint32_t effect : {kDropEffectCopy, kDropEffectMove, kDropEffectLink}) {
        if ((allowed & effect) != 0) return effect;
    }
    return kDropEffectNone;
}

int32_t TFolderDropTarget::DragEnter(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect) {
    dragged_ = DroppedPaths(data);
    draggedEffects_ = GetIdListDropEffects(data);
    return DragOver(keyState, point, effect);
}

int32_t TFolderDropTarget::DragOver(uint32_t keyState, QPoint, uint32_t& effect) {
    // No files means no effect, whatever the keys; otherwise the keys choose among what both the
    // caller and the data allow.
    effect = dragged_.empty() ? kDropEffectNone : EffectFor(keyState, effect & draggedEffects_);
    return kResultOk;
}

int32_t TFolderDropTarget::DragLeave() {
    dragged_.clear();
    return kResultOk;
}

int32_t TFolderDropTarget::Drop(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect) {
    // Running DragEnter again takes the paths and the effect from the dropped data and the keys at
    // drop time.
    DragEnter(data, keyState, point, effect);
    if (effect != kDropEffectNone) {
        const TTransferResult result = TransferItems(dragged_, folder_, KindOf(effect));
        // When nothing was transferred, the effect goes out as none.
        if (result.transferred == 0) effect = kDropEffectNone;
    }
    dragged_.clear();
    return kResultOk;
}

uint32_t TFolderDropTarget::EffectFor(uint32_t keyState, uint32_t allowed) const {
    // Only the first dragged path decides the default; DragOver calls this only when the list is
    // not empty.
    return ChooseDropEffect(keyState, allowed, OnSameFileSystem(dragged_.front(), folder_));
}

std::unique_ptr<TFolderDropTarget> GetFolderDropTarget(const TIdList& absoluteIdList) {
    const std::string path = ShellGetPathFromIdList(absoluteIdList);
    if (path.empty()) return nullptr;
    return std::make_unique<TFolderDropTarget>(path);
}

std::unique_ptr<TFolderDropTarget> GetDesktopDropTarget() {
    return std::make_unique<TFolderDropTarget>(ShellGetSpecialFolderPath(kCsidlDesktopDirectory));
}

}  // namespace vantrel
