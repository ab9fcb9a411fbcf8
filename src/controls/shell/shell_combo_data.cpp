/*
 * Holds one combo entry's parent folder and its parent and relative lists, and works out their
 * join once, so AbsoluteIdList does no work when read.
 */
#include "controls/shell/shell_combo_data.h"

namespace vantrel {

void TQsShellComboData::SetItem(std::shared_ptr<const TShellFolder> parentFolder, const TIdList& parentIdList,
                                const TIdList& relativeIdList) {
    parentFolder_ = std::move(parentFolder);
    parentIdList_ = parentIdList;
    relativeIdList_ = relativeIdList;
    absoluteIdList_ = ConcatIdLists(parentIdList, relativeIdList);
}

}  // namespace vantrel
