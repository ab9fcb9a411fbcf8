#pragma once
// The drop target of a folder: dropped files are copied, moved or linked into it.
#include <QMimeData>
#include <QPoint>
#include <filesystem>
#include <memory>

#include "controls/shell/format_etc_list.h"
#include "platform/shell/item_id_list.h"

namespace vantrel {

// Drop effects.
inline constexpr uint32_t kDropEffectNone = 0;
inline constexpr uint32_t kDropEffectCopy = 1;
inline constexpr uint32_t kDropEffectMove = 2;
inline constexpr uint32_t kDropEffectLink = 4;

// The effect a drop has with these keys among the allowed ones: Ctrl+Shift or Alt link, Ctrl
// copies, Shift moves, no key moves within one file system and copies across. When that effect
// is not allowed, the first allowed of copy, move, link.
uint32_t ChooseDropEffect(uint32_t keyState, uint32_t allowed, bool sameFileSystem);

class TFolderDropTarget {
public:
    explicit TFolderDropTarget(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // Take the dragged data; Effect comes in as the allowed effects and goes out as the one a
    // drop would have (none when the data holds no files).
    int32_t DragEnter(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect);
    int32_t DragOver(uint32_t keyState, QPoint point, uint32_t& effect);
    int32_t DragLeave();
    // Copies, moves or links the dropped files into the folder; Effect goes out as what was done.
    int32_t Drop(const QMimeData& data, uint32_t keyState, QPoint point, uint32_t& effect);

private:
    uint32_t EffectFor(uint32_t keyState, uint32_t allowed) const;

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> dragged_;
    uint32_t draggedEffects_ = 0;
};

// The drop target of the folder an absolute list names; null outside the file system.
std::unique_ptr<TFolderDropTarget> GetFolderDropTarget(const TIdList& absoluteIdList);
// The drop target of the desktop directory.
std::unique_ptr<TFolderDropTarget> GetDesktopDropTarget();

}  // namespace vantrel
