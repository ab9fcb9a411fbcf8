/*
 * Presents one directory on disk as a shell folder whose items are one-name id lists of its
 * entries. Enumeration, attributes, display names, parsing and binding all join the folder's path
 * with an item's name and ask the file system at each call. Sorting goes through CompareItems,
 * which reads each item's kind, size and time through FactsOf. Between BeginCompareBatch and
 * EndCompareBatch those facts are cached by name; outside a batch, every comparison stats both
 * items again.
 */
#include "controls/shell/file_system_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "controls/shell/shell_rename.h"
#include "platform/errors.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

bool IsFolderPath(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Stops at the first entry that is a folder; an unreadable directory or an iteration error ends
// the scan with false.
bool HasSubfolder(const fs::path& path) {
    std::error_code error;
    for (fs::directory_iterator entry(path, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        if (IsFolderPath(entry->path())) return true;
    }
    return false;
}

bool IsWritable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

uint32_t ComputedAttributes(const fs::path& folder, const std::string& name, uint32_t request) {
    const fs::path path = folder / name;
    std::error_code error;
    // symlink_status does not follow the link, so a link whose target is gone still exists here
    // and gets attributes.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) return 0;
    uint32_t attributes = kAttrCanCopy | kAttrCanLink | kAttrFileSystem;
    // Rename, delete and move depend on write access to the containing folder, since they change
    // its entries; read-only below looks at the item itself.
    if (IsWritable(folder)) attributes |= kAttrCanRename | kAttrCanDelete | kAttrCanMove;
    if (fs::is_symlink(status)) attributes |= kAttrLink;
    if (name.starts_with('.')) attributes |= kAttrHidden;
    if (!IsWritable(path)) attributes |= kAttrReadOnly;
    // IsFolderPath follows links, so a link to a directory gets both the link bit and the folder
    // bits.
    if (IsFolderPath(path)) {
        attributes |= kAttrFolder | kAttrFileSysAncestor | kAttrDropTarget;
        // The subfolder scan can read the whole directory, so it runs only when the caller asks
        // for that bit.
        if ((request & kAttrHasSubfolder) != 0 && HasSubfolder(path)) attributes |= kAttrHasSubfolder;
    } else {
        attributes |= kAttrStream;
    }
    // Bits are worked out broadly and then masked: a request of kAttrHidden for ".profile" answers
    // kAttrHidden alone.
    return attributes & request;
}

// Needs only operator<; equal values give 0 so the caller can fall through to a tie-break.
template <typename T>
int Order(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

TFileSystemFolder::TItemFacts TFileSystemFolder::FactsOf(const std::string& name) const {
    if (const auto known = facts_.find(name); known != facts_.end()) return known->second;
    TItemFacts facts;
    struct stat status {};
    // stat follows links; when it fails, the item compares as a file of size 0 modified at time 0.
    if (::stat((path_ / name).c_str(), &status) == 0) {
        facts.Folder = S_ISDIR(status.st_mode);
        facts.Size = facts.Folder ? 0 : static_cast<uintmax_t>(status.st_size);
        // Seconds and nanoseconds fold into one count, so 2 s and 5 ns give 2000000005 and one
        // comparison orders both.
        facts.ModifiedNanoseconds =
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    }
    if (batching_) facts_.emplace(name, facts);
    return facts;
}

void TFileSystemFolder::EndCompareBatch() const {
    // Clearing here keeps facts from one sort from being reused by a later one, after the disk may
    // have changed.
    batching_ = false;
    facts_.clear();
}

TFileSystemFolder::TFileSystemFolder(fs::path path, TIdList absoluteIdList)
    : TShellFolder(std::move(absoluteIdList)), path_(std::move(path)) {}

std::vector<TIdList> TFileSystemFolder::EnumObjects(uint32_t flags) const {
    std::vector<TIdList> items;
    std::error_code error;
    // An iteration error ends the loop, and the entries found so far are returned.
    for (fs::directory_iterator entry(path_, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const bool folder = IsFolderPath(entry->path());
        if ((flags & (folder ? kEnumFolders : kEnumNonFolders)) == 0) continue;
        // Hidden means a leading dot, the same rule as the hidden attribute.
        if (name.starts_with('.') && (flags & kEnumIncludeHidden) == 0) continue;
        items.push_back(TIdList::FromNames(std::vector{name}));
    }
    return items;
}

uint32_t TFileSystemFolder::GetAttributesOf(const TIdList& item, uint32_t request) const {
    const std::vector<std::string> names = item.Names();
    // Only the first name is looked at, as an entry of this folder.
    if (names.empty()) return 0;
    return ComputedAttributes(path_, names.front(), request);
}

std::string TFileSystemFolder::GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const {
    const std::vector<std::string> names = item.Names();
    // Only a one-name item of this folder has a name; deeper lists answer an empty string.
    if (names.size() != 1) return {};
    return kind == TDisplayNameKind::ForParsing ? (path_ / names.front()).string() : names.front();
}

fs::path TFileSystemFolder::PathOf(const TIdList& item) const {
    fs::path path = path_;
    for (const std::string& name : item.Names()) path /= name;
    return path;
}

TIdList TFileSystemFolder::ParseDisplayName(std::string_view name) const {
    // Normalising lets inner dots pass: "a/./b/../c" becomes "a/c" and parses to the names a and
    // c.
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    std::vector<std::string> names;
    for (const fs::path& part : relative) {
        // Normalisation can leave an empty last part (for "a/") or a lone ".", neither of which
        // names an entry.
        if (!part.empty() && part != ".") names.push_back(part.string());
    }
    std::error_code error;
    // Existence is checked without following a final link, so a dangling link still parses.
    if (names.empty() || !fs::exists(fs::symlink_status(PathOf(TIdList::FromNames(names)), error))) return {};
    return TIdList::FromNames(names);
}

std::unique_ptr<TShellFolder> TFileSystemFolder::BindToItem(const std::string& name) const {
    if (!IsSinglePathComponent(name) || !IsFolderPath(path_ / name)) return nullptr;
    // The child's absolute list is this folder's list with the name appended.
    return std::make_unique<TFileSystemFolder>(path_ / name,
                                               ConcatIdLists(AbsoluteIdList(), TIdList::FromNames(std::vector{name})));
}

TIdList TFileSystemFolder::SetNameOf(const TIdList& item, std::string_view newName) const {
    const std::vector<std::string> names = item.Names();
    // Renaming acts on one entry of this folder; the work and its errors are left to
    // RenameInFolder.
    if (names.size() != 1) throw Error("This item cannot be renamed.");
    RenameInFolder(path_, names.front(), newName);
    return TIdList::FromNames(std::vector{std::string(newName)});
}

int TFileSystemFolder::CompareItems(TShellColumn column, const std::string& a, const std::string& b) const {
    const TItemFacts factsA = FactsOf(a), factsB = FactsOf(b);
    // Folders come before files in every column, before any value is compared.
    if (factsA.Folder != factsB.Folder) return factsA.Folder ? -1 : 1;
    int order = 0;
    switch (column) {
        case TShellColumn::Size: order = Order(factsA.Size, factsB.Size); break;
        case TShellColumn::Type:
            // Type orders by extension text, dot included, through CompareText.
            order = CompareText(fs::path(a).extension().string(), fs::path(b).extension().string());
            break;
        case TShellColumn::Modified: order = Order(factsA.ModifiedNanoseconds, factsB.ModifiedNanoseconds); break;
        case TShellColumn::Name: break;
    }
    // Equal values, and the Name column, fall back to the base comparison of the names.
    return order != 0 ? order : TShellFolder::CompareItems(column, a, b);
}

}  // namespace vantrel
