/*
 * Names a folder in one of two kinds: an explicit id list, or a special-folder number that
 * GetIdList resolves on first use and caches in the mutable idList_. Setters store lists through
 * StoredForm, so the desktop is always held as nil. SetSpecialFolder and Assign return early on
 * equal input, SetIdList skips DoChange when the list is the same, and ReadStream always calls
 * DoChange.
 */
#include "controls/shell/shell_locator.h"

#include "controls/shell/shell_namespace.h"
#include "platform/shell/locator_stream.h"

namespace vantrel {
namespace {

// Folds both desktop forms, nil and empty, into nil so that equality checks treat them alike.
TIdList StoredForm(const TIdList& idList) { return idList.IsNil() || idList.IsEmpty() ? TIdList() : idList; }

}  // namespace

const TIdList& TQsShellLocator::GetIdList() const {
    // A special folder whose list comes back nil or empty, such as the desktop, is looked up again
    // on every call.
    if (kind_ == TKind::BySpecialFolder && idList_.IsNil()) idList_ = StoredForm(ShellGetSpecialFolderIdList(specialFolder_));
    return idList_;
}

void TQsShellLocator::SetIdList(const TIdList& idList) {
    const TIdList stored = StoredForm(idList);
    // Leaving the special-folder kind always counts as a change, even when the new list names the
    // same folder.
    const bool changed = kind_ == TKind::BySpecialFolder || stored != idList_;
    kind_ = TKind::ByIdList;
    idList_ = stored;
    specialFolder_ = kCsidlNone;
    if (changed) DoChange();
}

void TQsShellLocator::SetSpecialFolder(int csidl) {
    // Setting a special folder clears idList_ so the next GetIdList resolves the new number.
    if (kind_ == TKind::BySpecialFolder && specialFolder_ == csidl) return;
    kind_ = TKind::BySpecialFolder;
    specialFolder_ = csidl;
    idList_ = TIdList();
    DoChange();
}

std::string TQsShellLocator::GetPathName() const {
    const TIdList& idList = GetIdList();
    // The desktop's nil list gives an empty path without asking the shell.
    return idList.IsNil() ? std::string() : ShellGetPathFromIdList(idList);
}

void TQsShellLocator::SetPathName(const std::string& path) { SetIdList(ShellGetIdListFromPath(path)); }

void TQsShellLocator::Assign(const TQsShellLocator& source) {
    if (IsEqual(source)) return;
    kind_ = source.kind_;
    specialFolder_ = source.specialFolder_;
    // For a special folder the source's cached list is not copied, so this locator resolves the
    // number itself.
    idList_ = kind_ == TKind::ByIdList ? source.idList_ : TIdList();
    DoChange();
}

bool TQsShellLocator::IsEqual(const TQsShellLocator& other) const {
    if (this == &other) return true;
    if (kind_ != other.kind_) return false;
    // Only the field of the shared kind is compared, so a by-list locator and a special-folder
    // locator naming the same folder are unequal.
    return kind_ == TKind::ByIdList ? idList_ == other.idList_ : specialFolder_ == other.specialFolder_;
}

std::vector<uint8_t> TQsShellLocator::WriteStream() const {
    if (kind_ == TKind::BySpecialFolder)
        return WriteLocatorStream(
            {.BySpecialFolder = true, .SpecialFolder = static_cast<uint8_t>(specialFolder_), .IdList = {}});
    return WriteLocatorStream({.BySpecialFolder = false, .SpecialFolder = 0, .IdList = idList_});
}

void TQsShellLocator::ReadStream(std::span<const uint8_t> stream) {
    const TStoredLocator stored = ReadLocatorStream(stream);
    // A stored empty list names the desktop.
    const bool special = stored.BySpecialFolder || stored.IdList.IsNil();
    kind_ = special ? TKind::BySpecialFolder : TKind::ByIdList;
    // A by-list record whose list is nil becomes the special folder kCsidlDesktop; a
    // special-folder record keeps its own number.
    specialFolder_ = stored.BySpecialFolder ? stored.SpecialFolder : (special ? kCsidlDesktop : kCsidlNone);
    idList_ = special ? TIdList() : StoredForm(stored.IdList);
    DoChange();
}

}  // namespace vantrel
