/*
 * Builds the context-menu entries in settings-key order: three fixed desktop entries, one
 * conversion per given codec row, then Script and Create.
 */
#include "conversion/shell_extension_items.h"

namespace vantrel {

std::vector<TShellItem> ShellItems(std::span<const TCodecRow> formats) {
    std::vector<TShellItem> items = {
        {"Edit", "Edit", TShellItemKind::OpenInEditor, "", true},
        {"Optimize", "Optimize", TShellItemKind::DesktopSwitch, "-optweb", true},
        {"Setting", "Setting", TShellItemKind::DesktopSwitch, "-option -1", false},
    };
    for (const TCodecRow& row : formats)
        items.push_back({row.TypeName, row.Face.ShellCaption, TShellItemKind::Convert, row.Switch, true});
    items.push_back({"Script", "Script", TShellItemKind::Scripts, "", true});
    items.push_back({"Create", "Create EXE File", TShellItemKind::None, "", true});
    return items;
}

std::span<const TShellItem> ShellItems() {
    // Built once on the first call from the output format rows and kept for the program's life, so
    // the returned span stays valid.
    static const std::vector<TShellItem> items = ShellItems(OutputFormatRows());
    return items;
}

}  // namespace vantrel
