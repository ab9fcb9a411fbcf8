#pragma once
// The default widths of the shell list's columns, from the key store's "DirectoryCols" value.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// Name, size, type and modified.
using TDirectoryColumnWidths = std::array<int, 4>;
inline constexpr TDirectoryColumnWidths kDefaultDirectoryColumnWidths{200, 60, 100, 120};

// The widths of the value's 16-bit little-endian words over 200, 60, 100, 120; a value longer
// than 22 bytes, or none, leaves the defaults.
TDirectoryColumnWidths DirectoryColumnWidthsOf(const std::optional<std::vector<uint8_t>>& value);
// The widths the current user's "DirectoryCols" value gives; a store that cannot be read leaves
// the defaults.
TDirectoryColumnWidths DirectoryColumnWidths();

}  // namespace vantrel
