#pragma once
#include "controls/shell/mount_table.h"
#include "controls/shell/shell_folder.h"

namespace vantrel {

// The computer: one item per browsable mount point ("/" first), named by its path. The mount
// table is read anew on every call, so media that come and go show at once.
class TComputerFolder : public TShellFolder {
public:
    TComputerFolder();

    std::vector<TIdList> EnumObjects(uint32_t flags) const override;
    uint32_t GetAttributesOf(const TIdList& item, uint32_t request) const override;
    std::string GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const override;
    std::filesystem::path PathOf(const TIdList& item) const override;
    // An absolute path: the longest mount point it lies under, then its parts. Nil for a relative
    // path or one that does not exist.
    TIdList ParseDisplayName(std::string_view name) const override;
    std::unique_ptr<TShellFolder> BindToItem(const std::string& name) const override;

protected:
    // "/" first, then by path.
    int CompareItems(TShellColumn column, const std::string& a, const std::string& b) const override;

private:
    // The mount point of that name, when it is mounted now.
    static std::optional<TMountPoint> FindMount(const std::string& name);
};

}  // namespace vantrel
