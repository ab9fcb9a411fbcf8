#pragma once
#include <span>

#include "conversion/output_format_lists.h"
#include "conversion/output_formats.h"

namespace vantrel {

// The output formats' "Convert to" entries, in the order of the batch convert types.
inline std::span<const TConvertEntry> OutputConvertEntries() {
    static const std::vector<TConvertEntry> entries = ConvertEntries(OutputFormatRows());
    return entries;
}

// The Batch Convert group's items before the output formats: "Setting" and a separator.
inline constexpr int kFirstConvertBarItem = 2;
// The Batch Script group's and menus' entries before the listed scripts: "Manage" and a separator.
inline constexpr int kFirstScriptEntry = 2;

}  // namespace vantrel
