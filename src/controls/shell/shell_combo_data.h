#pragma once
#include <memory>

#include "controls/shell/shell_folder.h"

namespace vantrel {

// The data of one entry of the shell combo: the folder holding it, that folder's list, the
// entry's list inside it and the two joined.
class TQsShellComboData {
public:
    void SetItem(std::shared_ptr<const TShellFolder> parentFolder, const TIdList& parentIdList,
                 const TIdList& relativeIdList);

    const TShellFolder* ParentShellFolder() const { return parentFolder_.get(); }
    const TIdList& ParentIdList() const { return parentIdList_; }
    const TIdList& RelativeIdList() const { return relativeIdList_; }
    const TIdList& AbsoluteIdList() const { return absoluteIdList_; }

private:
    std::shared_ptr<const TShellFolder> parentFolder_;
    TIdList parentIdList_;
    TIdList relativeIdList_;
    TIdList absoluteIdList_;
};

}  // namespace vantrel
