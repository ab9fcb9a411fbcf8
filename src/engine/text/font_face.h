#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// Where a face lives: font file and face index within it.
struct TFontFile {
    std::string Path;
    int Index = 0;
};

// The installed family that stands in for a family name that scripts and settings carry
// (Windows names such as "Arial" or "Courier New" map to metric-compatible faces); other names
// pass through unchanged.
std::string SubstituteFamily(std::string_view family);

// The installed face best matching the family and style, found with fontconfig. A family that
// is not installed falls back to the default face; empty only when no font is installed.
TFontFile FindFontFile(std::string_view family, bool bold, bool italic);

}  // namespace vantrel
