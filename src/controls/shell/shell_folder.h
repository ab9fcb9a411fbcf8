#pragma once
// A folder of the shell namespace: the desktop, the computer or a file-system folder. Items are
// one-item id lists relative to the folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/item_id_list.h"

namespace vantrel {

// Attribute flags of an item, with the shell's values.
inline constexpr uint32_t kAttrCanCopy = 0x1;
inline constexpr uint32_t kAttrCanMove = 0x2;
inline constexpr uint32_t kAttrCanLink = 0x4;
inline constexpr uint32_t kAttrCanRename = 0x10;
inline constexpr uint32_t kAttrCanDelete = 0x20;
inline constexpr uint32_t kAttrDropTarget = 0x100;
inline constexpr uint32_t kAttrLink = 0x10000;
inline constexpr uint32_t kAttrShare = 0x20000;
inline constexpr uint32_t kAttrReadOnly = 0x40000;
inline constexpr uint32_t kAttrHidden = 0x80000;
inline constexpr uint32_t kAttrStream = 0x400000;
inline constexpr uint32_t kAttrRemovable = 0x2000000;
inline constexpr uint32_t kAttrFileSysAncestor = 0x10000000;
inline constexpr uint32_t kAttrFolder = 0x20000000;
inline constexpr uint32_t kAttrFileSystem = 0x40000000;
inline constexpr uint32_t kAttrHasSubfolder = 0x80000000;

// What EnumObjects lists.
inline constexpr uint32_t kEnumFolders = 0x20;
inline constexpr uint32_t kEnumNonFolders = 0x40;
inline constexpr uint32_t kEnumIncludeHidden = 0x80;

// Kinds of display names.
enum class TDisplayNameKind { Normal = 0, InFolder = 1, ForParsing = 2, ForEditing = 3 };

// The comparison columns.
enum class TShellColumn { Name = 0, Size = 1, Type = 2, Modified = 3 };

class TShellFolder {
public:
    explicit TShellFolder(TIdList absoluteIdList) : absoluteIdList_(std::move(absoluteIdList)) {}
    virtual ~TShellFolder() = default;
    TShellFolder(const TShellFolder&) = delete;
    TShellFolder& operator=(const TShellFolder&) = delete;

    // The folder's own absolute list.
    const TIdList& AbsoluteIdList() const { return absoluteIdList_; }
    // The folder's file-system path; empty for a virtual folder.
    virtual std::filesystem::path Path() const { return {}; }

    // The items of the folder, in the order the folder keeps them.
    virtual std::vector<TIdList> EnumObjects(uint32_t flags) const = 0;
    // The attributes of the first item that the request asks for.
    virtual uint32_t GetAttributesOf(const TIdList& item, uint32_t request) const = 0;
    // The item's name of that kind; empty when the folder does not know the item.
    virtual std::string GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const = 0;
    // The item's file-system path; empty outside the file system.
    virtual std::filesystem::path PathOf(const TIdList& item) const = 0;
    // A relative list for a name or path inside this folder; nil when nothing answers to it.
    virtual TIdList ParseDisplayName(std::string_view name) const = 0;
    // The folder of the first item; null when it is not a folder.
    virtual std::unique_ptr<TShellFolder> BindToItem(const std::string& name) const = 0;

    // Binds a relative list of any length: the folder of its last item; null when a step fails.
    std::unique_ptr<TShellFolder> BindToObject(const TIdList& relative) const;
    // Negative, zero or positive as a sorts before, equal to or after b by the column; lists of
    // several items compare their first items and, when equal, the rest in the bound folder.
    int CompareIDs(TShellColumn column, const TIdList& a, const TIdList& b) const;
    // Between these two calls (a sort) the folder may keep what it read of each item for its
    // comparisons instead of reading it again for every one; outside them it reads afresh.
    virtual void BeginCompareBatch() const {}
    virtual void EndCompareBatch() const {}
    // Renames an item and answers its new relative list. Raises Error with a message for the
    // user when the name is empty, holds "/" or NUL, is "." or "..", is taken, or the rename fails.
    virtual TIdList SetNameOf(const TIdList& item, std::string_view newName) const;

protected:
    // Compares two single names of this folder by the column.
    virtual int CompareItems(TShellColumn column, const std::string& a, const std::string& b) const;

private:
    TIdList absoluteIdList_;
};

// Holds a folder's compare batch open while it lives.
class TShellCompareBatch {
public:
    explicit TShellCompareBatch(const TShellFolder& folder) : folder_(folder) { folder_.BeginCompareBatch(); }
    ~TShellCompareBatch() { folder_.EndCompareBatch(); }
    TShellCompareBatch(const TShellCompareBatch&) = delete;
    TShellCompareBatch& operator=(const TShellCompareBatch&) = delete;

private:
    const TShellFolder& folder_;
};

}  // namespace vantrel
