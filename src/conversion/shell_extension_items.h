#pragma once
#include <array>
#include <string_view>

namespace vantrel {

// The settings section that says which entries the file manager's context menu offers.
inline constexpr std::string_view kShellExtensionSection = "Shell Extension";

// What an entry of the context menu runs on the chosen file.
enum class TShellItemKind {
    OpenInEditor,  // the desktop program with the file
    DesktopSwitch,  // the desktop program with Switch (and the file when TakesFile)
    Convert,  // the command line converting the file with the output switch Switch
    Scripts,  // one entry per script of Shlex.ini
    None,  // kept in the settings only: no file-manager action can run it
};

struct TShellItem {
    std::string_view Key;  // its key in kShellExtensionSection
    std::string_view Caption;
    TShellItemKind Kind;
    std::string_view Switch;
    bool TakesFile;
};

// The entries in the order of their keys in the settings file. "Create" builds a slide show
// from a list file, which a file-manager action cannot hand over, so it has no action.
inline constexpr std::array<TShellItem, 16> kShellItems = {{
    {"Edit", "Edit", TShellItemKind::OpenInEditor, "", true},
    {"Optimize", "Optimize", TShellItemKind::DesktopSwitch, "-optweb", true},
    {"Setting", "Setting", TShellItemKind::DesktopSwitch, "-option -1", false},
    {"BMP", "Convert to BMP", TShellItemKind::Convert, "-tobmp", true},
    {"JPG", "Convert to JPEG", TShellItemKind::Convert, "-tojpg", true},
    {"GIF", "Convert to GIF", TShellItemKind::Convert, "-togif", true},
    {"PNG", "Convert to PNG", TShellItemKind::Convert, "-topng", true},
    {"TIF", "Convert to TIF", TShellItemKind::Convert, "-totif", true},
    {"PCX", "Convert to PCX", TShellItemKind::Convert, "-topcx", true},
    {"TGA", "Convert to TGA", TShellItemKind::Convert, "-totga", true},
    {"WMF", "Convert to WMF", TShellItemKind::Convert, "-towmf", true},
    {"EMF", "Convert to EMF", TShellItemKind::Convert, "-toemf", true},
    {"ICO", "Convert to ICO", TShellItemKind::Convert, "-toico", true},
    {"WBMP", "Convert to WBMP", TShellItemKind::Convert, "-towbmp", true},
    {"Script", "Script", TShellItemKind::Scripts, "", true},
    {"Create", "Create EXE File", TShellItemKind::None, "", true},
}};

}  // namespace vantrel
