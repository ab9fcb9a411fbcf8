#pragma once
#include <memory>

#include "controls/shell/folder_drop_target.h"
#include "controls/shell/shell_folder.h"

namespace vantrel {

// The data of one node of the shell tree: its list relative to its parent node's folder (or, for
// a root node, the whole absolute list), and the absolute list and folder, made on first use.
class TQsShellTreeData {
public:
    // With a parent: the relative list is the given list. Without (a root node): the relative
    // list is the last item of the given absolute list (the desktop for the empty list) and the
    // absolute list the whole list.
    void InitItem(const TQsShellTreeData* parent, const TIdList& idList);
    const TQsShellTreeData* Parent() const { return parent_; }
    const TIdList& RelativeIdList() const { return relativeIdList_; }
    // The parent's absolute list joined with the relative list; a root node's own list.
    const TIdList& AbsoluteIdList() const;
    // Replaces the relative list and makes the absolute list again at once.
    void SetRelativeIdList(const TIdList& idList);
    // Forgets the absolute list and the folder.
    void Invalidate();
    // False for the desktop and for a root node; else the parent folder's can-rename flag.
    bool CanRename() const;
    // The folder that holds the node: the parent's folder, or for a root node the folder of its
    // absolute list's parent. Null when it cannot be bound.
    const TShellFolder* ParentShellFolder() const;
    // The node bound as a folder, made on first use; the desktop for a node with no items; null
    // when it is not a folder.
    const TShellFolder* ShellFolder() const;
    // The drop target of the node's folder; the desktop directory's for the desktop; null for a
    // node outside the file system.
    std::unique_ptr<TFolderDropTarget> GetDropTarget() const;

private:
    const TQsShellTreeData* parent_ = nullptr;
    TIdList relativeIdList_;
    mutable TIdList absoluteIdList_;
    mutable std::unique_ptr<TShellFolder> shellFolder_;
    mutable std::unique_ptr<TShellFolder> rootParentFolder_;
};

}  // namespace vantrel
