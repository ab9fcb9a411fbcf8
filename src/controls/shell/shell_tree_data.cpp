/*
 * Holds one tree node's identifier lists and bound folders, making the absolute list and both
 * folders on first use and caching them in mutable members. A node with a parent keeps only its
 * relative list and joins it to the parent's absolute list when asked, so clearing the cache with
 * Invalidate lets a change above it show up. A root node keeps its whole absolute list instead.
 * ShellFolder binds through ParentShellFolder, which is the parent node's folder for a child and a
 * folder split off the absolute list for a root.
 */
#include "controls/shell/shell_tree_data.h"

#include "controls/shell/shell_namespace.h"

namespace vantrel {

void TQsShellTreeData::InitItem(const TQsShellTreeData* parent, const TIdList& idList) {
    parent_ = parent;
    Invalidate();
    if (parent != nullptr) {
        relativeIdList_ = idList;
        return;
    }
    const TQsIdListArray items(idList);
    // A root's relative list is the last item of its absolute list; the empty list (the desktop)
    // stays as it is.
    relativeIdList_ = items.Count() == 0 ? idList : items.GetItem(items.Count() - 1);
    absoluteIdList_ = idList;
}

const TIdList& TQsShellTreeData::AbsoluteIdList() const {
    if (absoluteIdList_.IsNil()) {
        // Recurses up the parent chain, and each parent caches its own list on the way.
        absoluteIdList_ = parent_ != nullptr ? ConcatIdLists(parent_->AbsoluteIdList(), relativeIdList_) : relativeIdList_;
    }
    return absoluteIdList_;
}

void TQsShellTreeData::SetRelativeIdList(const TIdList& idList) {
    if (parent_ == nullptr) {
        const TQsIdListArray items(AbsoluteIdList());
        // A root replaces the last part of its absolute list: the parent list of the current one
        // joined with the new item.
        absoluteIdList_ = ConcatIdLists(items.GetParentList(1), idList);
    } else {
        absoluteIdList_ = TIdList();
    }
    shellFolder_.reset();
    rootParentFolder_.reset();
    relativeIdList_ = idList;
    AbsoluteIdList();
}

void TQsShellTreeData::Invalidate() {
    // A root keeps its absolute list, because rebuilding it would yield only the relative list,
    // the last item alone.
    if (parent_ != nullptr) absoluteIdList_ = TIdList();
    shellFolder_.reset();
    rootParentFolder_.reset();
}

bool TQsShellTreeData::CanRename() const {
    // The desktop (no items) and root nodes cannot be renamed.
    if (AbsoluteIdList().Count() == 0 || parent_ == nullptr) return false;
    const TShellFolder* folder = ParentShellFolder();
    return folder != nullptr && (folder->GetAttributesOf(relativeIdList_, kAttrCanRename) & kAttrCanRename) != 0;
}

const TShellFolder* TQsShellTreeData::ParentShellFolder() const {
    if (parent_ != nullptr) return parent_->ShellFolder();
    if (!rootParentFolder_) {
        TParentAndChild split;
        // When the split fails the cache stays empty, so the next call tries again.
        if (GetParentFolderAndChild(AbsoluteIdList(), split)) rootParentFolder_ = std::move(split.parentFolder);
    }
    return rootParentFolder_.get();
}

const TShellFolder* TQsShellTreeData::ShellFolder() const {
    if (!shellFolder_) {
        // The empty list is the desktop and is bound directly, not through a parent folder.
        if (AbsoluteIdList().Count() == 0) {
            shellFolder_ = ShellGetDesktopFolder();
        } else if (const TShellFolder* parent = ParentShellFolder()) {
            // A parent that cannot be bound leaves the folder null, and a later call tries again.
            shellFolder_ = parent->BindToObject(relativeIdList_);
        }
    }
    return shellFolder_.get();
}

std::unique_ptr<TFolderDropTarget> TQsShellTreeData::GetDropTarget() const {
    // The desktop has no absolute path to resolve, so it gets its own target.
    if (AbsoluteIdList().Count() == 0) return GetDesktopDropTarget();
    return GetFolderDropTarget(AbsoluteIdList());
}

}  // namespace vantrel
