#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "controls/shell/shell_folder.h"

namespace vantrel {

// A folder on disk. Its items are the names of its entries; their attributes are worked out from
// the file system: hidden for a leading dot, link for a symbolic link, can rename, delete and
// move when the folder is writable, read-only when the item is not writable; never shared, never
// both folder and stream.
class TFileSystemFolder : public TShellFolder {
public:
    TFileSystemFolder(std::filesystem::path path, TIdList absoluteIdList);

    std::filesystem::path Path() const override { return path_; }
    std::vector<TIdList> EnumObjects(uint32_t flags) const override;
    uint32_t GetAttributesOf(const TIdList& item, uint32_t request) const override;
    std::string GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const override;
    std::filesystem::path PathOf(const TIdList& item) const override;
    TIdList ParseDisplayName(std::string_view name) const override;
    std::unique_ptr<TShellFolder> BindToItem(const std::string& name) const override;
    TIdList SetNameOf(const TIdList& item, std::string_view newName) const override;
    void BeginCompareBatch() const override { batching_ = true; }
    void EndCompareBatch() const override;

protected:
    // Name: folders first, then names without regard to case. Size, type (extension) and
    // modified time: folders first, then the value, then the name.
    int CompareItems(TShellColumn column, const std::string& a, const std::string& b) const override;

private:
    // What the comparisons need of an item: one status call per item, kept during a compare
    // batch so that a sort reads each item once instead of twice per comparison.
    struct TItemFacts {
        bool Folder = false;
        uintmax_t Size = 0;
        int64_t ModifiedNanoseconds = 0;
    };
    TItemFacts FactsOf(const std::string& name) const;

    std::filesystem::path path_;
    mutable bool batching_ = false;
    mutable std::unordered_map<std::string, TItemFacts> facts_;
};

}  // namespace vantrel
