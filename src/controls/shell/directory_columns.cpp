/*
 * Reads the saved widths of the directory columns from a binary registry value. Each width is a
 * 16-bit little-endian pair of bytes. The defaults stand for a missing key or value, a value
 * longer than 22 bytes, or any exception while reading.
 */
#include "controls/shell/directory_columns.h"

#include <exception>

#include "platform/registry_store.h"

namespace vantrel {

namespace {

constexpr size_t kMaxValueSize = 22;

}  // namespace

TDirectoryColumnWidths DirectoryColumnWidthsOf(const std::optional<std::vector<uint8_t>>& value) {
    TDirectoryColumnWidths widths = kDefaultDirectoryColumnWidths;
    if (!value || value->size() > kMaxValueSize) return widths;
    // Only whole byte pairs are read, and columns beyond the value keep their default. The bytes
    // {0x2C, 0x01} set column 0 to 300.
    for (size_t column = 0; column < widths.size() && 2 * column + 1 < value->size(); ++column)
        widths[column] = (*value)[2 * column] | ((*value)[2 * column + 1] << 8);
    return widths;
}

TDirectoryColumnWidths DirectoryColumnWidths() {
    try {
        TRegistry registry;
        if (!registry.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", false)) return kDefaultDirectoryColumnWidths;
        return DirectoryColumnWidthsOf(registry.ReadBinaryData("DirectoryCols"));
    } catch (const std::exception&) {
        return kDefaultDirectoryColumnWidths;
    }
}

}  // namespace vantrel
