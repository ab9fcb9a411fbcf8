#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "conversion/codec_table.h"
#include "conversion/output_formats.h"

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

// Edit, Optimize, Setting, one conversion per output format, Script and Create.
inline constexpr size_t kShellItemCount = 5 + kOutputFormatCount;

// The entries in the order of their keys in the settings file, converting to the given
// formats. "Create" builds a slide show from a list file, which a file-manager action cannot
// hand over, so it has no action.
std::vector<TShellItem> ShellItems(std::span<const TCodecRow> formats);
// The entries converting to the output formats.
std::span<const TShellItem> ShellItems();

}  // namespace vantrel
