#pragma once
#include "controls/shell/shell_folder.h"

namespace vantrel {

// The names of the desktop's two items.
inline constexpr std::string_view kHomeItemName = "Home";
inline constexpr std::string_view kComputerItemName = "Computer";

// The user's home folder: $HOME, else the password database's entry.
std::filesystem::path HomeFolderPath();

// The root of the namespace (the empty list): it holds Home, the user's home folder, and the
// computer, whose items are the mount points. A path parses through the computer.
class TDesktopFolder : public TShellFolder {
public:
    TDesktopFolder() : TShellFolder(TIdList::Desktop()) {}

    std::vector<TIdList> EnumObjects(uint32_t flags) const override;
    uint32_t GetAttributesOf(const TIdList& item, uint32_t request) const override;
    std::string GetDisplayNameOf(const TIdList& item, TDisplayNameKind kind) const override;
    std::filesystem::path PathOf(const TIdList& item) const override;
    TIdList ParseDisplayName(std::string_view name) const override;
    std::unique_ptr<TShellFolder> BindToItem(const std::string& name) const override;

protected:
    // Home before the computer.
    int CompareItems(TShellColumn column, const std::string& a, const std::string& b) const override;
};

}  // namespace vantrel
