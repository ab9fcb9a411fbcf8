/*
 * Keeps the data of one shell-list item: the relative id list is the only stored input. The
 * absolute list, display name and detail texts are worked out from the owner's folder on first
 * request and cached in mutable fields. SetRelativeIdList and Invalidate clear those caches.
 * Attributes are never cached: each call asks the folder again with one fixed request.
 */
#include "controls/shell/shell_list_data.h"

#include "controls/shell/shell_namespace.h"

namespace vantrel {
namespace {

// One request serves every attribute query, so IsFolder, IsLink and CanRename all read from the
// same kind of answer.
constexpr uint32_t kListAttributeRequest = kAttrCanCopy | kAttrCanMove | kAttrCanLink | kAttrCanRename |
                                           kAttrCanDelete | kAttrLink | kAttrShare | kAttrReadOnly | kAttrHidden |
                                           kAttrStream | kAttrFileSysAncestor | kAttrFolder | kAttrFileSystem;

}  // namespace

void TQsShellListData::SetRelativeIdList(TIdList idList) {
    relativeIdList_ = std::move(idList);
    // The cached values were worked out from the old list and would be stale, so they are cleared.
    Invalidate();
}

void TQsShellListData::Invalidate() {
    absoluteIdList_ = TIdList();
    displayName_.clear();
    details_.reset();
}

const TIdList& TQsShellListData::AbsoluteIdList() const {
    // A nil list marks "not made yet", and Invalidate resets it to nil.
    if (absoluteIdList_.IsNil()) absoluteIdList_ = ConcatIdLists(owner_.ListFolder().AbsoluteIdList(), relativeIdList_);
    return absoluteIdList_;
}

std::string TQsShellListData::GetPathName() const { return ShellGetPathFromIdList(AbsoluteIdList()); }

uint32_t TQsShellListData::Attributes() const {
    return owner_.ListFolder().GetAttributesOf(relativeIdList_, kListAttributeRequest);
}

bool TQsShellListData::IsFolder() const { return ItemIsFolder(Attributes(), owner_.FilesCanBeFolders()); }

bool TQsShellListData::IsLink() const { return (Attributes() & kAttrLink) != 0; }

bool TQsShellListData::CanRename() const { return (Attributes() & kAttrCanRename) != 0; }

const std::string& TQsShellListData::DisplayName() const {
    // The empty string marks "not fetched", so a name that really is empty is fetched again on
    // each call.
    if (displayName_.empty()) displayName_ = owner_.ListFolder().GetDisplayNameOf(relativeIdList_, TDisplayNameKind::Normal);
    return displayName_;
}

std::string TQsShellListData::ColumnText(int column) const {
    // Columns outside 1 to 3 return before FillDetails, so column 0 never triggers a detail
    // lookup.
    if (column < 1 || column > 3) return {};
    FillDetails();
    switch (column) {
        case 1: return details_->sizeText;
        case 2: return details_->typeText;
        case 3: return details_->modifiedText;
        default: return {};
    }
}

void TQsShellListData::FillDetails() const {
    if (!details_) details_ = GetItemDetails(AbsoluteIdList(), Attributes());
}

}  // namespace vantrel
