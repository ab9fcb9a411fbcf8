/*
 * ConvertEntries and SaveTypes give one entry per codec row, in row order. ScriptOutputTypeNames
 * puts a fixed first entry ahead of the rows, and OptionsPageTitles keeps only rows that have an
 * options page. WithOutputExtensions is the only function that merges into existing text.
 */
#include "conversion/output_format_lists.h"

#include <algorithm>

namespace vantrel {

namespace {

std::string WithoutAccelerator(std::string_view caption) {
    std::string text(caption);
    // Drops every '&': "&TGA" becomes "TGA".
    std::erase(text, '&');
    return text;
}

// "-totga" -> "totga"
std::string_view SwitchName(const TCodecRow& row) { return row.Switch.substr(1); }

bool HasEntry(std::string_view mask, std::string_view entry, char separator) {
    size_t start = 0;
    // Checks each separator-delimited piece, including an empty last one. In "*.jpg;*.png" with
    // ';' the pieces are "*.jpg" and "*.png", and only whole pieces match.
    while (start <= mask.size()) {
        const size_t end = std::min(mask.find(separator, start), mask.size());
        if (mask.substr(start, end - start) == entry) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::vector<TConvertEntry> ConvertEntries(std::span<const TCodecRow> formats) {
    std::vector<TConvertEntry> entries;
    for (const TCodecRow& row : formats) {
        // The popup action is "pop_" plus the switch name, so "-totga" gives "pop_totga".
        entries.push_back({std::string(row.Face.MenuAction), "pop_" + std::string(SwitchName(row)),
                           std::string(row.Face.MenuCaption), WithoutAccelerator(row.Face.MenuCaption)});
    }
    return entries;
}

std::vector<std::string> ScriptOutputTypeNames(std::span<const TCodecRow> formats) {
    std::vector<std::string> names{"Same as original"};
    for (const TCodecRow& row : formats) names.emplace_back(row.TypeName);
    return names;
}

std::vector<TSaveType> SaveTypes(std::span<const TCodecRow> formats) {
    std::vector<TSaveType> types;
    for (const TCodecRow& row : formats) {
        types.push_back({std::string(row.Face.DisplayName) + " (*" + std::string(row.Extension) + ")",
                         std::string(row.Extension)});
    }
    return types;
}

std::vector<std::string> OptionsPageTitles(std::span<const TCodecRow> formats) {
    std::vector<std::string> titles;
    for (const TCodecRow& row : formats) {
        if (row.Face.OptionsPage) titles.emplace_back(row.TypeName);
    }
    return titles;
}

std::string WithOutputExtensions(std::string mask, std::span<const TCodecRow> formats, char separator) {
    for (const TCodecRow& row : formats) {
        std::string entry(1, '*');
        entry.append(row.Extension);
        if (HasEntry(mask, entry, separator)) continue;
        // A separator goes in only between entries: "" gains just "*.tga", and "*.jpg;" gains
        // "*.tga" with no second separator.
        if (!mask.empty() && mask.back() != separator) mask += separator;
        mask += entry;
    }
    return mask;
}

}  // namespace vantrel
