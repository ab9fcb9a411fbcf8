#include "controls/shell/file_system_folder.h"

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
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) return 0;
    uint32_t attributes = kAttrCanCopy | kAttrCanLink | kAttrFileSystem;
    if (IsWritable(folder)) attributes |= kAttrCanRename | kAttrCanDelete | kAttrCanMove;
    if (fs::is_symlink(status)) attributes |= kAttrLink;
    if (name.starts_with('.')) attributes |= kAttrHidden;
    if (!IsWritable(path)) attributes |= kAttrReadOnly;
    if (IsFolderPath(path)) {
        attributes |= kAttrFolder | kAttrFileSysAncestor | kAttrDropTarget;
        if ((request & kAttrHasSubfolder) != 0 && HasSubfolder(path)) attributes |= kAttrHasSubfolder;
    } else {
        attributes |= kAttrStream;
    }
    return attributes & request;
}

int CompareValues(TShellColumn column, const fs::path& a, const fs::path& b) {
    std::error_code error;
    switch (column) {
        case TShellColumn::Size: {
            const auto sizeOf = [&](const fs::path& path) -> uintmax_t {
                const uintmax_t size = fs::file_size(path, error);
                return error ? 0 : size;
            };
            const uintmax_t sizeA = sizeOf(a), sizeB = sizeOf(b);
            return sizeA == sizeB ? 0 : (sizeA < sizeB ? -1 : 1);
        }
        case TShellColumn::Type: return CompareText(a.extension().string(), b.extension().string());
        case TShellColumn::Modified: {
            std::error_code errorB;
            const auto timeA = fs::last_write_time(a, error), timeB = fs::last_write_time(b, errorB);
            return timeA < timeB ? -1 : (timeB < timeA ? 1 : 0);
        }
        case TShellColumn::Name: return 0;
    }
    return 0;
}

}  // namespace

TFileSystemFolder::TFileSystemFolder(fs::path path, TIdList absoluteIdList)
    : TShellFolder(std::move(absoluteIdList)), path_(std::move(path)) {}

std::vector<TIdList> TFileSystemFolder::EnumObjects(uint32_t flags) const {
    std::vector<TIdList> items;
    std::error_code error;
    for (fs::directory_iterator entry(path_, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const bool folder = IsFolderPath(entry->path());
        if ((flags & (folder ? kEnumFolders : kEnumNonFolders)) == 0) continue;
        if (name.starts_with('.') && (flags & kEnumIncludeHidden) == 0) continue;
        items.push_back(TIdList::FromNames(std::vector{name}));
    }
    return items;
}

uint32_t TFileSystemFolder::GetAttributesOf(const TIdList& item, uint32_t request) const {
    const std::vector<std::string> names = item.Names();
    if (names.empty()) return 0;
    return ComputedAttributes(path_, names.front(), request);
}

std::string TFileSystemFolder::GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const {
    const std::vector<std::string> names = item.Names();
    if (names.size() != 1) return {};
    return kind == TDisplayNameKind::ForParsing ? (path_ / names.front()).string() : names.front();
}

fs::path TFileSystemFolder::PathOf(const TIdList& item) const {
    fs::path path = path_;
    for (const std::string& name : item.Names()) path /= name;
    return path;
}

TIdList TFileSystemFolder::ParseDisplayName(std::string_view name) const {
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    std::vector<std::string> names;
    for (const fs::path& part : relative) {
        if (!part.empty() && part != ".") names.push_back(part.string());
    }
    std::error_code error;
    if (names.empty() || !fs::exists(fs::symlink_status(PathOf(TIdList::FromNames(names)), error))) return {};
    return TIdList::FromNames(names);
}

std::unique_ptr<TShellFolder> TFileSystemFolder::BindToItem(const std::string& name) const {
    if (!IsSinglePathComponent(name) || !IsFolderPath(path_ / name)) return nullptr;
    return std::make_unique<TFileSystemFolder>(path_ / name,
                                               ConcatIdLists(AbsoluteIdList(), TIdList::FromNames(std::vector{name})));
}

TIdList TFileSystemFolder::SetNameOf(const TIdList& item, std::string_view newName) const {
    const std::vector<std::string> names = item.Names();
    if (names.size() != 1) throw Error("This item cannot be renamed.");
    RenameInFolder(path_, names.front(), newName);
    return TIdList::FromNames(std::vector{std::string(newName)});
}

int TFileSystemFolder::CompareItems(TShellColumn column, const std::string& a, const std::string& b) const {
    const bool folderA = IsFolderPath(path_ / a), folderB = IsFolderPath(path_ / b);
    if (folderA != folderB) return folderA ? -1 : 1;
    if (const int order = CompareValues(column, path_ / a, path_ / b); order != 0) return order;
    return TShellFolder::CompareItems(column, a, b);
}

}  // namespace vantrel
